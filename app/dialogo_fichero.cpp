/*
 * A dialog that reads an exported file on a worker thread and shows its records in a table. The
 * constructor builds the widgets with a reading message, then starts the thread. When the thread
 * finishes, the handler either hands the parsed file to a ModeloFichero or shows the error. Either
 * way it then marks the dialog as read and emits Listo, which callers can wait on. The destructor
 * joins the thread before the dialog goes.
 */
#include "app/dialogo_fichero.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

#include "app/modelo_fichero.h"

namespace {

// What the reading thread hands back: the file, or why it could not be read.
struct Lectura {
    // Set on success; left null when SituaFichero throws.
    std::unique_ptr<modelos::FicheroSituado> fichero;
    // Holds the exception text; stays empty on success.
    QString error;
};

QString Nombre(const std::filesystem::path& p) {
    return QString::fromStdString(p.filename().string());
}

QString Capitalizada(const std::string& texto) {
    QString t = QString::fromStdString(texto);
    // Only the first character is raised, so "fichero x" shows as "Fichero x".
    if (!t.isEmpty()) t[0] = t[0].toUpper();
    return t;
}

}  // namespace

DialogoFichero::DialogoFichero(std::filesystem::path fichero, QWidget* padre)
    : QDialog(padre), fichero_(std::move(fichero)) {
    setObjectName(QStringLiteral("DialogoFichero"));
    setWindowTitle(QStringLiteral("Fichero %1").arg(Nombre(fichero_)));
    auto* capa = new QVBoxLayout(this);
    Estado = new QLabel(
        QStringLiteral("Leyendo %1…").arg(QString::fromStdString(fichero_.string())), this);
    Estado->setObjectName(QStringLiteral("EstadoFichero"));
    Estado->setWordWrap(true);
    capa->addWidget(Estado);
    Tabla = new QTableView(this);
    Tabla->setObjectName(QStringLiteral("TablaFichero"));
    Tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabla->setWordWrap(false);
    capa->addWidget(Tabla);
    auto* botones = new QDialogButtonBox(this);
    botones->addButton(QStringLiteral("&Cerrar"), QDialogButtonBox::RejectRole);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    capa->addWidget(botones);
    resize(900, 420);

    // The result is shared between the thread and the finished handler, so it outlives whichever
    // of the two ends last.
    auto lectura = std::make_shared<Lectura>();
    hilo_ = QThread::create([lectura, ruta = fichero_] {
        try {
            // The exception is caught inside the thread rather than left to escape the thread
            // function.
            lectura->fichero = modelos::SituaFichero(ruta);
        } catch (const std::exception& e) {
            lectura->error = QString::fromUtf8(e.what());
        }
    });
    // Parenting to the dialog deletes the QThread object with it, after the destructor has waited.
    hilo_->setParent(this);
    // With this as the context object, the handler runs in the dialog's thread, so the widgets are
    // only touched there.
    connect(hilo_, &QThread::finished, this, [this, lectura] {
        if (lectura->fichero) {
            // formato and the record count are taken before the move below empties
            // lectura->fichero.
            const auto& formato = *lectura->fichero->formato;
            const auto registros = lectura->fichero->registros.size();
            QString errores;
            for (const auto& e : lectura->fichero->errores)
                errores += QStringLiteral("\nerror: ") + QString::fromStdString(e.Mensaje());
            setWindowTitle(QStringLiteral("%1: %2").arg(
                Capitalizada(modelos::DescribeFormato(formato)), Nombre(fichero_)));
            // The model takes ownership of the parsed file and is a child of the dialog.
            modelo_ = new ModeloFichero(std::move(lectura->fichero), this);
            Tabla->setModel(modelo_);
            // Measured on the first rows only (the header's precision), not on every record.
            Tabla->resizeColumnsToContents();
            // A file of a design in force that breaks it says where, as "ver" does.
            Estado->setText(QStringLiteral("%1 (%2 registros)")
                                .arg(QString::fromStdString(fichero_.string()))
                                .arg(registros) +
                            errores);
        } else {
            Estado->setText(lectura->error);
        }
        // The flag is set on both success and failure, so a waiting caller is released either way.
        leido_ = true;
        emit Listo();
    });
    hilo_->start();
}

// A reading still under way is waited for: it only reads.
DialogoFichero::~DialogoFichero() {
    // Waiting here keeps the thread from outliving the dialog that parents its QThread object,
    // since destroying a running QThread is not allowed.
    hilo_->wait();
}
