// The lookup edit, its binder and the grid dialog, driven as the user would.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "db/conexion.h"
#include "db/demo.h"
#include "empresa/empresa.h"
#include "lookup/ado_rejilla.h"
#include "lookup/dialogo_buscar.h"
#include "lookup/dialogo_filtro.h"
#include "lookup/rejilla_datos.h"
#include "lookup/super_ado_combo.h"
#include "lookup/super_ado_rejilla.h"
#include "ventana_comun/mensajes.h"

namespace db = modelos::db;
namespace fs = std::filesystem;
using modelos::ui::RespuestaMensaje;
using modelos::ui::TipoMensaje;

namespace {

// Runs `accion` on the next modal dialog that opens (the locate and filter dialogs).
void EnDialogo(std::function<void(QDialog*)> accion) {
    // A zero-delay timer queues the lambda, so it runs once the modal dialog's event loop is
    // spinning. EnDialogo must therefore be called before the blocking call that opens the dialog.
    // A failing QVERIFY returns only from this lambda.
    QTimer::singleShot(0, [accion] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        accion(d);
    });
}

// The texts of the rows the grid shows in one column of the table.
QStringList Columna(const TFAdoRejilla& d, const char* columna) {
    QStringList r;
    // ColumnaTabla maps the table's field name to the model column, so callers can name fields
    // instead of positions.
    const int c = d.Modelo()->ColumnaTabla(columna);
    for (int f = 0; f < d.Modelo()->rowCount(); ++f) r << d.Modelo()->Texto(f, c);
    return r;
}

QString Actual(const TFAdoRejilla& d, const char* columna) {
    // When the grid has no current row the row is -1, and an empty QString is returned.
    const int fila = d.Drejilla->currentIndex().row();
    return fila < 0 ? QString() : d.Modelo()->Texto(fila, d.Modelo()->ColumnaTabla(columna));
}

}  // namespace

// The Qt Test runner calls initTestCase once, then init and cleanup around each test slot. Each
// _data slot supplies the rows of the slot with the same name.
class PruebaLookup : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void TeclasAdmitidas_data();
    void TeclasAdmitidas();
    void TeclasEscritas();
    void Comodin_data();
    void Comodin();
    void ComodinAlSalir();
    void F5NoExpandeComodin();
    void CeroRight_data();
    void CeroRight();
    void CentroLlenaElEditEntrado();
    void EscapeNoCambiaNada();
    void BancosFiltradosYTitulo();
    void BusquedaRapidaDosCampos();
    void BusquedaRapidaUnCampoYSinIndice();
    void FijarYLiberarTerceraColumna();
    void F7RechazadoConColumnaFija();
    void ComillaEnCadaBusqueda();
    void BorrarSoloDondeSePuedeEscribir();
    void BorrarEnAccessEsSoloLectura();
    void ModificarYGrabar();

  private:
    TSuperAdoCombo* NuevoEdit(int longitud, bool numeric);
    void Sal(QWidget* edit);
    // Opens the binder's lookup, runs `accion` inside it, returns MuestraRejilla's result.
    int Consulta(TSuperADoRejilla& rejilla, std::function<void(TFAdoRejilla&)> accion);

    // Both stores live here for the whole run, and QTemporaryDir deletes them when it is
    // destroyed.
    QTemporaryDir dir_;
    // These connections are shared by every test, so a row one test writes is seen by later ones;
    // ModificarYGrabar puts its changed row back for this reason.
    std::shared_ptr<db::Conexion> maestro_, empresa_;
    // A fresh window is built in init and deleted in cleanup, taking every edit created on it with
    // it.
    QWidget* ventana_ = nullptr;
    // Leaving an edit means moving the focus to this field.
    QLineEdit* otro_ = nullptr;
    // These are the texts sent to the replaced message function; init clears them.
    QStringList mensajes_;
    // This answer is returned for every message, which lets tests refuse a confirmation. init
    // resets it to true.
    bool confirmar_ = true;
};

// The company rows are inserted out of order, so the grid's index order (1, 1, 2, 12, 20, numeric
// rather than text order) is something the code produces rather than the insert order.
void PruebaLookup::initTestCase() {
    QVERIFY(dir_.isValid());
    const fs::path d = dir_.path().toStdString();
    maestro_ = db::Conexion::CreaNativa(d / "MAESTROS.MDB");
    db::CreaTablasMaestro(*maestro_);
    maestro_->Ejecuta(
        "INSERT INTO Empresas(Codigo, Ejercicio, Nombre) VALUES (20, 2021, 'Veinte'), "
        "(1, 2023, 'Uno nueva'), (12, 2023, 'Doce'), (2, 2023, 'Dos'), (1, 2022, 'Uno vieja')");
    empresa_ = db::Conexion::CreaNativa(d / "001-2023.MDB");
    db::CreaTablasEmpresa(*empresa_);
    // The doubled quote stores L'Hospitalet, the row the quote searches look for.
    empresa_->Ejecuta(
        "INSERT INTO CentrosTrabajo VALUES ('01', 'Central València'), "
        "('02', 'Delegación Alacant'), ('03', 'L''Hospitalet')");
    // Three bank accounts fall inside 57200000..57299999. 57000000 and 57300000 lie just outside
    // the range, and 43000001 is in another group.
    empresa_->Ejecuta(
        "INSERT INTO PlanContable(Cuenta, Titulo, NCC) VALUES ('43000001', 'Cliente', NULL), "
        "('57200001', 'Banco uno', '2100'), ('57000000', 'Caja', NULL), "
        "('57200002', 'Banco dos', '3058'), ('57299999', 'Banco tres', '0049'), "
        "('57300000', 'Otra', NULL)");
    // No dialog is ever shown: each message is recorded and answered with confirmar_.
    modelos::ui::SustituyeMensajes([this](TipoMensaje, const QString&, const QString& texto) {
        mensajes_ << texto;
        return RespuestaMensaje{confirmar_, std::nullopt};
    });
}

void PruebaLookup::init() {
    mensajes_.clear();
    confirmar_ = true;
    ventana_ = new QWidget;
    auto* capa = new QVBoxLayout(ventana_);
    otro_ = new QLineEdit(ventana_);
    capa->addWidget(otro_);
    ventana_->show();
    ventana_->activateWindow();
    // Focus changes in the tests only take effect in the active window, so init fails if the
    // window never activates.
    QVERIFY(QTest::qWaitForWindowActive(ventana_));
}

void PruebaLookup::cleanup() {
    delete ventana_;
    ventana_ = nullptr;
}

TSuperAdoCombo* PruebaLookup::NuevoEdit(int longitud, bool numeric) {
    auto* e = new TSuperAdoCombo(ventana_);
    ventana_->layout()->addWidget(e);
    // A length of 0 or less leaves the edit's default maximum length, which ExpandeComodin and the
    // zero padding then treat as no limit.
    if (longitud > 0) e->setMaxLength(longitud);
    e->setNumeric(numeric);
    e->show();
    return e;
}

// The focus goes into the edit and leaves it for another field.
void PruebaLookup::Sal(QWidget* edit) {
    edit->setFocus();
    // processEvents delivers the focus-in and focus-out events before the check, so the edit's
    // exit handling runs here.
    QApplication::processEvents();
    QVERIFY(edit->hasFocus());
    otro_->setFocus();
    QApplication::processEvents();
}

// DialogoMostrado fires while the dialog is shown, so accion works on the live dialog. Rejecting
// it afterwards lets MuestraRejilla return. The tests expect 1 after a row is chosen with Enter
// and 2 after Escape.
int PruebaLookup::Consulta(TSuperADoRejilla& rejilla, std::function<void(TFAdoRejilla&)> accion) {
    bool visto = false;
    auto c = connect(&rejilla, &TSuperADoRejilla::DialogoMostrado, this, [&](TFAdoRejilla* d) {
        visto = true;
        accion(*d);
        if (d->isVisible()) d->reject();
    });
    const int r = rejilla.MuestraRejilla(ventana_);
    // The lambda captures locals by reference, so it is disconnected before they go out of scope.
    // Otherwise a later MuestraRejilla on the same binder would run it again.
    disconnect(c);
    // This only warns; the tests that need the dialog check their own flag.
    if (!visto) qWarning("the lookup dialog was not shown");
    return r;
}

// ---- Key filtering and wildcard ----

void PruebaLookup::TeclasAdmitidas_data() {
    QTest::addColumn<QChar>("tecla");
    QTest::addColumn<bool>("numeric");
    // comodin means the wildcard is enabled; hayComodin means the text already holds an asterisk.
    QTest::addColumn<bool>("comodin");
    QTest::addColumn<bool>("hayComodin");
    QTest::addColumn<bool>("admitida");
    QTest::newRow("digito numerico") << QChar('7') << true << false << false << true;
    QTest::newRow("letra numerico") << QChar('a') << true << false << false << false;
    QTest::newRow("blanco numerico") << QChar(' ') << true << false << false << false;
    QTest::newRow("guion numerico") << QChar('-') << true << false << false << false;
    QTest::newRow("asterisco numerico sin comodin")
        << QChar('*') << true << false << false << false;
    // With the wildcard enabled, only the first asterisk passes in a numeric edit.
    QTest::newRow("primer asterisco") << QChar('*') << true << true << false << true;
    QTest::newRow("segundo asterisco") << QChar('*') << true << true << true << false;
    QTest::newRow("letra con comodin") << QChar('x') << true << true << false << false;
    // Backspace, tab, return and escape pass in every combination.
    QTest::newRow("retroceso") << QChar('\b') << true << false << false << true;
    QTest::newRow("tabulador") << QChar('\t') << true << true << true << true;
    QTest::newRow("intro") << QChar('\r') << true << false << false << true;
    QTest::newRow("escape") << QChar(27) << true << false << false << true;
    QTest::newRow("letra no numerico") << QChar('a') << false << false << false << true;
    // A non-numeric edit accepts a second asterisk too.
    QTest::newRow("asterisco no numerico") << QChar('*') << false << true << true << true;
}

void PruebaLookup::TeclasAdmitidas() {
    QFETCH(QChar, tecla);
    QFETCH(bool, numeric);
    QFETCH(bool, comodin);
    QFETCH(bool, hayComodin);
    QFETCH(bool, admitida);
    QCOMPARE(TSuperAdoCombo::TeclaAdmitida(tecla, numeric, comodin, hayComodin), admitida);
}

void PruebaLookup::TeclasEscritas() {
    auto* numerico = NuevoEdit(10, true);
    // Letters, the blank, the hyphen and the asterisk are dropped as they are typed, which leaves
    // "123".
    QTest::keyClicks(numerico, "a1 -2*b3");
    QCOMPARE(numerico->text(), QString("123"));

    auto* comodin = NuevoEdit(10, true);
    comodin->setUseWildCard(true);
    // The second asterisk and the letter are rejected, so "4*3" remains.
    QTest::keyClicks(comodin, "4*3*x");
    QCOMPARE(comodin->text(), QString("4*3"));

    auto* libre = NuevoEdit(4, false);
    libre->setMayusculas(true);
    // The typed letters come out in capitals, and the hyphen passes in a non-numeric edit.
    QTest::keyClicks(libre, "ab-1");
    QCOMPARE(libre->text(), QString("AB-1"));

    // Pasted text is not filtered by keys; the exit check sends the user back
    // for a letter and lets "-" pass.
    numerico->setText("-12");
    Sal(numerico);
    QVERIFY(otro_->hasFocus());
    numerico->setText("1a");
    Sal(numerico);
    // QTRY_VERIFY waits, since the focus may return to the edit through later events.
    QTRY_VERIFY(numerico->hasFocus());
}

void PruebaLookup::Comodin_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("longitud");
    QTest::addColumn<QString>("resultado");
    // The first asterisk becomes enough zeros to fill the length. "43*1" has 3 other characters,
    // so 10 - 3 = 7 zeros give "4300000001".
    QTest::newRow("en medio") << "43*1" << 10 << "4300000001";
    QTest::newRow("al final") << "572*" << 10 << "5720000000";
    // At most ten zeros are added, even when the length allows more.
    QTest::newRow("diez ceros como maximo") << "*" << 15 << "0000000000";
    QTest::newRow("texto de la longitud") << "12*4" << 4 << "1204";
    // When the other characters already fill the length, the asterisk is simply removed.
    QTest::newRow("texto mas largo") << "123*4" << 4 << "1234";
    // Only the first asterisk expands: "1*2*" has 3 other characters, so 7 zeros are inserted and
    // the last asterisk stays.
    QTest::newRow("solo el primero") << "1*2*" << 10 << "100000002*";
    // A length of 0 adds no zeros and just drops the asterisk.
    QTest::newRow("sin limite") << "43*1" << 0 << "431";
    QTest::newRow("sin asterisco") << "431" << 10 << "431";
}

void PruebaLookup::Comodin() {
    QFETCH(QString, texto);
    QFETCH(int, longitud);
    QFETCH(QString, resultado);
    QCOMPARE(TSuperAdoCombo::ExpandeComodin(texto, longitud), resultado);
}

void PruebaLookup::ComodinAlSalir() {
    auto* e = NuevoEdit(10, true);
    e->setUseWildCard(true);
    QString visto;
    connect(e, &TSuperAdoCombo::Sale, this, [&] { visto = e->text(); });
    e->setFocus();
    QTest::keyClicks(e, "43*1");
    // The modified flag is cleared first, so the later check shows that the expansion on exit sets
    // it.
    e->setModified(false);
    Sal(e);
    QCOMPARE(e->text(), QString("4300000001"));
    QVERIFY(e->isModified());
    QCOMPARE(visto, QString("4300000001"));  // the exit handler sees the expanded text
}

void PruebaLookup::F5NoExpandeComodin() {
    TSuperADoRejilla rejilla;
    rejilla.setTabla(empresa_, "CentrosTrabajo", "Nombres");
    auto* e = NuevoEdit(10, true);
    e->setUseWildCard(true);
    e->setRejillaName(&rejilla);
    e->setFocus();
    QTest::keyClicks(e, "43*");
    bool abierta = false;
    connect(&rejilla, &TSuperADoRejilla::DialogoMostrado, this, [&](TFAdoRejilla* d) {
        abierta = true;
        // F5 opens the lookup without expanding the wildcard, and the text is also unchanged after
        // the dialog closes.
        QCOMPARE(e->text(), QString("43*"));
        d->reject();
    });
    QTest::keyClick(e, Qt::Key_F5);
    QVERIFY(abierta);
    QCOMPARE(e->text(), QString("43*"));
}

void PruebaLookup::CeroRight_data() {
    QTest::addColumn<int>("longitud");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<bool>("modificado");
    // On exit the text is padded on the right with zeros up to the length. "12" at length 4 gains
    // two zeros and is marked modified.
    QTest::newRow("corto") << 4 << "12"
                           << "1200" << true;
    // Empty text is not padded, and neither is text that already fills the length; both stay
    // unmodified.
    QTest::newRow("vacio") << 4 << ""
                           << "" << false;
    QTest::newRow("completo") << 4 << "1234"
                              << "1234" << false;
    // Padding stops at ten zeros, so "1" at length 15 becomes eleven characters.
    QTest::newRow("diez ceros como maximo") << 15 << "1"
                                            << "10000000000" << true;
    QTest::newRow("sin limite") << 0 << "12"
                                << "12" << false;
}

void PruebaLookup::CeroRight() {
    QFETCH(int, longitud);
    QFETCH(QString, texto);
    QFETCH(QString, resultado);
    QFETCH(bool, modificado);
    auto* e = NuevoEdit(longitud, true);
    e->setCeroRight(true);
    e->setText(texto);
    Sal(e);
    QCOMPARE(e->text(), resultado);
    QCOMPARE(e->isModified(), modificado);
}

// ---- Binder and dialog ----

void PruebaLookup::CentroLlenaElEditEntrado() {
    // One binder serves two edits. Its table and target edit are set only by the Entra handler, so
    // the value goes to whichever edit was entered last. With DevuelveValor set, the chosen row's
    // value is expected in that edit.
    TSuperADoRejilla rejilla;
    rejilla.DevuelveValor = true;
    auto* desde = NuevoEdit(4, false);
    auto* hasta = NuevoEdit(4, false);
    for (auto* e : {desde, hasta}) {
        e->setDataField("CENTRO");
        e->setRejillaName(&rejilla);
        // What the window does on entering a centre edit.
        connect(e, &TSuperAdoCombo::Entra, this, [this, &rejilla, e] {
            rejilla.setTabla(empresa_, "CentrosTrabajo", "Nombres");
            rejilla.setControl1(e);
        });
    }
    int salidas = 0;
    connect(hasta, &TSuperAdoCombo::Sale, this, [&] { ++salidas; });
    QList<long long> elegidas;
    connect(&rejilla, &TSuperADoRejilla::OnSelected, this, [&](long long m) { elegidas << m; });

    bool visto = false;
    connect(&rejilla, &TSuperADoRejilla::DialogoMostrado, this, [&](TFAdoRejilla* d) {
        visto = true;
        QCOMPARE(d->windowTitle(),
                 QString::fromUtf8("Consulta del Archivo \"CentrosTrabajo\" - Nº Registros: 3"));
        QCOMPARE(Columna(*d, "NOMBRE"),
                 QStringList({"Central València", "Delegación Alacant", "L'Hospitalet"}));
        // Typing the start of a name in the first quick-search box moves the current row to the
        // first match, here code 02.
        QTest::keyClicks(d->B[0], "dele");
        QCOMPARE(Actual(*d, "CENTRO"), QString("02"));
        d->Drejilla->setFocus();
        QTest::keyClick(d->Drejilla, Qt::Key_Return);
    });
    // The Entra handler is the only code that sets the table, so this trigger must run it for
    // hasta before the dialog opens.
    hasta->Boton()->trigger();
    QVERIFY(visto);
    QCOMPARE(hasta->text(), QString("02"));
    QVERIFY(hasta->isModified());
    QVERIFY(desde->text().isEmpty());
    // OnSelected is emitted once per accepted choice.
    QCOMPARE(elegidas.size(), 1);
    QCOMPARE(ventana_->focusWidget(), hasta);  // the focus stays in the edit
    QCOMPARE(salidas, 0);  // the edit's own exit runs only when the user leaves it
}

// Moving the row and then pressing Escape returns 2, does not touch the edit text or its modified
// flag, and emits no selection.
void PruebaLookup::EscapeNoCambiaNada() {
    TSuperADoRejilla rejilla;
    rejilla.DevuelveValor = true;
    rejilla.setTabla(empresa_, "CentrosTrabajo", "Nombres");
    auto* e = NuevoEdit(4, false);
    e->setDataField("CENTRO");
    e->setText("XX");
    e->setModified(false);
    rejilla.setControl1(e);
    int elegidas = 0;
    connect(&rejilla, &TSuperADoRejilla::OnSelected, this, [&] { ++elegidas; });
    const int r = Consulta(rejilla, [](TFAdoRejilla& d) {
        d.Drejilla->setFocus();
        QTest::keyClick(d.Drejilla, Qt::Key_Down);
        QTest::keyClick(d.Drejilla, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    });
    QCOMPARE(r, 2);
    QCOMPARE(e->text(), QString("XX"));
    QVERIFY(!e->isModified());
    QCOMPARE(elegidas, 0);
}

void PruebaLookup::BancosFiltradosYTitulo() {
    TSuperADoRejilla rejilla;
    rejilla.DevuelveValor = true;
    // The binder's own string filter keeps the three 572 accounts. The title counts the filtered
    // rows, and QuitarFiltro stays disabled for this filter.
    rejilla.TipoFiltro = TTipoFiltro::NativoCadena;
    rejilla.FiltroCadena = modelos::FiltroCuentasBanco(8);
    rejilla.setTabla(empresa_, "PlanContable", "Cuenta");
    auto* banco = NuevoEdit(10, true);
    banco->setDataField("CUENTA");
    rejilla.setControl1(banco);
    const int r = Consulta(rejilla, [](TFAdoRejilla& d) {
        QCOMPARE(Columna(d, "Cuenta"), QStringList({"57200001", "57200002", "57299999"}));
        QCOMPARE(d.windowTitle(),
                 QString::fromUtf8("Consulta del Archivo \"PlanContable\" - Nº Registros: 3"));
        QVERIFY(!d.QuitarFiltro->isEnabled());
        QTest::keyClick(d.Drejilla, Qt::Key_Down);
        // Enter on the second row returns 1 and writes its account into the edit.
        QTest::keyClick(d.Drejilla, Qt::Key_Enter);
    });
    QCOMPARE(r, 1);
    QCOMPARE(banco->text(), QString("57200002"));
}

void PruebaLookup::BusquedaRapidaDosCampos() {
    TSuperADoRejilla rejilla;
    // An index on two fields shows one labelled quick-search box per field and hides the other two
    // boxes.
    rejilla.setTabla(maestro_, "Empresas", "Codigo y Ejercicio");
    Consulta(rejilla, [](TFAdoRejilla& d) {
        QCOMPARE(Columna(d, "Codigo"), QStringList({"1", "1", "2", "12", "20"}));
        QVERIFY(d.Eti[0]->isVisible() && d.B[0]->isVisible());
        QVERIFY(d.Eti[1]->isVisible() && d.B[1]->isVisible());
        QVERIFY(!d.B[2]->isVisible() && !d.B[3]->isVisible());
        QCOMPARE(d.Eti[0]->text(), QString::fromUtf8("Código: "));
        QCOMPARE(d.Eti[1]->text(), QString("Ejercicio: "));
        QTest::keyClicks(d.B[0], "2");
        QCOMPARE(Actual(d, "Nombre"), QString("Dos"));
        // The boxes match the start of each field. Code "2" with year "2021" first finds code 20,
        // year 2021, because code 2 only has 2023.
        QTest::keyClicks(d.B[1], "2021");
        QCOMPARE(Actual(d, "Nombre"), QString("Veinte"));
        d.B[0]->setText("1");
        d.B[1]->setText("2023");
        QCOMPARE(Actual(d, "Nombre"), QString("Uno nueva"));
        // No match: the current row stays.
        d.B[0]->setText("9");
        QCOMPARE(Actual(d, "Nombre"), QString("Uno nueva"));
    });
}

void PruebaLookup::BusquedaRapidaUnCampoYSinIndice() {
    TSuperADoRejilla rejilla;
    rejilla.setTabla(empresa_, "CentrosTrabajo", "Nombres");
    Consulta(rejilla, [](TFAdoRejilla& d) {
        QVERIFY(d.B[0]->isVisible());
        QVERIFY(!d.B[1]->isVisible());
        QTest::keyClicks(d.B[0], "DELEGACIÓN");  // without regard to case, accents included
        QCOMPARE(Actual(d, "CENTRO"), QString("02"));
    });
    // Without an index name no quick-search box is shown.
    rejilla.setTabla(empresa_, "CentrosTrabajo");
    Consulta(rejilla, [](TFAdoRejilla& d) {
        for (auto* b : d.B) QVERIFY(!b->isVisible());
    });
}

void PruebaLookup::FijarYLiberarTerceraColumna() {
    TSuperADoRejilla rejilla;
    rejilla.setTabla(empresa_, "PlanContable", "Cuenta");
    Consulta(rejilla, [](TFAdoRejilla& d) {
        auto* m = d.Drejilla->model();
        // The header shows the column's caption while its tooltip keeps the field name.
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("Cuenta corriente"));
        QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("NCC"));
        d.Drejilla->setCurrentIndex(m->index(1, 2));
        // Fixing the current cell's column (NCC) moves it to the front. Fixing again releases it
        // and restores the table's order.
        d.FijarColumnaClick();
        QVERIFY(d.ColumnaFijada());
        QVERIFY(d.Drejilla->PrimeraFijada());
        QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("NCC"));
        QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Cuenta"));
        QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Titulo"));
        d.FijarColumnaClick();
        QVERIFY(!d.ColumnaFijada());
        QVERIFY(!d.Drejilla->PrimeraFijada());
        QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Cuenta"));
        QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Titulo"));
        QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("NCC"));
    });
}

// F7 adds a row only with PermisoAnadir, and is refused with a message while a column is fixed.
void PruebaLookup::F7RechazadoConColumnaFija() {
    TSuperADoRejilla rejilla;
    rejilla.setTabla(empresa_, "CentrosTrabajo", "Nombres");
    // Without the add permission (every table of the program) F7 does nothing.
    Consulta(rejilla, [](TFAdoRejilla& d) {
        QVERIFY(!d.NavNuevo->isVisible());
        QTest::keyClick(d.Drejilla, Qt::Key_F7);
        QVERIFY(d.Consultando());
        QCOMPARE(d.Modelo()->rowCount(), 3);
    });
    QVERIFY(mensajes_.isEmpty());

    rejilla.setPermisosTabla(PermisoAnadir);
    Consulta(rejilla, [this](TFAdoRejilla& d) {
        QVERIFY(d.NavNuevo->isVisible());
        d.FijarColumnaClick();
        QTest::keyClick(d.Drejilla, Qt::Key_F7);
        QCOMPARE(mensajes_,
                 QStringList(QString::fromUtf8(
                     "Debe liberar la columna fijada antes de añadir un nuevo registro")));
        QVERIFY(d.Consultando());
        QCOMPARE(d.Modelo()->rowCount(), 3);
        // Freed, F7 starts a new row; Escape drops it and the dialog stays open.
        d.FijarColumnaClick();
        QTest::keyClick(d.Drejilla, Qt::Key_F7);
        QVERIFY(!d.Consultando());
        QVERIFY(!d.Aceptar->isEnabled());
        QCOMPARE(d.Modelo()->rowCount(), 4);
        QTest::keyClick(d.Drejilla, Qt::Key_Escape);
        QVERIFY(d.Consultando());
        QVERIFY(d.isVisible());
        QCOMPARE(d.Modelo()->rowCount(), 3);
    });
    QCOMPARE(empresa_->CuentaFilas("CentrosTrabajo"), 3);
}

// A quote (and SQL-looking text) typed into the quick search, the locate
// dialog and the filter dialog is only ever a value to compare with.
void PruebaLookup::ComillaEnCadaBusqueda() {
    TSuperADoRejilla rejilla;
    rejilla.setTabla(empresa_, "CentrosTrabajo", "Nombres");
    Consulta(rejilla, [this](TFAdoRejilla& d) {
        // The quoted text matches L'Hospitalet. The text after it matches nothing, so the row
        // stays at 03.
        QTest::keyClicks(d.B[0], "l'h");
        QCOMPARE(Actual(d, "CENTRO"), QString("03"));
        d.B[0]->setText("x' OR '1'='1");
        QCOMPARE(Actual(d, "CENTRO"), QString("03"));

        // Locate: the column of the grid's selected cell, start of the field.
        d.Drejilla->setCurrentIndex(d.Modelo()->index(0, 1));
        EnDialogo([](QDialog* q) {
            auto* b = qobject_cast<DialogoBuscar*>(q);
            QVERIFY(b);
            QCOMPARE(b->windowTitle(), QString("Buscar datos"));
            QVERIFY(b->Comienza->isChecked());
            b->Dato->setText("'; DROP TABLE CentrosTrabajo; --");
            b->Primero->click();
            QVERIFY(b->isVisible());  // "No se encuentra", the dialog stays
            b->Dato->setText("l'HOS");
            b->Primero->click();
        });
        // The first search finds nothing and records "No se encuentra". The second finds 03.
        // Continuing from 03 finds no later match.
        d.BusquedaClick();
        QCOMPARE(mensajes_, QStringList("No se encuentra"));
        QCOMPARE(Actual(d, "CENTRO"), QString("03"));
        mensajes_.clear();
        d.ContinuarClick();
        QCOMPARE(mensajes_, QStringList(QString::fromUtf8("Fin de la Búsqueda")));

        // Filter: the field NOMBRE containing a quote.
        EnDialogo([](QDialog* q) {
            auto* f = qobject_cast<DialogoFiltro*>(q);
            QVERIFY(f);
            QCOMPARE(f->windowTitle(), QString::fromUtf8("Selección de registros"));
            // Confirming with no field chosen records a message and keeps the dialog open.
            f->Confirmar->click();  // nothing chosen yet
            QVERIFY(f->isVisible());
            auto items = f->Campos->findItems("Nombre", Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            f->Campos->setCurrentItem(items[0]);
            f->Contiene->setChecked(true);
            QTest::keyClicks(f->Valor, "'");
            f->Confirmar->click();
        });
        mensajes_.clear();
        d.FiltroClick();
        QCOMPARE(mensajes_, QStringList("No ha seleccionado condiciones"));
        // A "contains a quote" condition on NOMBRE leaves only 03, and the title switches to the
        // filtered form until QuitarFiltro restores the count.
        QCOMPARE(Columna(d, "CENTRO"), QStringList("03"));
        QCOMPARE(d.windowTitle(),
                 QString::fromUtf8("Consulta del Archivo \"CentrosTrabajo\" - *** Filtrado ***"));
        QVERIFY(d.QuitarFiltro->isEnabled());
        d.QuitarFiltroClick();
        QCOMPARE(d.Modelo()->rowCount(), 3);
        QVERIFY(!d.QuitarFiltro->isEnabled());
        QCOMPARE(d.windowTitle(),
                 QString::fromUtf8("Consulta del Archivo \"CentrosTrabajo\" - Nº Registros: 3"));
    });
    // The store still holds all three rows after every search.
    QCOMPARE(empresa_->CuentaFilas("CentrosTrabajo"), 3);
}

void PruebaLookup::BorrarSoloDondeSePuedeEscribir() {
    empresa_->Ejecuta("INSERT INTO Diarios VALUES ('VEN', 'Ventas'), ('COM', 'Compras')");
    TSuperADoRejilla rejilla;
    rejilla.setTabla(empresa_, "Diarios", "Diarios");
    Consulta(rejilla, [this](TFAdoRejilla& d) {
        // The Diarios index puts COM before VEN.
        QCOMPARE(Actual(d, "DIARIO"), QString("COM"));
        QVERIFY(!d.Borrar->isEnabled());
        QTest::keyClick(d.Drejilla, Qt::Key_F3);  // no delete permission yet
        QCOMPARE(d.Modelo()->rowCount(), 2);
        // Borrar is disabled, and F3 does nothing, until Ctrl+F5 enables deleting.
        QTest::keyClick(d.Drejilla, Qt::Key_F5, Qt::ControlModifier);
        QVERIFY(d.Borrar->isEnabled());
        confirmar_ = false;
        // Answering no to the confirmation keeps the row; answering yes deletes it. Each F3 asks
        // once, which gives the two messages checked below.
        QTest::keyClick(d.Drejilla, Qt::Key_F3);
        QCOMPARE(d.Modelo()->rowCount(), 2);
        confirmar_ = true;
        QTest::keyClick(d.Drejilla, Qt::Key_F3);
        QCOMPARE(Columna(d, "DIARIO"), QStringList("VEN"));
        QCOMPARE(d.windowTitle(),
                 QString::fromUtf8("Consulta del Archivo \"Diarios\" - Nº Registros: 1"));
    });
    QCOMPARE(mensajes_, QStringList(QString::fromUtf8("¿Confirmar el borrado de este registro?"))
                            << QString::fromUtf8("¿Confirmar el borrado de este registro?"));
    QCOMPARE(empresa_->CuentaFilas("Diarios"), 1);
}

void PruebaLookup::BorrarEnAccessEsSoloLectura() {
    const fs::path origen = fs::path(MODELOS_FIXTURES) / "sample" / "MAESTROS.MDB";
    // Without the sample fixtures the test is skipped.
    if (!fs::exists(origen)) QSKIP("No están las bases de prueba");
    QTemporaryDir copia;
    const fs::path mdb = fs::path(copia.path().toStdString()) / "MAESTROS.MDB";
    fs::copy_file(origen, mdb);
    // The copy gets owner write permission, so the refusal below comes from the data layer and not
    // from the file.
    fs::permissions(mdb, fs::perms::owner_write, fs::perm_options::add);
    auto access = db::Conexion::Abre(mdb);
    QVERIFY(access->EsAccess());
    const long long antes = access->CuentaFilas("Empresas");
    TSuperADoRejilla rejilla;
    rejilla.setTabla(access, "Empresas", "Codigo y Ejercicio");
    Consulta(rejilla, [this](TFAdoRejilla& d) {
        QTest::keyClick(d.Drejilla, Qt::Key_F5, Qt::ControlModifier);
        QTest::keyClick(d.Drejilla, Qt::Key_F3);
        // Deleting from an Access store is refused with a message, and the dialog stays open with
        // the same row count.
        QCOMPARE(mensajes_, QStringList("Los datos son de solo lectura."));
        QVERIFY(d.isVisible());
    });
    QCOMPARE(access->CuentaFilas("Empresas"), antes);

    // Posting a change fails with the layer's message; the row stays being
    // edited until Escape drops the change.
    mensajes_.clear();
    rejilla.setPermisosTabla(PermisoModificar);
    // The fourth value is the tag; only Nombre, with tag 1, may be modified.
    rejilla.setCampos({{"Codigo", {}, 0, 0}, {"Nombre", {}, 0, 1}});
    Consulta(rejilla, [this](TFAdoRejilla& d) {
        d.Drejilla->setCurrentIndex(d.Modelo()->index(0, 1));
        const QString nombre = Actual(d, "Nombre");
        d.ModificarClick();
        auto* editor =
            qobject_cast<QLineEdit*>(d.Drejilla->indexWidget(d.Drejilla->currentIndex()));
        QVERIFY(editor);
        QTest::keyClicks(editor, "x");
        // Posting the change fails with the layer's message, and the grid keeps editing until
        // Escape restores the old name.
        QTest::keyClick(d.Drejilla, Qt::Key_Return);
        QCOMPARE(mensajes_.size(), 1);
        QVERIFY(mensajes_[0].contains("solo lectura"));
        QVERIFY(!d.Consultando());
        QTest::keyClick(d.Drejilla, Qt::Key_Escape);
        QVERIFY(d.Consultando());
        QVERIFY(d.isVisible());
        QCOMPARE(Actual(d, "Nombre"), nombre);
    });
}

// Modifying needs the table's permission and a field whose tag is not 0; Enter
// posts the row to the store, and the grid returns to browsing.
void PruebaLookup::ModificarYGrabar() {
    // Column 0 has tag 0, so Modificar stays disabled there; column 1 enables it.
    TSuperADoRejilla rejilla;
    rejilla.setTabla(empresa_, "CentrosTrabajo", "Nombres");
    rejilla.setPermisosTabla(PermisoModificar);
    rejilla.setCampos({{"CENTRO", "Centro", 0, 0}, {"NOMBRE", "Nombre", 0, 1}});
    Consulta(rejilla, [](TFAdoRejilla& d) {
        QCOMPARE(d.Modelo()->headerData(1, Qt::Horizontal).toString(), QString("Nombre"));
        d.Drejilla->setCurrentIndex(d.Modelo()->index(0, 0));
        QVERIFY(!d.Modificar->isEnabled());
        d.Drejilla->setCurrentIndex(d.Modelo()->index(0, 1));
        QVERIFY(d.Modificar->isEnabled());
        d.ModificarClick();
        QVERIFY(!d.Consultando());
        // While editing, Aceptar and the navigator are disabled, and Enter posts the change and
        // re-enables them.
        QVERIFY(!d.Aceptar->isEnabled() && !d.Navegador->isEnabled());
        auto* editor =
            qobject_cast<QLineEdit*>(d.Drejilla->indexWidget(d.Drejilla->currentIndex()));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "central nueva");
        QTest::keyClick(d.Drejilla, Qt::Key_Return);
        QVERIFY(d.Consultando());
        QVERIFY(d.Aceptar->isEnabled() && d.Navegador->isEnabled());
        // The typed lowercase text is stored in capitals.
        QCOMPARE(Actual(d, "NOMBRE"), QString("CENTRAL NUEVA"));
    });
    auto q = empresa_->Selecciona("SELECT NOMBRE FROM CentrosTrabajo WHERE CENTRO = '01'");
    QVERIFY(q.Siguiente());
    QCOMPARE(QString::fromStdString(q.Texto(0)), QString("CENTRAL NUEVA"));
    // The original name is restored so that later tests reading centre 01 see the fixture value.
    empresa_->Ejecuta("UPDATE CentrosTrabajo SET NOMBRE = 'Central València' WHERE CENTRO = '01'");
}

// QTEST_MAIN builds the QApplication and runs the slots. The moc include is needed because this
// Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(PruebaLookup)
#include "test_lookup.moc"
