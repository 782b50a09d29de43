/*
 * Builds the record-selection dialog, which edits at most one filter condition per table column of
 * a ModeloRejilla. The constructor copies the caller's conditions into condiciones_, keyed by
 * table column, and the model's labels into nombres_. It then lays out the widgets and connects
 * their signals. Choosing a field in the list runs MuestraCondicion, which loads that column's
 * condition into the editors; each edit or radio toggle runs GuardaCondicion, which writes the
 * editors back at once. LlenaCampos rebuilds the list whenever the show or order options change,
 * and cargando_ keeps these handlers from feeding into one another while widgets are being filled.
 */
#include "lookup/dialogo_filtro.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "lookup/modelo_rejilla.h"
#include "ventana_comun/mensajes.h"

namespace {

// Creates a radio button owned by padre and appends it to capa. The object name lets the button be
// found by name. The caller puts it in a group.
QRadioButton* Radio(const QString& texto, const char* nombre, QWidget* padre, QLayout* capa) {
    auto* r = new QRadioButton(texto, padre);
    r->setObjectName(QString::fromLatin1(nombre));
    capa->addWidget(r);
    return r;
}

// Puts a label and its edit in row fila of a two-column grid. The label is the edit's buddy, so
// the label's & mnemonic moves the focus to the edit.
QLineEdit* Edicion(const QString& etiqueta, const char* nombre, QWidget* padre, QGridLayout* capa,
                   int fila) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    auto* l = new QLabel(etiqueta, padre);
    l->setBuddy(e);
    capa->addWidget(l, fila, 0);
    capa->addWidget(e, fila, 1);
    return e;
}

}  // namespace

DialogoFiltro::DialogoFiltro(const ModeloRejilla& modelo,
                             const std::vector<CondicionFiltro>& actuales, QWidget* padre)
    : QDialog(padre), modelo_(modelo) {
    setObjectName(QStringLiteral("Filtroe_"));
    setWindowTitle(QStringLiteral("Selección de registros"));
    // A later condition for the same column replaces an earlier one, so each column keeps at most
    // one condition.
    for (const auto& c : actuales) condiciones_[c.columnaTabla] = c;
    // nombres_ is keyed by table column, so the list's natural order is the table's column order,
    // not the grid's. If two grid columns map to one table column, the later label wins.
    for (int c = 0; c < modelo.columnCount(); ++c)
        nombres_[modelo.ColumnaTablaDe(c)] = modelo.Etiqueta(c);

    auto* capa = new QHBoxLayout(this);

    // Fields: all or only those with a condition, alphabetical or natural order.
    auto* campos = new QGroupBox(QStringLiteral("Ca&mpos"), this);
    auto* capaCampos = new QVBoxLayout(campos);
    auto* muestra = new QHBoxLayout;
    Todos = Radio(QStringLiteral("&Todos"), "Todos", campos, muestra);
    Seleccionados = Radio(QStringLiteral("&Seleccionados"), "Seleccionados", campos, muestra);
    auto* grupoMuestra = new QButtonGroup(this);
    grupoMuestra->addButton(Todos);
    grupoMuestra->addButton(Seleccionados);
    Todos->setChecked(true);
    capaCampos->addLayout(muestra);
    auto* orden = new QHBoxLayout;
    Alfabetico = Radio(QStringLiteral("&Alfabético"), "Alfabetico", campos, orden);
    Natural = Radio(QStringLiteral("&Natural"), "Natural", campos, orden);
    auto* grupoOrden = new QButtonGroup(this);
    grupoOrden->addButton(Alfabetico);
    grupoOrden->addButton(Natural);
    Natural->setChecked(true);
    capaCampos->addLayout(orden);
    Campos = new QListWidget(campos);
    Campos->setObjectName(QStringLiteral("Campos"));
    capaCampos->addWidget(Campos);
    capa->addWidget(campos);

    // The condition of the selected field.
    auto* derecha = new QVBoxLayout;
    auto* modo = new QHBoxLayout;
    PorValor = Radio(QStringLiteral("Por Va&lor"), "PorValor", this, modo);
    PorRango = Radio(QStringLiteral("Por &Rango"), "PorRango", this, modo);
    auto* grupoModo = new QButtonGroup(this);
    grupoModo->addButton(PorValor);
    grupoModo->addButton(PorRango);
    PorValor->setChecked(true);
    derecha->addLayout(modo);
    auto* valores = new QGridLayout;
    Valor = Edicion(QStringLiteral("Valor del cam&po"), "Valor", this, valores, 0);
    Desde = Edicion(QStringLiteral("&Desde"), "Desde", this, valores, 1);
    Hasta = Edicion(QStringLiteral("&Hasta"), "Hasta", this, valores, 2);
    derecha->addLayout(valores);
    auto* tipo = new QGroupBox(QStringLiteral("T&ipo de comparación"), this);
    auto* capaTipo = new QVBoxLayout(tipo);
    Exacta = Radio(QStringLiteral("Condición e&xacta"), "Exacta", tipo, capaTipo);
    Comienza = Radio(QStringLiteral("C&omparar si comienza por..."), "Comienza", tipo, capaTipo);
    Contiene = Radio(QStringLiteral("Cont&enido en ... "), "Contiene", tipo, capaTipo);
    Comienza->setChecked(true);
    derecha->addWidget(tipo);

    auto* botones = new QHBoxLayout;
    VerSeleccion = new QPushButton(QStringLiteral("&Ver selección"), this);
    NuevoFiltro = new QPushButton(QStringLiteral("N&uevo filtro"), this);
    Confirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // With autoDefault off on every button, pressing Enter in an edit presses none of them.
    for (auto* b : {VerSeleccion, NuevoFiltro, Confirmar, cancelar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    derecha->addStretch();
    derecha->addLayout(botones);
    capa->addLayout(derecha);

    // Changing the row only reloads the editors. The previous field's condition is already stored,
    // because every edit saves it immediately.
    connect(Campos, &QListWidget::currentRowChanged, this, [this] { MuestraCondicion(); });
    for (auto* e : {Valor, Desde, Hasta})
        connect(e, &QLineEdit::textEdited, this, [this] { GuardaCondicion(); });
    // Every toggle saves, so the stored condition follows the radio buttons without any further
    // step.
    for (auto* r : {PorValor, PorRango, Exacta, Comienza, Contiene})
        connect(r, &QRadioButton::toggled, this, [this] { GuardaCondicion(); });
    // Changing what is listed, or its order, rebuilds the list. The current field stays selected
    // while it is still listed.
    for (auto* r : {Todos, Seleccionados, Alfabetico, Natural})
        connect(r, &QRadioButton::toggled, this, [this] { LlenaCampos(); });
    connect(VerSeleccion, &QPushButton::clicked, this, [this] { VerSeleccionClick(); });
    // Clears every condition, including those passed in. With Seleccionados checked, the rebuilt
    // list is empty.
    connect(NuevoFiltro, &QPushButton::clicked, this, [this] {
        condiciones_.clear();
        LlenaCampos();
    });
    connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // actual_ is still -1 here, so the first row of the list is selected.
    LlenaCampos();
}

// Rebuilds the list from nombres_. When Seleccionados is checked, it keeps only fields with a
// non-empty condition. When Alfabetico is checked, it sorts by label, ignoring case. Each item
// stores its table column in Qt::UserRole. The field shown before is selected again if it is still
// listed; otherwise the first row is selected, or none when the list is empty. For example, if
// actual_ was column 3 and that column now sits fourth after sorting, row 3 is selected.
void DialogoFiltro::LlenaCampos() {
    const int antes = actual_;
    std::vector<std::pair<QString, int>> lista;
    for (const auto& [columna, nombre] : nombres_) {
        auto it = condiciones_.find(columna);
        bool tiene = it != condiciones_.end() && !it->second.Vacia();
        if (Seleccionados->isChecked() && !tiene) continue;
        lista.emplace_back(nombre, columna);
    }
    // std::sort is not stable, so labels that differ only in case may come out in either order.
    if (Alfabetico->isChecked())
        std::sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
    // Clearing and filling the list emits currentRowChanged. cargando_ keeps MuestraCondicion from
    // overwriting actual_ with a passing row before antes is matched.
    cargando_ = true;
    Campos->clear();
    int seleccion = lista.empty() ? -1 : 0;
    for (size_t i = 0; i < lista.size(); ++i) {
        auto* item = new QListWidgetItem(lista[i].first, Campos);
        item->setData(Qt::UserRole, lista[i].second);
        if (lista[i].second == antes) seleccion = static_cast<int>(i);
    }
    cargando_ = false;
    // setCurrentRow emits nothing when the row does not change (for example -1 on an empty list),
    // so MuestraCondicion is also called directly to refresh the editors.
    Campos->setCurrentRow(seleccion);
    MuestraCondicion();
}

// Sets actual_ to the current item's table column, or -1 when no item is current. Loads that
// column's stored condition into the editors, or a default CondicionFiltro when there is none.
void DialogoFiltro::MuestraCondicion() {
    if (cargando_) return;
    auto* item = Campos->currentItem();
    actual_ = item ? item->data(Qt::UserRole).toInt() : -1;
    CondicionFiltro c;
    if (auto it = condiciones_.find(actual_); it != condiciones_.end()) c = it->second;
    // Checking the radio buttons fires toggled, which would make GuardaCondicion store a
    // half-loaded state; cargando_ blocks that.
    cargando_ = true;
    (c.rango ? PorRango : PorValor)->setChecked(true);
    Valor->setText(c.valor);
    Desde->setText(c.desde);
    Hasta->setText(c.hasta);
    (c.tipo == Coincidencia::Exacta     ? Exacta
     : c.tipo == Coincidencia::Contiene ? Contiene
                                        : Comienza)
        ->setChecked(true);
    cargando_ = false;
}

// Does nothing while widgets are being loaded or when no field is selected. Otherwise it stores
// the state of every editor for the column, even when all are empty. Condiciones and the
// Seleccionados list then skip conditions for which Vacia holds.
void DialogoFiltro::GuardaCondicion() {
    if (cargando_ || actual_ < 0) return;
    CondicionFiltro c;
    c.columnaTabla = actual_;
    c.rango = PorRango->isChecked();
    c.valor = Valor->text();
    c.desde = Desde->text();
    c.hasta = Hasta->text();
    c.tipo = Exacta->isChecked()     ? Coincidencia::Exacta
             : Contiene->isChecked() ? Coincidencia::Contiene
                                     : Coincidencia::Comienza;
    condiciones_[actual_] = c;
}

// Walks condiciones_ in ascending table-column order and returns copies of those for which Vacia
// is false.
std::vector<CondicionFiltro> DialogoFiltro::Condiciones() const {
    std::vector<CondicionFiltro> r;
    for (const auto& [columna, c] : condiciones_)
        if (!c.Vacia()) r.push_back(c);
    return r;
}

// Builds one readable line. A column with no label gives an empty field name. A range shows both
// bounds, as in Código: desde "A" hasta "M". Otherwise the line shows the comparison word and the
// value.
QString DialogoFiltro::Describe(const CondicionFiltro& c) const {
    const QString campo = nombres_.count(c.columnaTabla) ? nombres_.at(c.columnaTabla) : QString();
    if (c.rango) return campo + ": desde \"" + c.desde + "\" hasta \"" + c.hasta + "\"";
    const QString tipo = c.tipo == Coincidencia::Exacta     ? QStringLiteral("igual a")
                         : c.tipo == Coincidencia::Contiene ? QStringLiteral("contiene")
                                                            : QStringLiteral("comienza por");
    return campo + " " + tipo + " \"" + c.valor + "\"";
}

// Shows every non-empty condition, one per line, in a single information box. When there are none,
// it shows a notice instead.
void DialogoFiltro::VerSeleccionClick() {
    const auto condiciones = Condiciones();
    if (condiciones.empty()) {
        modelos::ui::MuestraInformacion(this, QStringLiteral("No ha seleccionado condiciones"));
        return;
    }
    QStringList lineas;
    for (const auto& c : condiciones) lineas << Describe(c);
    modelos::ui::MuestraInformacion(this, lineas.join('\n'));
}

// Accepts only when at least one non-empty condition exists. Otherwise it shows a notice and the
// dialog stays open, so the caller never gets an accepted dialog with no conditions.
void DialogoFiltro::ConfirmarClick() {
    if (Condiciones().empty()) {
        modelos::ui::MuestraInformacion(this, QStringLiteral("No ha seleccionado condiciones"));
        return;
    }
    accept();
}
