/*
 * Edits the company's table of accounts and their subkeys for key G of the 190. The constructor
 * loads SubclavesDe into rows through AnadeFila. Subclaves reads the rows back, and Guarda hands
 * them to GuardaSubclaves; the dialog closes only when that succeeds.
 */
#include "app/dialogo_subclaves.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "support/error.h"

DialogoSubclaves::DialogoSubclaves(std::filesystem::path datos, int empresa, QWidget* padre)
    : QDialog(padre), datos_(std::move(datos)), empresa_(empresa) {
    setObjectName(QStringLiteral("DialogoSubclaves"));
    setWindowTitle(QStringLiteral("Subclaves de la clave G del modelo 190"));
    auto* capa = new QVBoxLayout(this);
    auto* ayuda = new QLabel(
        QStringLiteral("La retención al 15 % es la subclave 01 y al 7 % la 03. A cualquier otro "
                       "tipo, la cuenta del profesional toma la subclave que se le asigne aquí "
                       "(01 a 08)."),
        this);
    ayuda->setWordWrap(true);
    capa->addWidget(ayuda);
    Tabla = new QTableWidget(0, 2, this);
    Tabla->setObjectName(QStringLiteral("TablaSubclaves"));
    Tabla->setHorizontalHeaderLabels({QStringLiteral("Cuenta"), QStringLiteral("Subclave")});
    Tabla->horizontalHeader()->setStretchLastSection(true);
    capa->addWidget(Tabla);
    Estado = new QLabel(this);
    Estado->setObjectName(QStringLiteral("EstadoSubclaves"));
    Estado->setWordWrap(true);
    capa->addWidget(Estado);
    auto* fila = new QHBoxLayout;
    auto* anade = new QPushButton(QStringLiteral("&Añadir"), this);
    auto* quita = new QPushButton(QStringLiteral("&Quitar"), this);
    auto* guarda = new QPushButton(QStringLiteral("&Guardar"), this);
    guarda->setObjectName(QStringLiteral("GuardarSubclaves"));
    auto* cierra = new QPushButton(QStringLiteral("&Cerrar"), this);
    for (QPushButton* b : {anade, quita, guarda, cierra}) fila->addWidget(b);
    capa->addLayout(fila);
    // A default Subclave190 gives a row with both cells empty, which Subclaves skips until
    // something is typed into it.
    connect(anade, &QPushButton::clicked, this, [this] { AnadeFila({}); });
    connect(quita, &QPushButton::clicked, this, [this] {
        if (Tabla->currentRow() >= 0) Tabla->removeRow(Tabla->currentRow());
    });
    connect(guarda, &QPushButton::clicked, this, [this] {
        if (Guarda()) accept();
    });
    connect(cierra, &QPushButton::clicked, this, &QDialog::reject);
    // A failed read leaves no rows and shows its reason in Estado; the dialog still opens for new
    // entries.
    try {
        for (const auto& s : modelos::SubclavesDe(datos_, empresa_)) AnadeFila(s);
    } catch (const modelos::Error& e) {
        Estado->setText(QString::fromStdString(e.what()));
    }
}

// Appends at the end of the table, both while loading and for Añadir.
void DialogoSubclaves::AnadeFila(const modelos::Subclave190& s) {
    const int fila = Tabla->rowCount();
    Tabla->insertRow(fila);
    Tabla->setItem(fila, 0, new QTableWidgetItem(QString::fromStdString(s.Cuenta)));
    Tabla->setItem(fila, 1, new QTableWidgetItem(QString::fromStdString(s.Subclave)));
}

std::vector<modelos::Subclave190> DialogoSubclaves::Subclaves() const {
    std::vector<modelos::Subclave190> lista;
    for (int fila = 0; fila < Tabla->rowCount(); ++fila) {
        // A missing cell reads as an empty string, and the text is trimmed, so a cell holding only
        // spaces counts as empty.
        const auto texto = [&](int columna) {
            const QTableWidgetItem* celda = Tabla->item(fila, columna);
            return celda ? celda->text().trimmed().toStdString() : std::string();
        };
        // Only rows with both cells empty are dropped. A row with just one cell filled is passed
        // on, for GuardaSubclaves to accept or reject.
        if (texto(0).empty() && texto(1).empty()) continue;
        lista.push_back({texto(0), texto(1)});
    }
    return lista;
}

bool DialogoSubclaves::Guarda() {
    try {
        // On a modelos::Error nothing is reported as saved, and the dialog stays open with the
        // reason in Estado.
        modelos::GuardaSubclaves(datos_, empresa_, Subclaves(), true);
    } catch (const modelos::Error& e) {
        Estado->setText(QString::fromStdString(e.what()));
        return false;
    }
    Estado->setText(QStringLiteral("Subclaves guardadas."));
    return true;
}
