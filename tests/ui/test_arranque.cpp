// Start-up: what the program answers without a window, and Qt's own texts in Spanish.
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/arranque.h"

class PruebaArranque : public QObject {
    Q_OBJECT
  private slots:
    void AyudaYVersionSinVentana_data();
    void AyudaYVersionSinVentana();
    void BotonesEstandarEnEspanol();
};

void PruebaArranque::AyudaYVersionSinVentana_data() {
    QTest::addColumn<QStringList>("argumentos");
    // The empty rows check that ordinary arguments give no text.
    QTest::addColumn<QString>("principio");  // empty: the window opens
    QTest::newRow("ayuda") << QStringList{"--help"} << "Uso: Modelos";
    QTest::newRow("ayuda corta") << QStringList{"-h"} << "Uso: Modelos";
    // The version text is the program name, the build's version string and a line end.
    QTest::newRow("version") << QStringList{"--version"} << "Modelos " MODELOS_VERSION "\n";
    QTest::newRow("tres valores") << QStringList{"/srv/datos/", "7", "2023"} << "";
    QTest::newRow("ninguno") << QStringList{} << "";
}

void PruebaArranque::AyudaYVersionSinVentana() {
    QFETCH(QStringList, argumentos);
    QFETCH(QString, principio);
    std::vector<std::string> lista;
    for (const QString& a : argumentos) lista.push_back(a.toStdString());
    // TextoSinVentana returns text only when the arguments ask for help or version.
    const auto texto = TextoSinVentana(lista);
    QCOMPARE(texto.has_value(), !principio.isEmpty());
    // Only the start of the text is compared, so the rest of the help can change freely.
    if (texto) QVERIFY2(QString::fromStdString(*texto).startsWith(principio), texto->c_str());
}

// The boxes and dialogs of Qt itself (OK/Cancel, the folder chooser) speak Spanish.
void PruebaArranque::BotonesEstandarEnEspanol() {
    // This fails with a hint naming the package when the Qt translations cannot be installed.
    QVERIFY2(InstalaTraduccionesQt(*QCoreApplication::instance()),
             "faltan las traducciones de Qt (qt6-translations-l10n)");
    QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // remove('&') strips the keyboard shortcut marker, which translated texts may carry.
    QCOMPARE(botones.button(QDialogButtonBox::Ok)->text().remove('&'), QStringLiteral("Aceptar"));
    QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text().remove('&'),
             QStringLiteral("Cancelar"));
    QMessageBox caja(QMessageBox::Question, QString(), QString(),
                     QMessageBox::Yes | QMessageBox::No);
    // A question box's Yes button must also be translated.
    QCOMPARE(caja.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Sí"));
}

QObject* NuevaPruebaArranque() {
    return new PruebaArranque;
}

#include "test_arranque.moc"
