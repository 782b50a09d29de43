// The dialog of the register of leased properties: Spanish captions, a wrong
// cell marked as it is typed, and a table stored whole or not at all.
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/dialogo_inmuebles.h"
#include "empresa/inmuebles.h"

class PruebaInmuebles : public QObject {
    Q_OBJECT
  private slots:
    void MarcaLoErroneoYGuardaTodoONada();
};

namespace {

void Escribe(QTableWidget* t, int fila, int columna, const QString& texto) {
    t->setItem(fila, columna, new QTableWidgetItem(texto));
}

}  // namespace

void PruebaInmuebles::MarcaLoErroneoYGuardaTodoONada() {
    QTemporaryDir dir;
    DialogoInmuebles d(dir.path().toStdString(), 7, {"41000001"});
    QTableWidget* t = d.Tabla;
    QCOMPARE(t->horizontalHeaderItem(4)->text(), QStringLiteral("Referencia catastral"));
    QCOMPARE(t->rowCount(), 0);
    t->insertRow(0);
    const QStringList fila = {"41000001", "inquilino", "",       "1",     "9872023VH5797S0001WY",
                              "CL",       "Mayor",     "NUM",    "12",    "",
                              "",         "",          "",       "",      "",
                              "",         "",          "Madrid", "28079", "28",
                              "28013",    "100"};
    for (int c = 0; c < fila.size(); ++c) Escribe(t, 0, c, fila[c]);
    QVERIFY(t->item(0, 4)->toolTip().contains(QStringLiteral("letras de control")));
    QVERIFY(t->item(0, 5)->toolTip().isEmpty());
    QVERIFY(!d.Guarda());
    QVERIFY(modelos::InmueblesDe(dir.path().toStdString(), 7).empty());
    Escribe(t, 0, 4, QStringLiteral("9872023VH5797S0001WX"));
    QVERIFY(t->item(0, 4)->toolTip().isEmpty());
    QVERIFY2(d.Guarda(), qPrintable(d.Estado->text()));
    QCOMPARE(modelos::InmueblesDe(dir.path().toStdString(), 7).size(), std::size_t{1});
}

QObject* NuevaPruebaInmuebles() {
    return new PruebaInmuebles;
}

#include "test_inmuebles.moc"
