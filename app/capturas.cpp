/*
 * Drives the main window through each return page and saves screenshots, counting failures.
 * Message boxes are first replaced by a handler that prints the text and accepts, so clicks that
 * would ask the user run unattended; the replacement is removed at the end. For page 347 it also
 * clicks buttons and finds the resulting dialogs as children of the page, capturing the review,
 * one finding's invoices and the exported-file viewer.
 */
#include "app/capturas.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/campo_directorio.h"
#include "app/dialogo_fichero.h"
#include "app/dialogo_hallazgos.h"
#include "app/pagina.h"
#include "app/ventana.h"
#include "ventana_comun/mensajes.h"

namespace modelos::ui {

namespace {

bool Guarda(VentanaModelo& ventana, const QString& fichero) {
    // Pending events are processed first so that layouts and repaints reach the widgets before
    // grab.
    QCoreApplication::processEvents();
    const bool ok = ventana.grab().save(fichero, "PNG");
    std::fprintf(stderr, "%s %s\n", ok ? "guardada" : "NO guardada", qPrintable(fichero));
    return ok;
}

bool GuardaDialogo(QWidget* dialogo, const QString& fichero) {
    QCoreApplication::processEvents();
    // A null dialog, meaning the click opened none, counts as a failure.
    const bool ok = dialogo && dialogo->grab().save(fichero, "PNG");
    std::fprintf(stderr, "%s %s\n", ok ? "guardada" : "NO guardada", qPrintable(fichero));
    return ok;
}

// The review of page 347 and the invoices of its first finding that has any.
int GuardaRevision(Pagina* pagina, const QDir& directorio) {
    pagina->Revisar->click();
    auto* dialogo = pagina->findChild<DialogoHallazgos*>();
    int fallos = GuardaDialogo(dialogo, directorio.filePath("revisar347.png")) ? 0 : 1;
    if (!dialogo) return fallos;
    for (int fila = 0; fila < dialogo->Lista->rowCount(); ++fila) {
        // Column 2 holds the number of invoices; a finding showing "0" has none to show.
        if (dialogo->Lista->item(fila, 2)->text() == "0") continue;
        dialogo->Lista->selectRow(fila);
        dialogo->MuestraFacturas(fila);
        auto* facturas = dialogo->findChild<DialogoFacturas*>();
        if (!GuardaDialogo(facturas, directorio.filePath("facturas347.png"))) ++fallos;
        // Only the first finding with invoices is captured.
        if (facturas) facturas->close();
        break;
    }
    dialogo->close();
    return fallos;
}

// The file of page 347, exported into a folder of its own, in the "Ver
// fichero" table once it has been read.
int GuardaFichero(Pagina* pagina, const QDir& directorio) {
    // The temporary folder and everything exported into it are removed when the function returns.
    QTemporaryDir salida;
    pagina->DirExportacion->setText(salida.path() + "/");
    pagina->Exportar->click();
    pagina->VerFichero->click();
    auto* dialogo = pagina->findChild<DialogoFichero*>();
    // The file is read on a thread. When the dialog has not finished, a local loop waits for Listo
    // for at most 60 seconds, and the picture is taken whatever the outcome.
    if (dialogo && !dialogo->Leido()) {
        QEventLoop espera;
        QObject::connect(dialogo, &DialogoFichero::Listo, &espera, &QEventLoop::quit);
        QTimer::singleShot(60000, &espera, &QEventLoop::quit);
        espera.exec();
    }
    const int fallos = GuardaDialogo(dialogo, directorio.filePath("fichero347.png")) ? 0 : 1;
    if (dialogo) dialogo->close();
    return fallos;
}

}  // namespace

int GuardaCapturas(VentanaModelo& ventana, const QString& directorio) {
    SustituyeMensajes([](TipoMensaje, const QString&, const QString& texto) {
        std::fprintf(stderr, "mensaje: %s\n", qPrintable(texto));
        // Every box is answered as accepted, with no text.
        return RespuestaMensaje{true, std::nullopt};
    });
    QDir().mkpath(directorio);
    int fallos = Guarda(ventana, QDir(directorio).filePath("principal.png")) ? 0 : 1;
    const char* nombres[] = {"347", "340", "115", "180", "303"};
    // Numbers 1 to 5 follow the order of nombres, so number 1 is page 347 and is the only page
    // that gets the extra captures.
    for (int numero = 1; numero <= 5; ++numero) {
        ventana.AbrePagina(numero);
        Pagina* pagina = ventana.PaginaNumero(numero);
        // The return value of Protege is ignored: the picture is taken whether or not the company
        // selection succeeded.
        Protege(pagina, [pagina] { pagina->SeleccionaEmpresaPagina(); });
        const QString fichero =
            QDir(directorio).filePath(QStringLiteral("modelo%1.png").arg(nombres[numero - 1]));
        if (!Guarda(ventana, fichero)) ++fallos;
        if (numero == 1) fallos += GuardaRevision(pagina, QDir(directorio));
        if (numero == 1) fallos += GuardaFichero(pagina, QDir(directorio));
        // Each page is closed before the next one opens.
        ventana.CerrarClick();
    }
    SustituyeMensajes({});
    return fallos;
}

}  // namespace modelos::ui
