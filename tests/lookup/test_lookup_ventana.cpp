// The lookups of the main window: every code field opens its binder's lookup,
// and a choice fills the fields of the page.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "app/campo_codigo.h"
#include "app/consultas_ventana.h"
#include "app/pagina.h"
#include "app/pagina115.h"
#include "app/pagina303.h"
#include "app/ventana.h"
#include "db/demo.h"
#include "empresa/parametros.h"
#include "lookup/ado_rejilla.h"
#include "lookup/rejilla_datos.h"
#include "lookup/super_ado_rejilla.h"
#include "ventana_comun/mensajes.h"

using modelos::ui::RespuestaMensaje;
using modelos::ui::TipoMensaje;

// Fixture for the main window's lookups. Demo data is generated once for the run, and each test
// gets a new window over it. Every message is captured in mensajes_ so that a test can assert that
// none appeared.
class PruebaConsultasVentana : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void CadaCampoTieneSuConsulta();
    void EmpresaLlenaCodigoYEjercicio();
    void CentroYDiarioLlenanElCampoEntrado();
    void BancoFiltradoLlenaLaCuenta();

  private:
    // Enters the field, presses F5 and runs `accion` in the lookup dialog.
    bool Consulta(CampoCodigo* campo, const std::function<void(TFAdoRejilla&)>& accion);

    // Holds the demo data for the whole run, because initTestCase generates it only once and every
    // later init reads it.
    QTemporaryDir dir_;
    std::unique_ptr<VentanaModelo> ventana_;
    // Texts of the messages the substituted handler receives; init clears it, so each test sees
    // only its own messages.
    QStringList mensajes_;
};

void PruebaConsultasVentana::initTestCase() {
    QVERIFY(dir_.isValid());
    modelos::db::GeneraDemo(dir_.path().toStdString());
    // Every message is answered with RespuestaMensaje{true, std::nullopt} instead of being shown,
    // so no message box blocks a test, and its text is recorded.
    modelos::ui::SustituyeMensajes([this](TipoMensaje, const QString&, const QString& texto) {
        mensajes_ << texto;
        return RespuestaMensaje{true, std::nullopt};
    });
}

void PruebaConsultasVentana::init() {
    mensajes_.clear();
    // The data path is passed with a trailing separator, followed by company "1" and year "2023".
    const std::string datos = dir_.path().toStdString() + "/";
    ventana_ = std::make_unique<VentanaModelo>(
        modelos::LeeParametrosArranque({datos, "1", "2023"}, dir_.path().toStdString()));
    ventana_->show();
    ventana_->activateWindow();
    // Key clicks go to the focused widget, so the window must be active before any test sends F5.
    QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
}

void PruebaConsultasVentana::cleanup() {
    // Destroying the window here lets the next init build a new one from the same data.
    ventana_.reset();
}

bool PruebaConsultasVentana::Consulta(CampoCodigo* campo,
                                      const std::function<void(TFAdoRejilla&)>& accion) {
    // A field without a lookup returns false at once, and no key is pressed.
    auto* rejilla = campo->RejillaName();
    if (!rejilla) return false;
    bool visto = false;
    // The slot runs the test's action while the dialog is shown. If the action left the dialog
    // open, it is rejected so that the F5 press can finish. visto is captured by reference, which
    // is why the connection is dropped before returning.
    auto c = connect(rejilla, &TSuperADoRejilla::DialogoMostrado, this, [&](TFAdoRejilla* d) {
        visto = true;
        accion(*d);
        if (d->isVisible()) d->reject();
    });
    // Events are processed after focusing so that the F5 press reaches this field and not the
    // previously focused one.
    campo->setFocus();
    QApplication::processEvents();
    QTest::keyClick(campo, Qt::Key_F5);
    // Disconnecting right after the key press keeps a later dialog of the same lookup from calling
    // this action or touching this call's local variables.
    disconnect(c);
    // The platform gives the window back its activation after a dialog.
    ventana_->activateWindow();
    // A window that fails to reactivate only produces a warning; the result still reports whether
    // the dialog was seen.
    if (!QTest::qWaitForWindowActive(ventana_.get())) qWarning("la ventana no se activó");
    return visto;
}

void PruebaConsultasVentana::CadaCampoTieneSuConsulta() {
    auto* consultas = ventana_->findChild<ConsultasVentana*>();
    QVERIFY(consultas);
    int campos = 0;
    // Covers all five pages. Each page's Codigo field must use the window's RejillaA lookup, and
    // each page's Ejercicio field must be bound to EJERCICIO.
    for (int n = 1; n <= 5; ++n) {
        Pagina* pagina = ventana_->PaginaNumero(n);
        for (auto* campo : pagina->findChildren<CampoCodigo*>()) {
            ++campos;
            QVERIFY2(campo->RejillaName(), qPrintable(campo->objectName()));
            QVERIFY2(!campo->DataField().isEmpty(), qPrintable(campo->objectName()));
        }
        QCOMPARE(pagina->Codigo->RejillaName(), consultas->RejillaA);
        QCOMPARE(pagina->Ejercicio->DataField(), QString("EJERCICIO"));
    }
    // Code and year on every page, four ranges on every page, two bank accounts.
    QCOMPARE(campos, 5 * 2 + 5 * 4 + 2);
}

void PruebaConsultasVentana::EmpresaLlenaCodigoYEjercicio() {
    ventana_->AbrePagina(1);
    Pagina* pagina = ventana_->PaginaNumero(1);
    // Both fields are cleared so that their values can only come from the choice, not from
    // startup.
    pagina->Codigo->clear();
    pagina->Ejercicio->clear();
    const bool visto = Consulta(pagina->Codigo, [](TFAdoRejilla& d) {
        QCOMPARE(d.windowTitle(),
                 QString::fromUtf8("Consulta del Archivo \"Empresas\" - Nº Registros: 1"));
        QVERIFY(d.B[0]->isVisible() && d.B[1]->isVisible());
        // Return on the grid chooses the current row, which is the only company here, since the
        // title shows one record.
        QTest::keyClick(d.Drejilla, Qt::Key_Return);
    });
    QVERIFY(visto);
    QCOMPARE(pagina->Codigo->text(), QString("1"));
    QCOMPARE(pagina->Ejercicio->text(), QString("2023"));
    QVERIFY(mensajes_.isEmpty());
}

void PruebaConsultasVentana::CentroYDiarioLlenanElCampoEntrado() {
    ventana_->AbrePagina(3);
    auto* pagina = qobject_cast<Pagina115*>(ventana_->PaginaNumero(3));
    QVERIFY(pagina);
    // The page's company must be selected before its lookups are used.
    QVERIFY(pagina->SeleccionaEmpresaPagina());
    QVERIFY(Consulta(pagina->HCentro115, [](TFAdoRejilla& d) {
        QCOMPARE(d.windowTitle(),
                 QString::fromUtf8("Consulta del Archivo \"CentrosTrabajo\" - Nº Registros: 2"));
        // Text typed into B[0] before Return decides the chosen row, and the expected code is 02
        // rather than the first centre.
        QTest::keyClicks(d.B[0], "deleg");
        QTest::keyClick(d.Drejilla, Qt::Key_Return);
    }));
    QCOMPARE(pagina->HCentro115->text(), QString("02"));
    // Only the field the lookup was opened from is filled; its partner DCentro115 stays empty.
    QVERIFY(pagina->DCentro115->text().isEmpty());

    QVERIFY(Consulta(pagina->DDiario115, [](TFAdoRejilla& d) {
        QCOMPARE(d.windowTitle(),
                 QString::fromUtf8("Consulta del Archivo \"Diarios\" - Nº Registros: 3"));
        QTest::keyClick(d.Drejilla, Qt::Key_Return);  // first by the index: COM
    }));
    QCOMPARE(pagina->DDiario115->text(), QString("COM"));
    // After choosing only in DDiario115, HDiario115 is expected to read ZZZZ.
    QCOMPARE(pagina->HDiario115->text(), QString("ZZZZ"));
    QVERIFY(mensajes_.isEmpty());
}

void PruebaConsultasVentana::BancoFiltradoLlenaLaCuenta() {
    ventana_->AbrePagina(5);
    auto* pagina = qobject_cast<Pagina303*>(ventana_->PaginaNumero(5));
    QVERIFY(pagina);
    QVERIFY(pagina->SeleccionaEmpresaPagina());
    QVERIFY(Consulta(pagina->SCBanco303, [](TFAdoRejilla& d) {
        // NDig 8: only 57200000 to 57299999.
        QCOMPARE(d.windowTitle(),
                 QString::fromUtf8("Consulta del Archivo \"PlanContable\" - Nº Registros: 2"));
        // The filter cannot be removed in this lookup, so only the two filtered accounts are
        // offered.
        QVERIFY(!d.QuitarFiltro->isEnabled());
        // Down moves to the second row, which is why the chosen account is 57200002.
        QTest::keyClick(d.Drejilla, Qt::Key_Down);
        QTest::keyClick(d.Drejilla, Qt::Key_Return);
    }));
    QCOMPARE(pagina->SCBanco303->text(), QString("57200002"));
    QVERIFY(mensajes_.isEmpty());
}

QTEST_MAIN(PruebaConsultasVentana)
#include "test_lookup_ventana.moc"
