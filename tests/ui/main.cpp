// Runs every test class of the window in one program (offscreen).
#include <QApplication>
#include <QTest>
#include <clocale>

#include "app/navega_teclado.h"

// Each test file defines one factory; main only needs these declarations.
QObject* NuevaPruebaVentana();
QObject* NuevaPruebaExportacion();
QObject* NuevaPruebaConfigura();
QObject* NuevaPruebaArranque();
QObject* NuevaPruebaDialogoFichero();
QObject* NuevaPruebaInmuebles();

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    aplicacion.setApplicationName(QStringLiteral("Modelos"));
    // Numbers are read and written with a point, whatever the locale of the machine.
    std::setlocale(LC_NUMERIC, "C");
    // Every test class runs with the same keyboard handling as the program.
    aplicacion.installEventFilter(new NavegaTeclado(&aplicacion));
    int fallos = 0;
    for (QObject* prueba :
         {NuevaPruebaArranque(), NuevaPruebaVentana(), NuevaPruebaExportacion(),
          NuevaPruebaConfigura(), NuevaPruebaDialogoFichero(), NuevaPruebaInmuebles()}) {
        // qExec returns the number of failed tests of each class, and the counts are added up.
        fallos += QTest::qExec(prueba, argc, argv);
        delete prueba;
    }
    // Any failure in any class makes the whole run fail.
    return fallos == 0 ? 0 : 1;
}
