/*
 * A dialog that edits the list of cash-sales accounts. The constructor builds one page with a
 * hidden tab bar and fills the list from the settings file through LeeCuentasContado. Add and
 * delete act only on the list widget. BitBtn1Click writes every item with GuardaCuentasContado and
 * accepts only when the write succeeds, while Cancelar discards the edits.
 */
#include "app/configura340.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "app/escala.h"
#include "models/340/cuentas_contado.h"
#include "ventana_comun/mensajes.h"

using namespace modelos::ui;

namespace {

// A shorter text is a ledger account, not the auxiliary account of a customer.
constexpr int kLongitudMaximaNoAuxiliar = 5;

// Creates a named push button, in bold when asked; it is used for all four of the dialog's
// buttons.
QPushButton* Boton(const QString& texto, const QString& nombre, bool negrita, QWidget* padre) {
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(nombre);
    if (negrita) {
        QFont letra = boton->font();
        letra.setBold(true);
        boton->setFont(letra);
    }
    return boton;
}

}  // namespace

FConfigura::FConfigura(std::filesystem::path ficheroIni, QWidget* padre)
    : QDialog(padre), ini_(std::move(ficheroIni)) {
    setObjectName(QStringLiteral("FConfigura"));
    setWindowTitle(QStringLiteral("Configuración"));
    setFont(LetraDiseno());
    // The size comes from FixResolution for a 279 by 219 design, and is applied by AplicaTamano
    // only after the widgets are laid out.
    const QSize tamano = FixResolution(this, QSize(279, 219));

    auto* paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("Paginas"));
    // The tab bar is hidden because there is a single page and nothing to switch to.
    paginas->tabBar()->hide();
    auto* c340 = new QWidget;
    c340->setObjectName(QStringLiteral("C340"));
    paginas->addTab(c340, QStringLiteral("C340"));

    auto* titulo = new QLabel(QStringLiteral("Lista de Cuentas de Ventas de Contado"), c340);
    titulo->setObjectName(QStringLiteral("Label1"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    LCuentas = new QListWidget(c340);
    LCuentas->setObjectName(QStringLiteral("LCuentas"));
    BtnAdd = Boton(QStringLiteral("Añadir"), QStringLiteral("BtnAdd"), true, c340);
    BtnDel = Boton(QStringLiteral("Eliminar"), QStringLiteral("BtnDel"), true, c340);
    // Plain buttons: the arrow keys do not move away from them.
    BtnAdd->setProperty("flechas", false);
    BtnDel->setProperty("flechas", false);
    BitBtn1 = Boton(QStringLiteral("Guardar "), QStringLiteral("BitBtn1"), false, c340);
    BitBtn2 = Boton(QStringLiteral("Cancelar"), QStringLiteral("BitBtn2"), false, c340);
    // Pressing Enter in the dialog presses Guardar.
    BitBtn1->setDefault(true);
    // Installed, the program keeps its settings in the user's folder rather
    // than beside itself: the user is told which file a save writes.
    Ubicacion = new QLabel(c340);
    Ubicacion->setObjectName(QStringLiteral("Ubicacion"));
    Ubicacion->setWordWrap(true);
    Ubicacion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Ubicacion->setText(QStringLiteral("Se guarda en: ") + QString::fromStdString(ini_.string()));

    auto* rejilla = new QGridLayout(c340);
    rejilla->addWidget(titulo, 0, 0, 1, 2);
    // The list spans rows 1-3 of column 0, with the two buttons beside it in rows 1 and 2. Rows 4
    // and 5 span both columns, for the file path and for the Guardar/Cancelar row.
    rejilla->addWidget(LCuentas, 1, 0, 3, 1);
    rejilla->addWidget(BtnAdd, 1, 1);
    rejilla->addWidget(BtnDel, 2, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(BitBtn1);
    pie->addWidget(BitBtn2);
    rejilla->addWidget(Ubicacion, 4, 0, 1, 2);
    rejilla->addLayout(pie, 5, 0, 1, 2);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(paginas);

    connect(BtnAdd, &QPushButton::clicked, this, &FConfigura::BtnAddClick);
    connect(BtnDel, &QPushButton::clicked, this, &FConfigura::BtnDelClick);
    connect(BitBtn1, &QPushButton::clicked, this, &FConfigura::BitBtn1Click);
    // Cancelar rejects the dialog without touching the file.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    AplicaTamano(this, tamano);
    // The whole vector is read before the loop, so the list is filled only when the file was read
    // completely.
    Protege(this, [this] {
        for (const auto& cuenta : modelos::LeeCuentasContado(ini_))
            LCuentas->addItem(QString::fromStdString(cuenta));
    });
}

// The comparison ignores case, so "a000001" and "A000001" count as the same account.
bool FConfigura::Existe(const QString& cuenta) const {
    for (int i = 0; i < LCuentas->count(); ++i)
        if (LCuentas->item(i)->text().compare(cuenta, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The length is that of the account without its surrounding blanks: blanks
// typed after four characters do not make an auxiliary account.
void FConfigura::BtnAddClick() {
    auto texto =
        PideTexto(this, QStringLiteral("Nueva Cuenta"), QStringLiteral("Introduzca Cuenta"));
    // Cancelling the input box, as opposed to OK with nothing typed, is reported as a cancelled
    // operation.
    if (!texto) {
        MuestraInformacion(this, QStringLiteral("Operación cancelada"));
        return;
    }
    const QString cuenta = texto->trimmed();
    // The checks run in order, each with its own message: blank, then length, then duplicate.
    // "43000" (5 characters) is refused as not auxiliary, while "430000" (6 characters) goes on to
    // the duplicate check.
    if (cuenta.isEmpty())
        MuestraInformacion(this, QStringLiteral("La cuenta no puede ser vacía"));
    else if (cuenta.size() <= kLongitudMaximaNoAuxiliar)
        MuestraInformacion(this, QStringLiteral("La cuenta debe ser una cuenta auxiliar"));
    else if (Existe(cuenta))
        MuestraInformacion(this, QStringLiteral("La cuenta seleccionada ya existe"));
    else
        LCuentas->addItem(cuenta);
}

void FConfigura::BtnDelClick() {
    QListWidgetItem* elegida = LCuentas->currentItem();
    // Nothing happens unless the current item is also selected, since a current item can remain
    // after the selection is cleared.
    if (!elegida || !elegida->isSelected()) return;
    if (!Confirma(this, QStringLiteral("¿Está seguro de eliminar la cuenta?"))) return;
    // Deleting the item removes it from the list widget.
    delete elegida;
}

void FConfigura::BitBtn1Click() {
    if (!Confirma(this, QStringLiteral("¿Guardar los cambios?"))) return;
    std::vector<std::string> cuentas;
    for (int i = 0; i < LCuentas->count(); ++i)
        cuentas.push_back(LCuentas->item(i)->text().toStdString());
    // accept runs only when Protege reports success, so a failed write keeps the dialog open with
    // the edits intact.
    if (Protege(this, [&] { modelos::GuardaCuentasContado(ini_, cuentas); })) accept();
}
