/*
 * Edits the leased properties of one company as a table. The constructor loads them with
 * InmueblesDe and writes each row through Pon. Inmuebles reads every row back into normalised
 * records, and CompruebaFila colours the cells that CompruebaInmueble rejects. These steps share
 * the flag llenando_: it is raised while code writes cells, so the cellChanged handler rechecks
 * only rows a user edits. Guarda stores the rows read back, and BuscaCuenta fills the account cell
 * from the chart-of-accounts grid when a database was given.
 */
#include "app/dialogo_inmuebles.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/consultas_ventana.h"
#include "empresa/csv_inmuebles.h"
#include "lookup/super_ado_combo.h"
#include "lookup/super_ado_rejilla.h"
#include "support/error.h"
#include "support/numeros.h"

using modelos::Inmueble;

namespace {

// Column captions, in the order of the CSV columns.
const char* const kTitulos[] = {"Cuenta",
                                "Papel",
                                "NIF representante",
                                "Situación",
                                "Referencia catastral",
                                "Tipo de vía",
                                "Nombre de la vía",
                                "Tipo numeración",
                                "Número",
                                "Calificador",
                                "Bloque",
                                "Portal",
                                "Escalera",
                                "Planta",
                                "Puerta",
                                "Complemento",
                                "Localidad",
                                "Municipio",
                                "Código INE",
                                "Provincia",
                                "Código postal",
                                "Porcentaje"};
constexpr int kColumnas = modelos::kColumnasInmueble;
constexpr int kSituacion = modelos::kColumnaSituacion, kPorcentaje = modelos::kColumnaPorcentaje;

// A missing cell reads as an empty string, and surrounding whitespace is dropped before the text
// is stored or checked.
QString Texto(const QTableWidget* t, int fila, int columna) {
    const QTableWidgetItem* item = t->item(fila, columna);
    return item ? item->text().trimmed() : QString();
}

}  // namespace

DialogoInmuebles::DialogoInmuebles(std::filesystem::path datos, int empresa,
                                   std::shared_ptr<modelos::db::Conexion> base, QWidget* padre)
    : QDialog(padre), datos_(std::move(datos)), empresa_(empresa), base_(std::move(base)) {
    setObjectName(QStringLiteral("DialogoInmuebles"));
    setWindowTitle(QStringLiteral("Inmuebles arrendados de la empresa %1").arg(empresa));
    Tabla = new QTableWidget(0, kColumnas, this);
    Tabla->setObjectName(QStringLiteral("TablaInmuebles"));
    QStringList titulos;
    for (const char* t : kTitulos) titulos << QString::fromUtf8(t);
    Tabla->setHorizontalHeaderLabels(titulos);
    Estado = new QLabel(this);
    Estado->setWordWrap(true);
    auto* anade = new QPushButton(QStringLiteral("&Añadir"), this);
    auto* borra = new QPushButton(QStringLiteral("&Eliminar"), this);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Save)->setText(QStringLiteral("&Guardar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Ca&ncelar"));
    auto* fila = new QHBoxLayout;
    fila->addWidget(anade);
    fila->addWidget(borra);
    fila->addStretch();
    fila->addWidget(botones);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Tabla);
    capa->addWidget(Estado);
    capa->addLayout(fila);
    resize(1000, 400);
    // The lookup grid and its hidden combo exist only when there is a database; BuscaCuenta checks
    // base_ before it touches them.
    if (base_) {
        rejilla_ = new TSuperADoRejilla(this);
        rejilla_->setObjectName(QStringLiteral("RejillaCuentas"));
        rejilla_->DevuelveValor = true;
        cuenta_ = new TSuperAdoCombo(this);
        cuenta_->hide();
        cuenta_->setDataField(QStringLiteral("Cuenta"));
        rejilla_->setControl1(cuenta_);
    }

    // Rows are written with llenando_ raised and are checked only afterwards, once each row holds
    // all its cells. A failed read leaves its reason in Estado, and the dialog stays open for new
    // rows.
    llenando_ = true;
    try {
        for (const Inmueble& i : modelos::InmueblesDe(datos_, empresa_)) {
            Tabla->insertRow(Tabla->rowCount());
            Pon(Tabla->rowCount() - 1, i);
        }
    } catch (const modelos::Error& e) {
        Estado->setText(QString::fromStdString(e.what()));
    }
    llenando_ = false;
    for (int f = 0; f < Tabla->rowCount(); ++f) CompruebaFila(f);

    connect(anade, &QPushButton::clicked, this, [this] {
        const int f = Tabla->rowCount();
        Tabla->insertRow(f);
        // The blank row is written whole before CompruebaFila marks it, as loaded rows are.
        llenando_ = true;
        Pon(f, Inmueble{});
        llenando_ = false;
        CompruebaFila(f);
        Tabla->setCurrentCell(f, 0);
    });
    connect(borra, &QPushButton::clicked, this, [this] {
        if (Tabla->currentRow() >= 0) Tabla->removeRow(Tabla->currentRow());
    });
    connect(Tabla, &QTableWidget::cellChanged, this, [this](int f, int) {
        if (!llenando_) CompruebaFila(f);
    });
    connect(botones, &QDialogButtonBox::accepted, this, [this] {
        if (Guarda()) accept();
    });
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// TextosDeInmueble gives writable pointers into the record, one per column, so it is called on a
// copy of the const argument. Situacion and Porcentaje are numbers and are written from the record
// itself, the percentage as NumeroATexto formats it.
void DialogoInmuebles::Pon(int fila, const Inmueble& i) {
    Inmueble copia = i;
    const auto textos = modelos::TextosDeInmueble(copia);
    for (int c = 0; c < kColumnas; ++c) {
        QString valor;
        if (c == kSituacion)
            valor = QString::number(i.Situacion);
        else if (c == kPorcentaje)
            valor = QString::fromStdString(modelos::NumeroATexto(i.Porcentaje));
        else
            valor = QString::fromStdString(*textos[static_cast<std::size_t>(c)]);
        Tabla->setItem(fila, c, new QTableWidgetItem(valor));
    }
}

std::vector<Inmueble> DialogoInmuebles::Inmuebles() const {
    std::vector<Inmueble> lista;
    for (int f = 0; f < Tabla->rowCount(); ++f) {
        Inmueble i;
        // Only columns with a text pointer are copied as text; Situacion and Porcentaje are then
        // parsed from their own cells.
        const auto textos = modelos::TextosDeInmueble(i);
        for (int c = 0; c < kColumnas; ++c)
            if (textos[static_cast<std::size_t>(c)])
                *textos[static_cast<std::size_t>(c)] = Texto(Tabla, f, c).toStdString();
        i.Situacion = Texto(Tabla, f, kSituacion).toInt();
        const auto p = modelos::TextoANumero(Texto(Tabla, f, kPorcentaje).toStdString());
        // A percentage that TextoANumero cannot read becomes -1 rather than 0.
        i.Porcentaje = p ? *p : -1;
        lista.push_back(modelos::NormalizaInmueble(i));
    }
    return lista;
}

void DialogoInmuebles::CompruebaFila(int fila) {
    // The row is checked as Inmuebles reads it back, trimmed and normalised, so the marks match
    // what Guarda would store.
    const Inmueble i = Inmuebles().at(static_cast<std::size_t>(fila));
    const auto errores = modelos::CompruebaInmueble(i);
    // Changing a cell's background and tooltip emits cellChanged. Without llenando_ raised here,
    // the handler would call CompruebaFila again without end.
    llenando_ = true;
    for (int c = 0; c < kColumnas; ++c) {
        QTableWidgetItem* item = Tabla->item(fila, c);
        if (!item) continue;
        QString motivo;
        // All reasons for one field are joined one per line, and the tooltip trims the last line
        // break. A cell with no reason loses its red background and its tooltip.
        for (const auto& e : errores)
            if (e.campo == modelos::ColumnasInmueble()[c])
                motivo += QString::fromStdString(e.motivo) + "\n";
        item->setBackground(motivo.isEmpty() ? QBrush() : QBrush(QColor(255, 200, 200)));
        item->setToolTip(motivo.trimmed());
    }
    llenando_ = false;
}

bool DialogoInmuebles::Guarda() {
    try {
        // All rows are passed, wrong ones too. A modelos::Error keeps the dialog open, with the
        // reason in Estado.
        modelos::GuardaInmuebles(datos_, empresa_, Inmuebles(), true);
        return true;
    } catch (const modelos::Error& e) {
        Estado->setText(QString::fromStdString(e.what()));
        return false;
    }
}

void DialogoInmuebles::BuscaCuenta() {
    const int fila = Tabla->currentRow();
    if (!base_ || fila < 0) return;
    try {
        rejilla_->setTabla(base_, "PlanContable", IndiceSiExiste(*base_, "PlanContable", "Cuenta"));
        // Only a grid result of 1 copies the hidden combo's text into the current row's account
        // cell. Writing that cell fires cellChanged, so the row is checked again.
        if (rejilla_->MuestraRejilla(this) == 1)
            Tabla->setItem(fila, 0, new QTableWidgetItem(cuenta_->text()));
    } catch (const std::exception& e) {
        Estado->setText(QString::fromStdString(e.what()));
    }
}

void DialogoInmuebles::keyPressEvent(QKeyEvent* e) {
    // F5 opens the lookup only on the account column; every other key keeps the dialog's usual
    // handling, such as Escape to cancel.
    if (e->key() == Qt::Key_F5 && Tabla->currentColumn() == 0) {
        BuscaCuenta();
        return;
    }
    QDialog::keyPressEvent(e);
}
