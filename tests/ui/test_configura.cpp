// The dialog "Configuración": adding, refusing, removing and saving accounts.
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "apoyo.h"
#include "app/configura340.h"
#include "models/340/cuentas_contado.h"

using pruebas::Mensajes;

namespace {

// Account texts in the list's row order.
QStringList Lista(const FConfigura& dialogo) {
    QStringList cuentas;
    for (int i = 0; i < dialogo.LCuentas->count(); ++i)
        cuentas << dialogo.LCuentas->item(i)->text();
    return cuentas;
}

void Escribe(const QString& ruta, const QByteArray& texto) {
    QFile f(ruta);
    // A failed QVERIFY only leaves this helper, so the calling test goes on with an unwritten
    // file.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

}  // namespace

class PruebaConfigura : public QObject {
    Q_OBJECT
  private slots:
    void AnadeYRechaza_data();
    void AnadeYRechaza();
    void EliminaTrasConfirmar();
    void GuardaRenumerandoYConservaOtrasSecciones();
    void GuardarCanceladoNoEscribe();
    void ListaVaciaNoDejaSeccion();
};

// Each row starts from an ini file holding 4300001. It gives the answer typed in the input box,
// the one message expected (empty means none) and the list afterwards. Blanks are trimmed before
// the length is checked, so six characters fit but 4300 followed by two blanks does not.
void PruebaConfigura::AnadeYRechaza_data() {
    QTest::addColumn<std::optional<QString>>("entrada");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QStringList>("lista");
    const QStringList inicial{"4300001"};
    QTest::newRow("seis caracteres")
        << std::optional<QString>("430001") << QString() << QStringList{"4300001", "430001"};
    QTest::newRow("con blancos") << std::optional<QString>("  4300002 ") << QString()
                                 << QStringList{"4300001", "4300002"};
    QTest::newRow("cinco") << std::optional<QString>("43000")
                           << "La cuenta debe ser una cuenta auxiliar" << inicial;
    // Blanks do not make a short account long enough.
    QTest::newRow("cuatro y dos blancos")
        << std::optional<QString>("4300  ") << "La cuenta debe ser una cuenta auxiliar" << inicial;
    QTest::newRow("blancos") << std::optional<QString>("   ") << "La cuenta no puede ser vacía"
                             << inicial;
    QTest::newRow("repetida") << std::optional<QString>("4300001")
                              << "La cuenta seleccionada ya existe" << inicial;
    QTest::newRow("cancelada") << std::optional<QString>() << "Operación cancelada" << inicial;
}

void PruebaConfigura::AnadeYRechaza() {
    QFETCH(std::optional<QString>, entrada);
    QFETCH(QString, mensaje);
    QFETCH(QStringList, lista);
    QTemporaryDir dir;
    const QString ini = dir.filePath("Modelos.ini");
    Escribe(ini, "[Cuentas]\r\nC0=4300001\r\n");
    // The Mensajes hook is in place before the dialog exists, so it catches every box.
    Mensajes mensajes;
    mensajes.entradas = {entrada};
    FConfigura dialogo(ini.toStdString());
    dialogo.BtnAdd->click();
    // The first box shown is the input box, which Textos then leaves out.
    QCOMPARE(mensajes.vistos.first().first, modelos::ui::TipoMensaje::Entrada);
    QCOMPARE(mensajes.Textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
    QCOMPARE(Lista(dialogo), lista);
}

void PruebaConfigura::EliminaTrasConfirmar() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Modelos.ini");
    Escribe(ini, "[Cuentas]\r\nC0=4300001\r\nC1=4300002\r\nC2=4300003\r\n");
    Mensajes mensajes;
    FConfigura dialogo(ini.toStdString());
    // With no row selected, Delete shows nothing at all.
    dialogo.BtnDel->click();  // nothing selected
    QVERIFY(mensajes.vistos.isEmpty());
    dialogo.LCuentas->setCurrentRow(1);
    // Refusing the confirmation keeps all three accounts.
    mensajes.aceptar = false;
    dialogo.BtnDel->click();
    QCOMPARE(mensajes.Textos(), QStringList{"¿Está seguro de eliminar la cuenta?"});
    QCOMPARE(Lista(dialogo).size(), 3);
    mensajes.aceptar = true;
    dialogo.BtnDel->click();
    QCOMPARE(Lista(dialogo), (QStringList{"4300001", "4300003"}));
    // The file is touched only by "Guardar ".
    QCOMPARE(modelos::LeeCuentasContado(ini.toStdString()).size(), 3u);
}

void PruebaConfigura::GuardaRenumerandoYConservaOtrasSecciones() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Modelos.ini");
    Escribe(ini, "[Otra]\r\nX=1\r\n[Cuentas]\r\nA=4300001\r\nB=4300002\r\n");
    Mensajes mensajes;
    FConfigura dialogo(ini.toStdString());
    // The label names the ini file being edited.
    QCOMPARE(dialogo.Ubicacion->text(), "Se guarda en: " + ini);
    QCOMPARE(Lista(dialogo), (QStringList{"4300001", "4300002"}));
    mensajes.entradas = {QString("5700001")};
    dialogo.BtnAdd->click();
    // Saving asks first, and the default accepted answer lets it write.
    dialogo.BitBtn1->click();
    QCOMPARE(mensajes.Textos(), QStringList{"¿Guardar los cambios?"});
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    const QByteArray texto = pruebas::LeeFichero(ini);
    QVERIFY(texto.contains("X=1"));
    QVERIFY(texto.contains("C0=4300001"));
    QVERIFY(texto.contains("C1=4300002"));
    QVERIFY(texto.contains("C2=5700001"));
    // Keys are rewritten as C0, C1, C2 in list order, the old A and B are removed, and the other
    // section is kept.
    QVERIFY(!texto.contains("A=4300001"));
}

void PruebaConfigura::GuardarCanceladoNoEscribe() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Modelos.ini");
    Mensajes mensajes;
    FConfigura dialogo(ini.toStdString());
    // A missing file reads as an empty list.
    QVERIFY(Lista(dialogo).isEmpty());  // no file: an empty list
    mensajes.entradas = {QString("4300001")};
    dialogo.BtnAdd->click();
    mensajes.aceptar = false;
    dialogo.BitBtn1->click();
    // Refusing the save question writes nothing and rejects the dialog.
    QVERIFY(!QFile::exists(ini));
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
}

void PruebaConfigura::ListaVaciaNoDejaSeccion() {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Modelos.ini");
    Escribe(ini, "[Cuentas]\r\nC0=4300001\r\n");
    Mensajes mensajes;
    FConfigura dialogo(ini.toStdString());
    dialogo.LCuentas->setCurrentRow(0);
    dialogo.BtnDel->click();
    dialogo.BitBtn1->click();
    // Saving an empty list removes the section instead of leaving it empty.
    QVERIFY(!pruebas::LeeFichero(ini).contains("[Cuentas]"));
    QVERIFY(modelos::LeeCuentasContado(ini.toStdString()).empty());
}

QObject* NuevaPruebaConfigura() {
    return new PruebaConfigura;
}

#include "test_configura.moc"
