// The dialog of the register of leased properties: Spanish captions, a wrong
// cell marked as it is typed, a table stored whole or not at all, and the
// account chosen in the lookup of the chart of accounts.
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/dialogo_inmuebles.h"
#include "db/conexion.h"
#include "db/demo.h"
#include "empresa/inmuebles.h"
#include "lookup/ado_rejilla.h"
#include "lookup/rejilla_datos.h"
#include "lookup/super_ado_rejilla.h"

class PruebaInmuebles : public QObject {
    Q_OBJECT
  private slots:
    void MarcaLoErroneoYGuardaTodoONada();
    void F5EligeLaCuentaEnElPlanContable();
};

namespace {

// Each call puts a new item in the cell, and the table then owns it; the tooltip checks below look
// at the cell right after such a call.
void Escribe(QTableWidget* t, int fila, int columna, const QString& texto) {
    t->setItem(fila, columna, new QTableWidgetItem(texto));
}

}  // namespace

void PruebaInmuebles::MarcaLoErroneoYGuardaTodoONada() {
    QTemporaryDir dir;
    DialogoInmuebles d(dir.path().toStdString(), 7, nullptr);
    QTableWidget* t = d.Tabla;
    QCOMPARE(t->horizontalHeaderItem(4)->text(), QStringLiteral("Referencia catastral"));
    QCOMPARE(t->rowCount(), 0);
    t->insertRow(0);
    // One row of 22 columns in the table's order: column 4 is the cadastral reference, wrong here
    // in its last letter (WY, while WX below is accepted), and column 5 is the road type.
    const QStringList fila = {"41000001", "inquilino", "",       "1",     "9872023VH5797S0001WY",
                              "CL",       "Mayor",     "NUM",    "12",    "",
                              "",         "",          "",       "",      "",
                              "",         "",          "Madrid", "28079", "28",
                              "28013",    "100"};
    for (int c = 0; c < fila.size(); ++c) Escribe(t, 0, c, fila[c]);
    QVERIFY(t->item(0, 4)->toolTip().contains(QStringLiteral("letras de control")));
    QVERIFY(t->item(0, 5)->toolTip().isEmpty());
    // One wrong cell makes Guarda refuse the whole table, so the register of company 7 is still
    // empty afterwards.
    QVERIFY(!d.Guarda());
    QVERIFY(modelos::InmueblesDe(dir.path().toStdString(), 7).empty());
    Escribe(t, 0, 4, QStringLiteral("9872023VH5797S0001WX"));
    QVERIFY(t->item(0, 4)->toolTip().isEmpty());
    // Once the cell is right, its tooltip is gone and the single row is stored; on failure the
    // dialog's status text is printed.
    QVERIFY2(d.Guarda(), qPrintable(d.Estado->text()));
    QCOMPARE(modelos::InmueblesDe(dir.path().toStdString(), 7).size(), std::size_t{1});
}

void PruebaInmuebles::F5EligeLaCuentaEnElPlanContable() {
    QTemporaryDir dir;
    const std::filesystem::path d = dir.path().toStdString();
    // The company base is a native file named for company 7 and year 2023, in the same directory
    // the dialog is given, with a chart of two accounts.
    auto base = modelos::db::Conexion::CreaNativa(d / "007-2023.MDB");
    modelos::db::CreaTablasEmpresa(*base);
    base->Ejecuta(
        "INSERT INTO PlanContable(Cuenta, Titulo) VALUES ('41000001', 'Arrendador uno'), "
        "('41000002', 'Arrendador dos')");
    DialogoInmuebles dialogo(d, 7, base);
    dialogo.Tabla->insertRow(0);
    dialogo.Tabla->setCurrentCell(0, 0);
    auto* rejilla = dialogo.findChild<TSuperADoRejilla*>(QStringLiteral("RejillaCuentas"));
    QVERIFY(rejilla);
    bool visto = false;
    // The handler runs when the lookup shows its grid: it expects both accounts, picks row 1 and
    // accepts, so F5 writes that account into the current cell (0, 0).
    QObject::connect(rejilla, &TSuperADoRejilla::DialogoMostrado, [&](TFAdoRejilla* g) {
        visto = true;
        QCOMPARE(g->Modelo()->rowCount(), 2);
        g->Drejilla->setCurrentIndex(g->Modelo()->index(1, 0));
        g->accept();
    });
    QTest::keyClick(&dialogo, Qt::Key_F5);
    QVERIFY(visto);
    QCOMPARE(dialogo.Tabla->item(0, 0)->text(), QStringLiteral("41000002"));
}

QObject* NuevaPruebaInmuebles() {
    return new PruebaInmuebles;
}

#include "test_inmuebles.moc"
