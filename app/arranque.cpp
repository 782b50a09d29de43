/*
 * Decides what happens before any window exists. TextoSinVentana scans the arguments for a help or
 * version switch and returns the text to print instead. InstalaTraduccionesQt loads Qt's Spanish
 * translations into the application.
 */
#include "app/arranque.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

constexpr const char* kAyuda = R"(Uso: Modelos [DIRECTORIO_DE_DATOS CÓDIGO EJERCICIO]

Exportación Modelos de Hacienda: escribe los ficheros de los modelos 347, 340,
115, 180 y 303 a partir de los datos de Vantora.

  DIRECTORIO_DE_DATOS  directorio de trabajo de Vantora (el de MAESTROS.MDB)
  CÓDIGO               código de la empresa
  EJERCICIO            ejercicio (año)

Con los tres valores, cada página se abre con esa empresa; con otro número de
argumentos no se lee ninguno y las páginas traen sus valores iniciales.

  -h, --help           muestra esta ayuda y termina
      --version        muestra la versión y termina

Las mismas exportaciones sin ventana: modelos-cli exportar --help.
)";

}  // namespace

// Arguments are scanned left to right and the first switch found wins: "-h --version" gives the
// help, "--version -h" the version. Any other argument, including the three data values, is
// ignored.
std::optional<std::string> TextoSinVentana(const std::vector<std::string>& argumentos) {
    for (const std::string& a : argumentos) {
        if (a == "--help" || a == "-h") return std::string(kAyuda);
        if (a == "--version") return std::string("Modelos ") + MODELOS_VERSION + "\n";
    }
    return std::nullopt;
}

bool InstalaTraduccionesQt(QCoreApplication& aplicacion) {
    // The translator is parented to the application so it lives as long as it is installed. When
    // the load fails it is deleted at once rather than left as an unused child.
    auto* traductor = new QTranslator(&aplicacion);
    if (!traductor->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    return aplicacion.installTranslator(traductor);
}
