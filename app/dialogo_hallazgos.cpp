/*
 * Shows a list of findings in a read-only table with a summary line above it. The constructor
 * keeps the findings and fills one row per finding, in their order. A double click maps the row
 * number straight back to the stored finding and opens a DialogoFacturas for it. The helpers in
 * the anonymous namespace give both dialogs the same table style, cells and close button.
 */
#include "app/dialogo_hallazgos.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Tables are read-only and select one whole row at a time, so a click or double click always names
// a single finding. Row numbers are hidden and the last column takes the spare width.
QTableWidget* Tabla(QWidget* padre, const QString& nombre, const QStringList& columnas) {
    auto* tabla = new QTableWidget(0, static_cast<int>(columnas.size()), padre);
    tabla->setObjectName(nombre);
    tabla->setHorizontalHeaderLabels(columnas);
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla->verticalHeader()->hide();
    tabla->horizontalHeader()->setStretchLastSection(true);
    return tabla;
}

// The table takes ownership of each new item. Text is left-aligned unless a caller passes another
// alignment, as the invoice counts do.
void Celda(QTableWidget* tabla, int fila, int columna, const std::string& texto,
           Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* celda = new QTableWidgetItem(QString::fromStdString(texto));
    celda->setTextAlignment(alineacion);
    tabla->setItem(fila, columna, celda);
}

// The button has the reject role, so both it and the Escape key close the dialog through reject.
QDialogButtonBox* Cerrar(QDialog* dialogo) {
    auto* botones = new QDialogButtonBox(dialogo);
    botones->addButton(QStringLiteral("&Cerrar"), QDialogButtonBox::RejectRole);
    QObject::connect(botones, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
    return botones;
}

// Every finding that is not an Error counts as a warning: five findings with two errors give
// "Errores: 2. Avisos: 3.".
QString Cuenta(const modelos::Hallazgos& h) {
    int errores = 0;
    for (const auto& x : h) errores += x.gravedad == modelos::Gravedad::Error;
    const int avisos = static_cast<int>(h.size()) - errores;
    if (h.empty()) return QStringLiteral("No se ha encontrado nada que corregir.");
    return QStringLiteral("Errores: %1. Avisos: %2. Doble clic en una fila para ver sus facturas.")
        .arg(errores)
        .arg(avisos);
}

}  // namespace

DialogoHallazgos::DialogoHallazgos(const QString& titulo, modelos::Hallazgos hallazgos,
                                   QWidget* padre)
    : QDialog(padre), hallazgos_(std::move(hallazgos)) {
    setObjectName(QStringLiteral("DialogoHallazgos"));
    setWindowTitle(titulo);
    auto* capa = new QVBoxLayout(this);
    auto* resumen = new QLabel(Cuenta(hallazgos_), this);
    resumen->setObjectName(QStringLiteral("ResumenHallazgos"));
    capa->addWidget(resumen);
    Lista = Tabla(this, QStringLiteral("ListaHallazgos"),
                  {QStringLiteral("Gravedad"), QStringLiteral("Registro"),
                   QStringLiteral("Facturas"), QStringLiteral("Mensaje")});
    // Rows are never sorted, so row i stays the finding hallazgos_[i] that MuestraFacturas looks
    // up.
    Lista->setRowCount(static_cast<int>(hallazgos_.size()));
    for (int i = 0; i < Lista->rowCount(); ++i) {
        const auto& h = hallazgos_[static_cast<std::size_t>(i)];
        Celda(Lista, i, 0, modelos::NombreGravedad(h.gravedad));
        if (h.gravedad == modelos::Gravedad::Error) Lista->item(i, 0)->setForeground(Qt::darkRed);
        Celda(Lista, i, 1, h.registro);
        Celda(Lista, i, 2, std::to_string(h.facturas.size()), Qt::AlignRight | Qt::AlignVCenter);
        Celda(Lista, i, 3, h.mensaje);
    }
    Lista->resizeColumnsToContents();
    capa->addWidget(Lista);
    capa->addWidget(Cerrar(this));
    connect(Lista, &QTableWidget::cellDoubleClicked, this,
            [this](int fila, int) { MuestraFacturas(fila); });
    resize(900, 420);
}

void DialogoHallazgos::MuestraFacturas(int fila) {
    // A row outside the stored findings, such as -1, opens nothing.
    if (fila < 0 || fila >= static_cast<int>(hallazgos_.size())) return;
    auto* dialogo = new DialogoFacturas(hallazgos_[static_cast<std::size_t>(fila)], this);
    // Each double click opens a new window-modal dialog that does not block and frees itself when
    // closed.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->open();
}

// Copies the finding's record, message and invoices into widgets here, so the dialog keeps no
// reference to the finding once it is built.
DialogoFacturas::DialogoFacturas(const modelos::Hallazgo& h, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("DialogoFacturas"));
    setWindowTitle(QString::fromStdString(h.registro));
    auto* capa = new QVBoxLayout(this);
    auto* mensaje = new QLabel(QString::fromStdString(h.mensaje), this);
    mensaje->setWordWrap(true);
    capa->addWidget(mensaje);
    Lista = Tabla(this, QStringLiteral("ListaFacturas"),
                  {QStringLiteral("Registro"), QStringLiteral("Factura")});
    Lista->setRowCount(static_cast<int>(h.facturas.size()));
    for (int i = 0; i < Lista->rowCount(); ++i) {
        Celda(Lista, i, 0, h.facturas[static_cast<std::size_t>(i)].registroi);
        Celda(Lista, i, 1, h.facturas[static_cast<std::size_t>(i)].numero);
    }
    capa->addWidget(Lista);
    capa->addWidget(Cerrar(this));
    resize(420, 320);
}
