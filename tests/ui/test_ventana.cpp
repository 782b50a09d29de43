// The window: command line, menu, keys, exit checks, company and periods.
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "apoyo.h"
#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/campo_fecha.h"
#include "app/campo_importe.h"
#include "app/escala.h"
#include "app/pagina115.h"
#include "app/pagina340.h"
#include "app/pagina347.h"
#include "app/preferencias_ventana.h"
#include "app/ventana.h"
#include "empresa/periodos.h"

using pruebas::AbreVentana;
using pruebas::Mensajes;

namespace {

// Gives the object name of the focused widget, or an empty text when nothing has focus, so tests
// compare focus by name.
QString Foco() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Moves the focus as a click on another control would, running the exit checks.
void Enfoca(QWidget* control) {
    // The events are processed so that the exit checks run, and their messages are recorded,
    // before the caller checks focus or messages.
    control->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

}  // namespace

// Each test opens its own window through AbreVentana, and a Mensajes object records the messages
// shown while it lives.
class PruebaVentana : public QObject {
    Q_OBJECT
  private slots:
    void LineaDeOrdenes_data();
    void LineaDeOrdenes();
    void MenuGrisMientrasHayPagina();
    void EscVuelveAlPrincipioSinFoco();
    void EnterYFlechasMuevenElFoco();
    void ComboDesplegadoConservaLasFlechas();
    void CerrarSaleSinComprobaciones();
    void EmpresaEnPagina340LlenaPeriodosYNumero();
    void EmpresaQueFaltaDiceQueFalta();
    void FebreroEnPagina115();
    void PeriodoSinEmpresaAvisa();
    void CuentaBancoMuestraSuCodigo();
    void CambiarDirectorioBorraElNombre();
    void EscalaDentroDeLaPantalla();
};

// The rows map arguments to the data directory, code and year the 347 page shows. Without a final
// slash the directory stays as given. A non-numeric code shows 0 for both code and year. Two or
// four arguments keep none of them: a fixed directory is shown and code and year are empty.
void PruebaVentana::LineaDeOrdenes_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("datos");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("ejercicio");
    QTest::newRow("tres") << QStringList{"C:\\DATOS\\ARCHIVOS\\", "7", "2023"}
                          << "C:\\DATOS\\ARCHIVOS\\"
                          << "7"
                          << "2023";
    QTest::newRow("sin barra final")
        << QStringList{"C:\\DATOS\\ARCHIVOS", "7", "2023"} << "C:\\DATOS\\ARCHIVOS"
        << "7"
        << "2023";
    QTest::newRow("codigo no numerico") << QStringList{"C:\\DATOS\\", "X", "2023"} << "C:\\DATOS\\"
                                        << "0"
                                        << "0";
    QTest::newRow("dos") << QStringList{"C:\\DATOS\\", "7"} << "C:\\TOLVANEX\\PLOMAD\\ARCHIVOS"
                         << ""
                         << "";
    QTest::newRow("cuatro") << QStringList{"C:\\DATOS\\", "7", "2023", "1"}
                            << "C:\\TOLVANEX\\PLOMAD\\ARCHIVOS"
                            << ""
                            << "";
}

// The export directory never follows the data directory: returns go to a
// folder of the user's.
void PruebaVentana::LineaDeOrdenes() {
    QFETCH(QStringList, argumentos);
    Mensajes mensajes;
    std::vector<std::string> args;
    for (const auto& a : argumentos) args.push_back(a.toStdString());
    auto ventana = AbreVentana(args);
    // The menu action opens page 1, the 347 page the checks below read.
    ventana->findChild<QAction*>("GenerarModelo3471")->trigger();
    auto* pagina = static_cast<Pagina347*>(ventana->PaginaNumero(1));
    QFETCH(QString, datos);
    QFETCH(QString, codigo);
    QFETCH(QString, ejercicio);
    QCOMPARE(pagina->DirVantora->text(), datos);
    // Whatever the arguments, the export field holds the default export directory, which ends in
    // "/Modelos/".
    QCOMPARE(pagina->DirExportacion->text(), modelos::ui::DirectorioExportacionPorDefecto());
    QVERIFY(pagina->DirExportacion->text().endsWith(QStringLiteral("/Modelos/")));
    QCOMPARE(pagina->Codigo->text(), codigo);
    QCOMPARE(pagina->Ejercicio->text(), ejercicio);
    // The page opens with the focus in the data directory field, and no message is raised by any
    // row.
    QCOMPARE(Foco(), QStringLiteral("DirVantora"));
    QVERIFY(mensajes.vistos.isEmpty());
}

// The operations menu stays disabled while a page is shown. Closing the page brings back the main
// widget and enables the menu again.
void PruebaVentana::MenuGrisMientrasHayPagina() {
    Mensajes mensajes;
    auto ventana = AbreVentana({});
    QVERIFY(ventana->Operaciones()->isEnabled());
    ventana->findChild<QAction*>("GenerarModelo3401")->trigger();
    QCOMPARE(ventana->Paginas()->currentWidget()->objectName(), QStringLiteral("Modelo340"));
    QVERIFY(!ventana->Operaciones()->isEnabled());
    auto* pagina = static_cast<Pagina340*>(ventana->PaginaNumero(2));
    // The 340 page starts with the type "Nueva", and its data directory field is named
    // DirVantora340.
    QCOMPARE(pagina->cmbTipo->currentText(), QStringLiteral("Nueva"));
    QCOMPARE(Foco(), QStringLiteral("DirVantora340"));
    QTest::mouseClick(pagina->Cerrar, Qt::LeftButton);
    QCOMPARE(ventana->Paginas()->currentWidget(), ventana->Principal());
    QVERIFY(ventana->Operaciones()->isEnabled());
    QVERIFY(mensajes.vistos.isEmpty());
}

void PruebaVentana::EscVuelveAlPrincipioSinFoco() {
    Mensajes mensajes;
    auto ventana = AbreVentana({});
    ventana->AbrePagina(4);
    // With a control focused the form does not see Esc.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(ventana->Paginas()->currentWidget()->objectName(), QStringLiteral("Modelo180"));
    // With no focused control the key goes to the window itself, which returns to the main widget.
    QApplication::focusWidget()->clearFocus();
    QTest::keyClick(ventana.get(), Qt::Key_Escape);
    QCOMPARE(ventana->Paginas()->currentWidget(), ventana->Principal());
    QVERIFY(ventana->Operaciones()->isEnabled());
}

void PruebaVentana::EnterYFlechasMuevenElFoco() {
    Mensajes mensajes;
    auto ventana = AbreVentana({});
    ventana->AbrePagina(1);
    auto* pagina = static_cast<Pagina347*>(ventana->PaginaNumero(1));
    // Return on the amount moves to DFecha. Down and Up then step between the date fields, and Up
    // from the first date returns to the amount.
    Enfoca(pagina->Cerrar);  // out of the data directory without its check
    Enfoca(pagina->Cantidad);
    const QString antes = pagina->Cantidad->text();
    QTest::keyClick(pagina->Cantidad, Qt::Key_Return);
    QCOMPARE(Foco(), QStringLiteral("DFecha"));
    QTest::keyClick(pagina->DFecha, Qt::Key_Down);
    QCOMPARE(Foco(), QStringLiteral("HFecha"));
    QTest::keyClick(pagina->HFecha, Qt::Key_Up);
    QCOMPARE(Foco(), QStringLiteral("DFecha"));
    QTest::keyClick(pagina->DFecha, Qt::Key_Up);
    QCOMPARE(Foco(), QStringLiteral("Cantidad"));
    QCOMPARE(pagina->Cantidad->text(), antes);  // the edit itself never saw a key
    // A check box goes on with Enter; a control tagged 256 is left alone.
    Enfoca(pagina->chk347);
    QTest::keyClick(pagina->chk347, Qt::Key_Return);
    QCOMPARE(Foco(), QStringLiteral("EdtPersona347"));  // the next group's first field
    pagina->HDiario->setProperty("tag", 256);
    Enfoca(pagina->HDiario);
    QTest::keyClick(pagina->HDiario, Qt::Key_Return);
    // The focus stays on HDiario, so Enter did not move it on.
    QCOMPARE(Foco(), QStringLiteral("HDiario"));
    QVERIFY2(mensajes.vistos.isEmpty(), qPrintable(mensajes.Textos().join(" | ")));
}

void PruebaVentana::ComboDesplegadoConservaLasFlechas() {
    Mensajes mensajes;
    auto ventana = AbreVentana({});
    ventana->AbrePagina(2);
    auto* pagina = static_cast<Pagina340*>(ventana->PaginaNumero(2));
    Enfoca(pagina->Cerrar);
    Enfoca(pagina->cmbTipo);
    pagina->cmbTipo->setCurrentIndex(0);
    pagina->cmbTipo->showPopup();
    QTRY_VERIFY(pagina->cmbTipo->view()->isVisible());
    // The key goes to whichever widget holds the focus while the list is open, as a real key press
    // would. Down moves within the list and leaves it open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(pagina->cmbTipo->view()->isVisible());
    // Return takes the highlighted entry (index 1), closes the list and leaves the focus on the
    // combo.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!pagina->cmbTipo->view()->isVisible());
    QCOMPARE(pagina->cmbTipo->currentIndex(), 1);
    QCOMPARE(Foco(), QStringLiteral("cmbTipo"));
    // Closed, the combo passes Down on as the next field.
    QTest::keyClick(pagina->cmbTipo, Qt::Key_Down);
    QCOMPARE(Foco(), QStringLiteral("EdtNumeroAnt"));
    QCOMPARE(pagina->cmbTipo->currentIndex(), 1);
}

void PruebaVentana::CerrarSaleSinComprobaciones() {
    Mensajes mensajes;
    auto ventana = AbreVentana({});
    ventana->AbrePagina(1);
    auto* pagina = static_cast<Pagina347*>(ventana->PaginaNumero(1));
    pagina->DirVantora->setText(QStringLiteral("/no/existe/en/ningun/sitio"));
    // Leaving for another field checks the directory and keeps the focus.
    Enfoca(pagina->Codigo);
    QCOMPARE(mensajes.Textos(),
             QStringList{QStringLiteral("El directorio de trabajo de Vantora no existe. Directorio "
                                        "indicado: «/no/existe/en/ningun/sitio».")});
    QCOMPARE(Foco(), QStringLiteral("DirVantora"));
    mensajes.vistos.clear();
    // Leaving for "&Cerrar" checks nothing, and the page closes.
    QTest::mouseClick(pagina->Cerrar, Qt::LeftButton);
    QVERIFY(mensajes.vistos.isEmpty());
    QCOMPARE(ventana->Paginas()->currentWidget(), ventana->Principal());
}

// Leaving the company group with an empty year or a year the company lacks.
void PruebaVentana::EmpresaQueFaltaDiceQueFalta() {
    QTemporaryDir datos;
    COPIA_O_SALTA("demo", datos.path());
    Mensajes mensajes;
    // Year 2022 is absent for company 7 in the demo data, whose years are 2023 and 2024.
    auto ventana = AbreVentana({datos.path().toStdString() + "/", "7", "2022"});
    ventana->AbrePagina(1);
    auto* pagina = static_cast<Pagina347*>(ventana->PaginaNumero(1));
    // Entering the year field and then leaving it for the amount runs the company check.
    Enfoca(pagina->Ejercicio);
    Enfoca(pagina->Cantidad);
    QCOMPARE(mensajes.Textos(),
             QStringList{QStringLiteral("Empresa inexistente. La empresa 7 no tiene el ejercicio "
                                        "2022; sus ejercicios son 2023 y 2024.")});
    // The focus returns to the year field, whose object name is "EJercicio".
    QCOMPARE(Foco(), QStringLiteral("EJercicio"));
    mensajes.vistos.clear();
    pagina->Ejercicio->clear();
    Enfoca(pagina->Cantidad);
    // An empty year gives its own message, and the name panel stays empty.
    QCOMPARE(mensajes.Textos(), QStringList{QStringLiteral("Falta el ejercicio.")});
    QVERIFY(pagina->NombreEmpresa->text().isEmpty());
}

void PruebaVentana::EmpresaEnPagina340LlenaPeriodosYNumero() {
    QTemporaryDir datos;
    COPIA_O_SALTA("demo", datos.path());
    Mensajes mensajes;
    auto ventana = AbreVentana({datos.path().toStdString() + "/", "7", "2023"});
    ventana->AbrePagina(2);
    auto* pagina = static_cast<Pagina340*>(ventana->PaginaNumero(2));
    // The page opens with its company loaded: nothing to leave first.
    QVERIFY2(mensajes.vistos.isEmpty(), qPrintable(mensajes.Textos().join(" | ")));
    QVERIFY(!pagina->NombreEmpresa->text().isEmpty());
    auto periodos = modelos::CargaPeriodos(*ventana->Estado().empresa->BaseEmpresa);
    QVERIFY(!periodos.empty());
    // The period combo lists the company's periods in the order CargaPeriodos gives them. The
    // first is selected, and the number is NumeroDeclaracion340 of 2023 and that period's code.
    QCOMPARE(pagina->Cmbperiodo->count(), int(periodos.size()));
    for (int i = 0; i < int(periodos.size()); ++i)
        QCOMPARE(pagina->Cmbperiodo->itemText(i), QString::fromStdString(periodos[i].nombre));
    QCOMPARE(pagina->Cmbperiodo->currentIndex(), 0);
    QCOMPARE(pagina->EdtNumero->text(),
             QString::fromStdString(modelos::NumeroDeclaracion340(2023, periodos[0].codigo)));
    // Another period proposes its own number.
    const int ultimo = pagina->Cmbperiodo->count() - 1;
    pagina->Cmbperiodo->setCurrentIndex(ultimo);
    // The change handler is called directly after the index is set, and the number checked is the
    // one it proposes.
    pagina->CmbperiodoChange();
    QCOMPARE(pagina->EdtNumero->text(),
             QString::fromStdString(modelos::NumeroDeclaracion340(2023, periodos[ultimo].codigo)));
}

void PruebaVentana::FebreroEnPagina115() {
    QTemporaryDir datos;
    COPIA_O_SALTA("demo", datos.path());
    // 2024 is a leap year and 2023 is not, so the last day of February is 29/02/2024 and
    // 28/02/2023.
    for (auto [anio, ultimo] : {std::pair{2024, "29/02/2024"}, std::pair{2023, "28/02/2023"}}) {
        Mensajes mensajes;
        auto ventana = AbreVentana({datos.path().toStdString() + "/", "7", std::to_string(anio)});
        ventana->AbrePagina(3);
        auto* pagina = static_cast<Pagina115*>(ventana->PaginaNumero(3));
        // The payment form starts at "Efectivo". Entering the period combo with the company loaded
        // raises no message.
        QCOMPARE(pagina->cmbfpago->currentText(), QStringLiteral("Efectivo"));
        Enfoca(pagina->cmbperiodo115);
        QVERIFY2(mensajes.vistos.isEmpty(), qPrintable(mensajes.Textos().join(" | ")));
        // The selection chose the first quarter.
        QCOMPARE(pagina->DFecha115->text(), QStringLiteral("01/01/%1").arg(anio));
        QCOMPARE(pagina->HFecha115->text(), QStringLiteral("31/03/%1").arg(anio));
        pagina->cmbperiodo115->setCurrentIndex(pagina->cmbperiodo115->findText("Febrero"));
        pagina->cmbperiodo115Change();
        QCOMPARE(pagina->DFecha115->text(), QStringLiteral("01/02/%1").arg(anio));
        QCOMPARE(pagina->HFecha115->text(), QString::fromLatin1(ultimo));
    }
}

// With no arguments no company is loaded, so choosing a period only warns and leaves the start
// date blank.
void PruebaVentana::PeriodoSinEmpresaAvisa() {
    Mensajes mensajes;
    auto ventana = AbreVentana({});
    ventana->AbrePagina(3);
    auto* pagina = static_cast<Pagina115*>(ventana->PaginaNumero(3));
    // Index 5 is a period that needs the company's year to get its dates.
    pagina->cmbperiodo115->setCurrentIndex(5);
    pagina->cmbperiodo115Change();
    QCOMPARE(mensajes.Textos(),
             QStringList{QStringLiteral("Debe seleccionar una empresa para asignar las fechas")});
    QVERIFY(pagina->DFecha115->EnBlanco());
}

void PruebaVentana::EscalaDentroDeLaPantalla() {
    using modelos::ui::RatioResolucion;
    using modelos::ui::TamanoEscalado;
    // The ratio grows with the screen width and shrinks as the DPI rises: 800 at 96 DPI gives
    // 1.25, and the same width at 192 DPI gives half of that, 0.625.
    QCOMPARE(RatioResolucion(640, 96), 1.0);
    QCOMPARE(RatioResolucion(800, 96), 1.25);
    QVERIFY(qAbs(RatioResolucion(1024, 96) - 1024.0 / 655 * 1.025) < 1e-12);
    QCOMPARE(RatioResolucion(800, 192), 0.625);
    const QSize diseno(458, 402);
    // Never below the design size, never above the screen.
    QCOMPARE(TamanoEscalado(diseno, 0.625, {1600, 1200}), diseno);
    // Fractions are dropped: 458 × 1.25 = 572.5 gives 572, and 402 × 1.25 = 502.5 gives 502.
    QCOMPARE(TamanoEscalado(diseno, 1.25, {1600, 1200}), QSize(572, 502));
    // 458 × 2.93 = 1341.94 gives 1341, within 1920. 402 × 2.93 = 1177.86 is cut to the screen
    // height, 1040.
    QCOMPARE(TamanoEscalado(diseno, 2.93, {1920, 1040}), QSize(1341, 1040));
    Mensajes mensajes;
    auto ventana = AbreVentana({});
    const QSize pantalla = ventana->screen()->availableGeometry().size();
    // The real window keeps the same bounds: at least the design size, at most the available
    // screen area.
    QVERIFY(ventana->width() >= diseno.width() && ventana->height() >= diseno.height());
    QVERIFY(ventana->width() <= pantalla.width() && ventana->height() <= pantalla.height());
}

// Choosing or leaving the bank account shows its whole bank code; an account
// that is not in the chart of accounts leaves the code shown.
void PruebaVentana::CuentaBancoMuestraSuCodigo() {
    QTemporaryDir datos;
    COPIA_O_SALTA("demo", datos.path());
    Mensajes mensajes;
    auto ventana = AbreVentana({datos.path().toStdString() + "/", "7", "2023"});
    ventana->AbrePagina(3);
    auto* pagina = static_cast<Pagina115*>(ventana->PaginaNumero(3));
    // Chosen in the lookup (which sets the text), the code shows at once and whole.
    pagina->CBanco->setText(QStringLiteral("57200001"));
    // The 20-digit code is shown whole: the cursor at 0 keeps its start in view, and the field is
    // as wide as the text.
    QCOMPARE(pagina->EdtBanco->text(), QStringLiteral("00810216730001234567"));
    QCOMPARE(pagina->EdtBanco->cursorPosition(), 0);
    QVERIFY(pagina->EdtBanco->width() >=
            pagina->EdtBanco->fontMetrics().horizontalAdvance(pagina->EdtBanco->text()));
    Enfoca(pagina->CBanco);
    // Setting the same account again and leaving the field keeps the same code.
    pagina->CBanco->setText(QStringLiteral("57200001"));
    Enfoca(pagina->cmbfpago);
    QCOMPARE(pagina->EdtBanco->text(), QStringLiteral("00810216730001234567"));
    Enfoca(pagina->CBanco);
    // This account is not in the chart, so leaving the field keeps the code already shown and
    // raises no message.
    pagina->CBanco->setText(QStringLiteral("5729999999"));
    Enfoca(pagina->cmbfpago);
    QCOMPARE(pagina->EdtBanco->text(), QStringLiteral("00810216730001234567"));
    QVERIFY2(mensajes.vistos.isEmpty(), qPrintable(mensajes.Textos().join(" | ")));
}

// Typing in the data directory empties the name panel at once; code and year
// only go when neither holds a number other than 0.
void PruebaVentana::CambiarDirectorioBorraElNombre() {
    Mensajes mensajes;
    auto ventana = AbreVentana({});
    auto* pagina = ventana->PaginaNumero(5);
    pagina->NombreEmpresa->setText(QStringLiteral("EMPRESA"));
    pagina->Codigo->setText(QStringLiteral("7"));
    pagina->Ejercicio->setText(QStringLiteral("0"));
    // With code 7 still set, the key only empties the name; code and year are kept.
    QTest::keyClick(pagina->DirVantora, Qt::Key_X);
    QVERIFY(pagina->NombreEmpresa->text().isEmpty());
    QCOMPARE(pagina->Codigo->text(), QStringLiteral("7"));
    QCOMPARE(pagina->Ejercicio->text(), QStringLiteral("0"));
    // "000" counts as 0, so with both fields at 0 the next key empties them.
    pagina->Codigo->setText(QStringLiteral("000"));
    QTest::keyClick(pagina->DirVantora, Qt::Key_Y);
    QVERIFY(pagina->Codigo->text().isEmpty());
    QVERIFY(pagina->Ejercicio->text().isEmpty());
}

// Each call gives a new PruebaVentana created with new and with no parent object.
QObject* NuevaPruebaVentana() {
    return new PruebaVentana;
}

#include "test_ventana.moc"
