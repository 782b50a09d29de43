/*
 * Builds the locate dialog from the grid's model and a starting criterion, reads its controls back
 * into a CriterioBusqueda and hands that to the search callback it was given. Each button press
 * reads the controls afresh, so the user can change the value, kind or field between presses. A
 * hit accepts the dialog, and a miss shows a message and leaves it open for another try.
 */
#include "lookup/dialogo_buscar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "lookup/modelo_rejilla.h"
#include "ventana_comun/mensajes.h"

namespace {
// Enter in the value must press the default button, not move to the next field.
constexpr int kSinNavegacion = 256;
}  // namespace

DialogoBuscar::DialogoBuscar(const ModeloRejilla& modelo, const CriterioBusqueda& inicial,
                             Buscador busca, QWidget* padre)
    : QDialog(padre), busca_(std::move(busca)) {
    setObjectName(QStringLiteral("Busquedale"));
    setWindowTitle(QStringLiteral("Buscar datos"));
    auto* capa = new QVBoxLayout(this);

    auto* etiquetaDato = new QLabel(QStringLiteral("Dato a &buscar"), this);
    Dato = new QLineEdit(inicial.valor, this);
    Dato->setObjectName(QStringLiteral("Dato"));
    Dato->setProperty("tag", kSinNavegacion);
    etiquetaDato->setBuddy(Dato);
    capa->addWidget(etiquetaDato);
    capa->addWidget(Dato);

    auto* tipo = new QGroupBox(QStringLiteral("&Tipo de búsqueda"), this);
    auto* capaTipo = new QVBoxLayout(tipo);
    Exacta = new QRadioButton(QStringLiteral("C&oincidencia exacta"), tipo);
    Comienza = new QRadioButton(QStringLiteral("Co&mienza por ..."), tipo);
    Contiene = new QRadioButton(QStringLiteral("&Contenido en ..."), tipo);
    for (auto* r : {Exacta, Comienza, Contiene}) capaTipo->addWidget(r);
    (inicial.tipo == Coincidencia::Exacta     ? Exacta
     : inicial.tipo == Coincidencia::Contiene ? Contiene
                                              : Comienza)
        ->setChecked(true);
    Mayusculas = new QCheckBox(QStringLiteral("&Distinguir mayúsculas y minúsculas"), tipo);
    Mayusculas->setChecked(inicial.mayusculas == Qt::CaseSensitive);
    capaTipo->addWidget(Mayusculas);
    capa->addWidget(tipo);

    auto* etiquetaCampo = new QLabel(QStringLiteral("C&ampo donde buscar el dato"), this);
    Campo = new QComboBox(this);
    Campo->setObjectName(QStringLiteral("Campo"));
    etiquetaCampo->setBuddy(Campo);
    // Natural order: as the fields were given, whatever the grid shows first.
    std::vector<std::pair<int, int>> porPosicion;  // (grid column, table column)
    for (int c = 0; c < modelo.columnCount(); ++c)
        porPosicion.emplace_back(c, modelo.ColumnaTablaDe(c));
    // Sorting by table column ignores the grid's display order. For example, grid columns showing
    // table columns 2, 0, 1 are listed as table columns 0, 1, 2.
    std::sort(porPosicion.begin(), porPosicion.end(),
              [](auto a, auto b) { return a.second < b.second; });
    for (auto [columna, columnaTabla] : porPosicion) {
        // The item data is the table column, not the grid column, so the entry whose data equals
        // inicial.columnaTabla is preselected. If none matches, the combo keeps its first item.
        Campo->addItem(modelo.Etiqueta(columna), columnaTabla);
        if (columnaTabla == inicial.columnaTabla) Campo->setCurrentIndex(Campo->count() - 1);
    }
    capa->addWidget(etiquetaCampo);
    capa->addWidget(Campo);

    auto* botones = new QDialogButtonBox(this);
    Primero = botones->addButton(QStringLiteral("&Primero"), QDialogButtonBox::ActionRole);
    Siguiente = botones->addButton(QStringLiteral("&Siguiente"), QDialogButtonBox::ActionRole);
    auto* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    // With auto-default off, focusing Primero does not take over Enter, which stays on Siguiente.
    Primero->setAutoDefault(false);
    Siguiente->setDefault(true);
    connect(Primero, &QPushButton::clicked, this, [this] { Busca(true); });
    connect(Siguiente, &QPushButton::clicked, this, [this] { Busca(false); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    capa->addWidget(botones);
}

CriterioBusqueda DialogoBuscar::Criterio() const {
    CriterioBusqueda c;
    c.valor = Dato->text();
    c.tipo = Exacta->isChecked()     ? Coincidencia::Exacta
             : Contiene->isChecked() ? Coincidencia::Contiene
                                     : Coincidencia::Comienza;
    c.mayusculas = Mayusculas->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // This is the table column stored as item data. With no fields in the combo, the invalid
    // QVariant converts to 0.
    c.columnaTabla = Campo->currentData().toInt();
    return c;
}

void DialogoBuscar::Busca(bool desdePrimero) {
    if (busca_(Criterio(), desdePrimero)) {
        accept();
        return;
    }
    // A miss from the first row means no row matches at all, while a miss from the next row means
    // the search ran past the last match.
    modelos::ui::MuestraInformacion(this, desdePrimero ? QStringLiteral("No se encuentra")
                                                       : QStringLiteral("Fin de la Búsqueda"));
}
