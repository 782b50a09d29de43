// Exports run from the pages: the same bytes as the command line, the page
// disabled while it runs, no end message when nothing was written.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "apoyo.h"
#include "app/campo_directorio.h"
#include "app/campo_fecha.h"
#include "app/dialogo_fichero.h"
#include "app/dialogo_hallazgos.h"
#include "app/pagina.h"
#include "app/pagina180.h"
#include "app/pagina303.h"
#include "app/pagina340.h"
#include "app/pagina347.h"
#include "app/ventana.h"
#include "empresa/inmuebles.h"

using pruebas::AbreVentana;
using pruebas::Mensajes;

namespace {

const QString kFin = QStringLiteral("Proceso de exportación finalizado.");

// Runs the command line on its own copy of the data; the file it wrote, or
// an empty text with the reason in `motivo`.
QString ExportaCli(const QStringList& argumentos, QString& motivo) {
    QProcess cli;
    cli.start(QStringLiteral(MODELOS_CLI), argumentos);
    if (!cli.waitForFinished(300000) || cli.exitStatus() != QProcess::NormalExit ||
        cli.exitCode() != 0) {
        motivo = QString::fromUtf8(cli.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
}

// The only file of a directory.
QString UnicoFichero(const QString& directorio) {
    const auto ficheros = QDir(directorio).entryList(QDir::Files);
    return ficheros.size() == 1 ? QDir(directorio).filePath(ficheros.first()) : QString();
}

// Opens page `numero` with the company 7/2023 of the demo data and selects it
// by leaving the company group for `fuera`.
struct PaginaConEmpresa {
    QTemporaryDir datos, salida;
    std::unique_ptr<VentanaModelo> ventana;
    Pagina* pagina = nullptr;

    bool Abre(int numero, Mensajes& mensajes) {
        if (!pruebas::CopiaFixture("demo", datos.path())) return false;
        ventana = AbreVentana({datos.path().toStdString() + "/", "7", "2023"});
        ventana->AbrePagina(numero);
        pagina = ventana->PaginaNumero(numero);
        pagina->DirExportacion->setText(salida.path() + "/");
        pagina->DirExportacion->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        return mensajes.vistos.isEmpty() && ventana->Estado().empresa.has_value();
    }
};

}  // namespace

class PruebaExportacion : public QObject {
    Q_OBJECT
  private slots:
    void ComoLaLineaDeOrdenes_data();
    void ComoLaLineaDeOrdenes();
    void PaginaDesactivadaDuranteLaExportacion();
    void SinFicheroNoHayMensajeDeFin();
    void ComplementariaSinNumeroAnterior();
    void DisenoElegidoPorPagina();
    void RevisarComoLaLineaDeOrdenes_data() { ComoLaLineaDeOrdenes_data(); }
    void RevisarComoLaLineaDeOrdenes();
    void OtraPaginaAbreConSuEmpresa();
    void PrimeraExportacionEnDocumentos();
    void DeclaracionDel180Vigente();
};

void PruebaExportacion::ComoLaLineaDeOrdenes_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QStringList>("opciones");
    QTest::addColumn<QStringList>("vistos");
    const QString sinPunto = QStringLiteral("Proceso de exportación finalizado");
    // The 340 register keeps the blank of "44963881 P", which pushes the letter out.
    const QString nifCortado = QStringLiteral(
        "El NIF 44963881 P del declarado Restaurante Can Martí tiene más de 9 caracteres y se "
        "escribe recortado.");
    QTest::newRow("347") << 1 << QStringList{} << QStringList{kFin};
    QTest::newRow("340") << 2 << QStringList{"--programa", QDir::tempPath()}
                         << QStringList{kFin, "Avisos:\n• " + nifCortado};
    QTest::newRow("115") << 3 << QStringList{"--periodo", "Primer Trimestre"}
                         << QStringList{sinPunto};
    // Both the page and the command line take the whole year of a 180.
    QTest::newRow("180") << 4 << QStringList{} << QStringList{sinPunto};
    QTest::newRow("303") << 5 << QStringList{} << QStringList{kFin};
    // The designs in force, chosen beside "Exportar" (2023 is before DR303e24: forced).
    QTest::newRow("347 vigente") << 1 << QStringList{"--diseno", "vigente"} << QStringList{kFin};
    QTest::newRow("115 vigente") << 3
                                 << QStringList{"--periodo", "Primer Trimestre", "--diseno",
                                                "vigente"}
                                 << QStringList{sinPunto};
    QTest::newRow("303 DR303e24") << 5 << QStringList{"--diseno", "DR303e24"} << QStringList{kFin};
    // The 390 has only designs in force; 2023 is before DR390e25: forced.
    QTest::newRow("390 DR390e25")
        << 6 << QStringList{"--diseno", "DR390e25"}
        << QStringList{kFin,
                       QStringLiteral("Avisos:\n• Casillas que los registros no dan y valen 0 "
                                      "porque no se han escrito: [85], [95], [96], [97], "
                                      "[98], [662], [103], [104], [105], [110], [126], "
                                      "[127], [128], [106].")};
    // The 111 and 190 have only designs in force; the 190's of 2025 is forced for 2023.
    QTest::newRow("111") << 7 << QStringList{"--periodo", "Primer Trimestre"}
                         << QStringList{sinPunto};
    QTest::newRow("190 DR190e25") << 8 << QStringList{"--diseno", "DR190e25"}
                                  << QStringList{sinPunto};
}

// Each page, with the values it shows once the company is selected, writes
// the file that the command line writes with its defaults.
void PruebaExportacion::ComoLaLineaDeOrdenes() {
    QFETCH(int, numero);
    QFETCH(QStringList, opciones);
    QFETCH(QStringList, vistos);
    const QString modelo = QString::fromLatin1(QTest::currentDataTag()).left(3);
    if (!QDir(QStringLiteral(MODELOS_FIXTURES "/demo")).exists()) QSKIP("sin bases de prueba");
    Mensajes mensajes;
    PaginaConEmpresa p;
    QVERIFY2(p.Abre(numero, mensajes), qPrintable(mensajes.Textos().join(" | ")));
    QTemporaryDir datosCli, salidaCli;
    QVERIFY(pruebas::CopiaFixture("demo", datosCli.path()));
    QString motivo;
    const QString esperado =
        ExportaCli(QStringList{"exportar", modelo, "--datos", datosCli.path() + "/", "--empresa",
                               "7", "--ejercicio", "2023", "--salida", salidaCli.path() + "/"} +
                       opciones,
                   motivo);
    if (esperado.isEmpty())
        QSKIP(qPrintable("modelos-cli no exporta el " + modelo + ": " + motivo));

    const auto diseno = opciones.indexOf(QStringLiteral("--diseno"));
    if (diseno >= 0) p.pagina->Diseno->setCurrentText(opciones.at(diseno + 1));
    QVERIFY(!p.pagina->VerFichero->isEnabled());
    p.pagina->Exportar->click();
    // One end message: the warnings of the run listed in it, then the summary of the file.
    QCOMPARE(mensajes.vistos.size(), 1);
    QStringList partes = mensajes.Textos().first().split(QStringLiteral("\n\n"));
    const QString resumen = partes.takeLast();
    QCOMPARE(partes, vistos);
    const QString escrito = UnicoFichero(p.salida.path());
    QVERIFY2(resumen.startsWith(
                 "Fichero: " + QDir(p.salida.path()).filePath(QFileInfo(escrito).fileName()) +
                 "\nRegistros: "),
             qPrintable(resumen));
    QVERIFY2(resumen.contains("\nFormato: modelo " + modelo + ", diseño "), qPrintable(resumen));
    QVERIFY2(resumen.contains("\nPeriodo: "), qPrintable(resumen));
    QVERIFY(p.pagina->VerFichero->isEnabled());
    // "Ver fichero" reads the same file back, in whichever design.
    p.pagina->VerFichero->click();
    auto* dialogo = p.pagina->findChild<DialogoFichero*>();
    QVERIFY(dialogo);
    QTRY_VERIFY(dialogo->Leido());
    QVERIFY2(dialogo->Modelo(), qPrintable(dialogo->Estado->text()));
    QVERIFY2(dialogo->windowTitle().startsWith("Modelo " + modelo + ", diseño "),
             qPrintable(dialogo->windowTitle()));
    delete dialogo;
    QCOMPARE(QFileInfo(escrito).fileName(), QFileInfo(esperado).fileName());
    QCOMPARE(pruebas::LeeFichero(escrito), pruebas::LeeFichero(esperado));
    QVERIFY(!p.pagina->Progreso->isVisible());
    QVERIFY(p.pagina->isEnabled());
}

// The first repaint of the run finds the page disabled; a second click then
// starts nothing, and one run gives one end message.
void PruebaExportacion::PaginaDesactivadaDuranteLaExportacion() {
    Mensajes mensajes;
    PaginaConEmpresa p;
    if (!QDir(QStringLiteral(MODELOS_FIXTURES "/demo")).exists()) QSKIP("sin bases de prueba");
    QVERIFY2(p.Abre(1, mensajes), qPrintable(mensajes.Textos().join(" | ")));
    bool activaDurante = true, barraVisible = false;
    QTimer::singleShot(0, p.pagina, [&] {
        activaDurante = p.pagina->isEnabled();
        barraVisible = p.pagina->Progreso->isVisible();
        p.pagina->Exportar->click();
    });
    p.pagina->Exportar->click();
    QVERIFY(!activaDurante);
    QVERIFY(barraVisible);
    QCoreApplication::processEvents();
    QCOMPARE(mensajes.vistos.size(), 1);  // the end of one run, or its error
    QVERIFY(p.pagina->isEnabled());
    QVERIFY(!p.pagina->Progreso->isVisible());
}

void PruebaExportacion::SinFicheroNoHayMensajeDeFin() {
    Mensajes mensajes;
    PaginaConEmpresa p;
    if (!QDir(QStringLiteral(MODELOS_FIXTURES "/demo")).exists()) QSKIP("sin bases de prueba");
    QVERIFY2(p.Abre(1, mensajes), qPrintable(mensajes.Textos().join(" | ")));
    // The directory disappears after the field was checked.
    static_cast<Pagina347*>(p.pagina)->chk347->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(mensajes.vistos.isEmpty());
    QVERIFY(QDir(p.salida.path()).removeRecursively());
    p.pagina->Exportar->click();
    QCOMPARE(mensajes.vistos.size(), 1);
    QCOMPARE(mensajes.vistos.first().first, modelos::ui::TipoMensaje::Error);
    QVERIFY(!mensajes.Vio(kFin));
    QVERIFY(p.pagina->isEnabled());
}

// A complementary declaration without the earlier one's number is refused
// with a message naming the field; nothing is written.
void PruebaExportacion::ComplementariaSinNumeroAnterior() {
    Mensajes mensajes;
    PaginaConEmpresa p;
    if (!QDir(QStringLiteral(MODELOS_FIXTURES "/demo")).exists()) QSKIP("sin bases de prueba");
    QVERIFY2(p.Abre(2, mensajes), qPrintable(mensajes.Textos().join(" | ")));
    auto* pagina = static_cast<Pagina340*>(p.pagina);
    pagina->cmbTipo->setCurrentIndex(1);
    pagina->EdtNumeroAnt->clear();
    p.pagina->Exportar->click();
    QCOMPARE(mensajes.vistos.size(), 1);
    QCOMPARE(mensajes.vistos.first().first, modelos::ui::TipoMensaje::Error);
    QVERIFY2(mensajes.vistos.first().second.contains(QStringLiteral("Nº Declara. Anterior")),
             qPrintable(mensajes.vistos.first().second));
    QVERIFY(QDir(p.salida.path()).isEmpty());
    QVERIFY(p.pagina->isEnabled());
}

// The design selector sits beside "Exportar" on the pages of 347, 115, 180 and
// 303 only, starts at "clasico", and each page keeps its own choice.
void PruebaExportacion::DisenoElegidoPorPagina() {
    Mensajes mensajes;
    PaginaConEmpresa p;
    if (!QDir(QStringLiteral(MODELOS_FIXTURES "/demo")).exists()) QSKIP("sin bases de prueba");
    QVERIFY2(p.Abre(5, mensajes), qPrintable(mensajes.Textos().join(" | ")));
    for (int numero = 1; numero <= 5; ++numero) {
        Pagina* pagina = p.ventana->PaginaNumero(numero);
        const bool conDiseno = numero != 2;
        QCOMPARE(pagina->Diseno != nullptr, conDiseno);
        if (!conDiseno) continue;
        QCOMPARE(pagina->Diseno->currentText(), QStringLiteral("clasico"));
        QVERIFY(pagina->Diseno->findText(QStringLiteral("vigente")) >= 0);
        QCOMPARE(pagina->Diseno->parentWidget(), pagina->Exportar->parentWidget());
    }
    Pagina* pagina303 = p.ventana->PaginaNumero(5);
    pagina303->Diseno->setCurrentText(QStringLiteral("DR303e26"));
    p.ventana->AbrePagina(1);
    QCOMPARE(p.ventana->PaginaNumero(1)->Diseno->currentText(), QStringLiteral("clasico"));
    p.ventana->AbrePagina(5);
    QCOMPARE(pagina303->Diseno->currentText(), QStringLiteral("DR303e26"));
    const int x = pagina303->Diseno->mapTo(pagina303, QPoint()).x();
    QVERIFY(x < pagina303->Exportar->mapTo(pagina303, QPoint()).x());
}

// "Revisar" lists in its dialog the findings of "modelos-cli revisar" with the
// same values, writes no file, and a double click shows a finding's invoices.
void PruebaExportacion::RevisarComoLaLineaDeOrdenes() {
    QFETCH(int, numero);
    QFETCH(QStringList, opciones);
    const QString modelo = QString::fromLatin1(QTest::currentDataTag()).left(3);
    if (!QDir(QStringLiteral(MODELOS_FIXTURES "/demo")).exists()) QSKIP("sin bases de prueba");
    Mensajes mensajes;
    PaginaConEmpresa p;
    QVERIFY2(p.Abre(numero, mensajes), qPrintable(mensajes.Textos().join(" | ")));
    QTemporaryDir datosCli;
    QVERIFY(pruebas::CopiaFixture("demo", datosCli.path()));
    QProcess cli;
    cli.start(QStringLiteral(MODELOS_CLI),
              QStringList{"revisar", modelo, "--datos", datosCli.path() + "/", "--empresa", "7",
                          "--ejercicio", "2023"} +
                  opciones);
    QVERIFY(cli.waitForFinished(300000));
    QStringList esperados = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
    esperados.removeAll(QString());

    const auto diseno = opciones.indexOf(QStringLiteral("--diseno"));
    if (diseno >= 0) p.pagina->Diseno->setCurrentText(opciones.at(diseno + 1));
    p.pagina->Revisar->click();
    QVERIFY2(mensajes.vistos.isEmpty(), qPrintable(mensajes.Textos().join(" | ")));
    auto* dialogo = p.pagina->findChild<DialogoHallazgos*>();
    QVERIFY(dialogo != nullptr);
    QVERIFY(dialogo->isVisible());
    QCOMPARE(dialogo->Lista->rowCount(), esperados.size());
    int conFacturas = -1;
    for (int i = 0; i < dialogo->Lista->rowCount(); ++i) {
        const QString linea = dialogo->Lista->item(i, 0)->text() + ": " +
                              dialogo->Lista->item(i, 1)->text() + ": " +
                              dialogo->Lista->item(i, 3)->text();
        QVERIFY2(esperados[i].startsWith(linea), qPrintable(esperados[i] + " / " + linea));
        if (conFacturas < 0 && dialogo->Lista->item(i, 2)->text() != "0") conFacturas = i;
    }
    QVERIFY(QDir(p.salida.path()).isEmpty());
    QVERIFY(p.pagina->isEnabled());
    if (conFacturas >= 0) {
        emit dialogo->Lista->cellDoubleClicked(conFacturas, 0);
        auto* facturas = dialogo->findChild<DialogoFacturas*>();
        QVERIFY(facturas != nullptr);
        QCOMPARE(QString::number(facturas->Lista->rowCount()),
                 dialogo->Lista->item(conFacturas, 2)->text());
    }
    dialogo->close();
}

// After an export on one page, the next page opens with the same company
// loaded (name, dates, period) and exports without a word about its dates.
void PruebaExportacion::OtraPaginaAbreConSuEmpresa() {
    if (!QDir(QStringLiteral(MODELOS_FIXTURES "/demo")).exists()) QSKIP("sin bases de prueba");
    Mensajes mensajes;
    PaginaConEmpresa p;
    QVERIFY2(p.Abre(1, mensajes), qPrintable(mensajes.Textos().join(" | ")));
    p.pagina->Exportar->click();
    QCOMPARE(mensajes.vistos.size(), 1);
    QVERIFY(mensajes.Textos().first().startsWith(kFin));
    mensajes.vistos.clear();
    p.pagina->Cerrar->click();

    for (int numero : {4, 5, 3}) {
        p.ventana->AbrePagina(numero);
        Pagina* pagina = p.ventana->PaginaNumero(numero);
        QVERIFY2(mensajes.vistos.isEmpty(), qPrintable(mensajes.Textos().join(" | ")));
        QVERIFY(!pagina->NombreEmpresa->text().isEmpty());
        if (numero == 4) {
            auto* p180 = static_cast<Pagina180*>(pagina);
            QCOMPARE(p180->DFecha180->text(), QStringLiteral("01/01/2023"));
            QCOMPARE(p180->HFecha180->text(), QStringLiteral("31/12/2023"));
        }
        if (numero == 5)
            QVERIFY(!static_cast<Pagina303*>(pagina)->Cmbperiodo303->currentText().isEmpty());
        pagina->DirExportacion->setText(p.salida.path() + "/");
        pagina->Exportar->click();
        QCOMPARE(mensajes.vistos.size(), 1);
        QVERIFY2(mensajes.vistos.first().first != modelos::ui::TipoMensaje::Error,
                 qPrintable(mensajes.Textos().first()));
        mensajes.vistos.clear();
        pagina->Cerrar->click();
    }
}

// Without a folder of their own, returns go to ~/Documentos/Modelos/ (the
// desktop's documents folder), created on first use, never among the data.
void PruebaExportacion::PrimeraExportacionEnDocumentos() {
    if (!QDir(QStringLiteral(MODELOS_FIXTURES "/demo")).exists()) QSKIP("sin bases de prueba");
    QTemporaryDir casa;
    const QByteArray antes = qgetenv("HOME"), configuracion = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", casa.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (casa.path() + "/.config").toUtf8());
    Mensajes mensajes;
    QTemporaryDir datos;
    QVERIFY(pruebas::CopiaFixture("demo", datos.path()));
    auto ventana = AbreVentana({datos.path().toStdString() + "/", "7", "2023"});
    ventana->AbrePagina(1);
    Pagina* pagina = ventana->PaginaNumero(1);
    QCOMPARE(pagina->DirExportacion->text(), casa.path() + "/Documentos/Modelos/");
    pagina->Exportar->click();
    qputenv("HOME", antes);
    qputenv("XDG_CONFIG_HOME", configuracion);
    QCOMPARE(mensajes.vistos.size(), 1);
    QVERIFY2(mensajes.Textos().first().startsWith(kFin), qPrintable(mensajes.Textos().first()));
    QVERIFY(QFileInfo::exists(casa.path() + "/Documentos/Modelos/OP2023.347"));
    QCOMPARE(QDir(datos.path()).entryList({"*.347"}, QDir::Files).size(), 0);
}

// The 180 page's declaration fields reach the design in force as the command
// line's --numero, --tipo and --numero-anterior do.
void PruebaExportacion::DeclaracionDel180Vigente() {
    if (!QDir(QStringLiteral(MODELOS_FIXTURES "/demo")).exists()) QSKIP("sin bases de prueba");
    Mensajes mensajes;
    PaginaConEmpresa p;
    QVERIFY2(p.Abre(4, mensajes), qPrintable(mensajes.Textos().join(" | ")));
    QTemporaryDir datosCli, salidaCli;
    QVERIFY(pruebas::CopiaFixture("demo", datosCli.path()));
    // The landlords' premises, in the register of both data directories.
    const auto local = [](const char* cuenta, const char* referencia) {
        modelos::Inmueble i;
        i.Cuenta = cuenta;
        i.Rol = modelos::kInquilino;
        i.Situacion = 1;
        i.ReferenciaCatastral = referencia;
        i.TipoVia = "CL";
        i.NombreVia = "Sueca";
        i.TipoNumeracion = "NUM";
        i.Numero = "21";
        i.Municipio = "Valencia";
        i.CodigoMunicipio = "46250";
        i.Provincia = "46";
        i.CodigoPostal = "46004";
        i.Porcentaje = 100;
        return std::vector<modelos::Inmueble>{i};
    };
    for (const QTemporaryDir* d : {&p.datos, &datosCli}) {
        modelos::GuardaInmuebles(d->path().toStdString(), 7,
                                 local("41000001", "5428604YJ2752H0001BU"), false);
        modelos::GuardaInmuebles(d->path().toStdString(), 7,
                                 local("41000002", "5428604YJ2752H0002ZI"), false);
        modelos::GuardaInmuebles(d->path().toStdString(), 7,
                                 local("41000003", "7837301VG8173B0001TT"), false);
    }
    const QStringList opciones = {"--diseno",          "vigente",      "--numero",
                                  "1802023000007",     "--tipo",       "complementaria",
                                  "--numero-anterior", "1802023000001"};
    QString motivo;
    const QString esperado =
        ExportaCli(QStringList{"exportar", "180", "--datos", datosCli.path() + "/", "--empresa",
                               "7", "--ejercicio", "2023", "--salida", salidaCli.path() + "/"} +
                       opciones,
                   motivo);
    if (esperado.isEmpty()) QSKIP(qPrintable("modelos-cli no exporta el 180: " + motivo));
    auto* pagina = static_cast<Pagina180*>(p.pagina);
    pagina->Diseno->setCurrentText(QStringLiteral("vigente"));
    pagina->EdtNumero180->setText(QStringLiteral("1802023000007"));
    pagina->cmbTipo180->setCurrentIndex(1);
    pagina->EdtNumeroAnt180->setText(QStringLiteral("1802023000001"));
    pagina->Exportar->click();
    QCOMPARE(mensajes.vistos.size(), 1);
    QVERIFY2(mensajes.vistos.first().first != modelos::ui::TipoMensaje::Error,
             qPrintable(mensajes.Textos().first()));
    const QString escrito = UnicoFichero(p.salida.path());
    QCOMPARE(QFileInfo(escrito).fileName(), QFileInfo(esperado).fileName());
    QCOMPARE(pruebas::LeeFichero(escrito), pruebas::LeeFichero(esperado));
}

QObject* NuevaPruebaExportacion() {
    return new PruebaExportacion;
}

#include "test_exportacion.moc"
