#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "app/arranque.h"
#include "app/capturas.h"
#include "app/navega_teclado.h"
#include "app/ventana.h"
#include "empresa/parametros.h"

int main(int argc, char* argv[]) {
    // Help and version need no screen: they are answered before Qt starts.
    if (auto texto = TextoSinVentana(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fputs(texto->c_str(), stdout);
        return 0;
    }
    QApplication aplicacion(argc, argv);
    aplicacion.setApplicationName(QStringLiteral("Modelos"));
    if (!InstalaTraduccionesQt(aplicacion))
        std::fputs(
            "No se encuentran las traducciones de Qt al español (paquete "
            "qt6-translations-l10n): los botones estándar saldrán en inglés.\n",
            stderr);
    // The engine writes and reads numbers itself with the decimal comma; the C
    // library and the Access reader must keep the point.
    std::setlocale(LC_NUMERIC, "C");
    QLocale espanol(QLocale::Spanish, QLocale::Spain);
    espanol.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(espanol);
    aplicacion.installEventFilter(new NavegaTeclado(&aplicacion));

    // The arguments as given (Qt has taken its own options out of argv).
    std::vector<std::string> argumentos;
    const QStringList lista = QCoreApplication::arguments();
    for (int i = 1; i < lista.size(); ++i) argumentos.push_back(lista[i].toStdString());
    VentanaModelo ventana(modelos::LeeParametrosArranque(
        argumentos, QCoreApplication::applicationDirPath().toStdString()));
    ventana.show();

    // Pictures of the pages (scripts/screenshots): set the folder in MODELOS_CAPTURAS.
    const QString capturas = qEnvironmentVariable("MODELOS_CAPTURAS");
    if (!capturas.isEmpty()) {
        QTimer::singleShot(300, &ventana, [&ventana, capturas] {
            QCoreApplication::exit(modelos::ui::GuardaCapturas(ventana, capturas) == 0 ? 0 : 1);
        });
    }
    return aplicacion.exec();
}
