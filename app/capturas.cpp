#include "app/capturas.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

#include "app/pagina.h"
#include "app/ventana.h"
#include "ventana_comun/mensajes.h"

namespace modelos::ui {

namespace {

bool Guarda(VentanaModelo& ventana, const QString& fichero) {
    QCoreApplication::processEvents();
    const bool ok = ventana.grab().save(fichero, "PNG");
    std::fprintf(stderr, "%s %s\n", ok ? "guardada" : "NO guardada", qPrintable(fichero));
    return ok;
}

}  // namespace

int GuardaCapturas(VentanaModelo& ventana, const QString& directorio) {
    SustituyeMensajes([](TipoMensaje, const QString&, const QString& texto) {
        std::fprintf(stderr, "mensaje: %s\n", qPrintable(texto));
        return RespuestaMensaje{true, std::nullopt};
    });
    QDir().mkpath(directorio);
    int fallos = Guarda(ventana, QDir(directorio).filePath("principal.png")) ? 0 : 1;
    const char* nombres[] = {"347", "340", "115", "180", "303"};
    for (int numero = 1; numero <= 5; ++numero) {
        ventana.AbrePagina(numero);
        Pagina* pagina = ventana.PaginaNumero(numero);
        Protege(pagina, [pagina] { pagina->SeleccionaEmpresaPagina(); });
        const QString fichero =
            QDir(directorio).filePath(QStringLiteral("modelo%1.png").arg(nombres[numero - 1]));
        if (!Guarda(ventana, fichero)) ++fallos;
        ventana.CerrarClick();
    }
    SustituyeMensajes({});
    return fallos;
}

}  // namespace modelos::ui
