// The "Ver fichero" table: one row per record, one column per field, amounts
// to the right, the return and design in the title; a file no layout reads
// shows why, and no table.
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/dialogo_fichero.h"
#include "app/modelo_fichero.h"
#include "models/115_180/vigente115.h"
#include "models/347/disenos347.h"
#include "revision/fichero_situado.h"
#include "ventana_comun/rotulos.h"

namespace {

// A classic 347 of one declared party, written from its values.
QByteArray Fichero347() {
    using modelos::Valores;
    // The declarant record is built from values; fields not named take their defaults.
    const std::string declarante = modelos::EscribeRegistro(
        modelos::DisenoDeclarante347(), Valores{{"EJERCICIO", 2023LL},
                                                {"NIF_DECLARANTE", std::string("B46000018")},
                                                {"NOMBRE_DECLARANTE", std::string("DEMO SL")},
                                                {"NUMERO_DECLARADOS", 1LL},
                                                {"IMPORTE_TOTAL", -4000.5}});
    const std::string declarado = modelos::EscribeRegistro(
        modelos::DisenoDeclarado347(), Valores{{"EJERCICIO", 2023LL},
                                               {"NIF_DECLARADO", std::string("12345678Z")},
                                               {"NOMBRE", std::string("CLIENTE")},
                                               {"CLAVE_OPERACION", std::string("B")},
                                               {"IMPORTE", -4000.5},
                                               {"IMPORTE_1T", -4000.5}});
    // Each record is followed by CR LF, including the last.
    return QByteArray::fromStdString(declarante + "\r\n" + declarado + "\r\n");
}

QString Escribe(const QTemporaryDir& dir, const QByteArray& bytes) {
    // The file name shows up again in the dialog title.
    const QString ruta = dir.filePath(QStringLiteral("OP2023.347"));
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return ruta;
}

int Columna(const ModeloFichero& m, const QString& nombre) {
    for (int c = 0; c < m.columnCount(); ++c)
        if (m.headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString() == nombre) return c;
    return -1;
}

}  // namespace

class PruebaDialogoFichero : public QObject {
    Q_OBJECT
  private slots:
    void UnaFilaPorRegistroYUnaColumnaPorCampo();
    void FicheroDanado();
    void FicheroQueIncumpleSuDiseno();
    void RotulosDeCasillas();
};

// A box is "Casilla [N]"; one printed twice says its section or its line.
void PruebaDialogoFichero::RotulosDeCasillas() {
    using modelos::ui::RotuloDeCampo;
    // A box number alone, one with a section name before it, and one with a line number after it.
    QCOMPARE(RotuloDeCampo("[27]"), QStringLiteral("Casilla [27]"));
    QCOMPARE(RotuloDeCampo("Territorio[84]"), QStringLiteral("Casilla [84] (territorio)"));
    QCOMPARE(RotuloDeCampo("[115]2"), QStringLiteral("Casilla [115] (línea 2)"));
    QCOMPARE(RotuloDeCampo("NumeroDeclarados"), QStringLiteral("Número declarados"));
    QCOMPARE(RotuloDeCampo("SignoPercepcion"), QStringLiteral("Signo percepción"));
}

void PruebaDialogoFichero::UnaFilaPorRegistroYUnaColumnaPorCampo() {
    QTemporaryDir dir;
    DialogoFichero dialogo(Escribe(dir, Fichero347()).toStdString());
    // QTRY_VERIFY keeps the event loop running until Leido holds, so reading may finish after the
    // dialog is built.
    QTRY_VERIFY(dialogo.Leido());
    ModeloFichero* m = dialogo.Modelo();
    // Modelo is null when the file could not be read; Estado then says why.
    QVERIFY2(m, qPrintable(dialogo.Estado->text()));
    QCOMPARE(dialogo.Tabla->model(), m);
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Modelo 347, diseño clásico: OP2023.347"));
    QCOMPARE(m->rowCount(), 2);
    // Besides one column per field of the 347 format, column 0 names the kind of record.
    QCOMPARE(m->columnCount(),
             static_cast<int>(modelos::ColumnasDe(modelos::Formato347()).size()) + 1);

    const struct {
        int fila;
        const char* columna;
        QString texto;
        Qt::Alignment alineacion;
    } casos[] = {
        {0, "Registro", "declarante", {}},
        {1, "Registro", "declarado", {}},
        {0, "NIF_DECLARANTE", "B46000018", Qt::AlignLeft},
        {0, "IMPORTE_TOTAL", "-4000,50", Qt::AlignRight},
        {1, "IMPORTE", "-4000,50", Qt::AlignRight},
        {1, "IMPORTE_TRANSMISIONES", "0,00", Qt::AlignRight},  // zeros by default
        {1, "EJERCICIO", "2023", Qt::AlignRight},
        {1, "NIF_DECLARANTE", "", Qt::AlignLeft},  // not given: blanks
        {1, "NOMBRE_DECLARANTE", "", {}},          // a field the declared record does not have
        {0, "NIF_DECLARADO", "", {}},
    };
    for (const auto& c : casos) {
        const int columna = Columna(*m, QString::fromLatin1(c.columna));
        QVERIFY2(columna >= 0, c.columna);
        const QModelIndex i = m->index(c.fila, columna);
        QCOMPARE(i.data().toString(), c.texto);
        const auto alineacion = i.data(Qt::TextAlignmentRole);
        // Amounts and numbers are right-aligned, texts left-aligned, and cells of fields absent
        // from a record have no alignment.
        if (c.alineacion)
            QCOMPARE(alineacion.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, c.alineacion);
        else if (columna > 0)
            QVERIFY2(!alineacion.isValid(), c.columna);
    }
    // Headings in Spanish words; the field's name in the layout in their tooltip.
    const int nif = Columna(*m, QStringLiteral("NIF_DECLARANTE"));
    QCOMPARE(m->headerData(nif, Qt::Horizontal).toString(), QStringLiteral("NIF declarante"));
    QCOMPARE(
        m->headerData(Columna(*m, QStringLiteral("NUMERO_DECLARADOS")), Qt::Horizontal).toString(),
        QStringLiteral("Número declarados"));
    const QModelIndex importe = m->index(1, Columna(*m, QStringLiteral("IMPORTE")));
    // Positions 84 to 98 are 15 bytes. -4000.5 shows there as 400050 with zeros in front and no
    // minus sign.
    QCOMPARE(importe.data(Qt::ToolTipRole).toString(),
             QStringLiteral("Posiciones 84-98: «000000000400050»"));
}

void PruebaDialogoFichero::FicheroDanado() {
    QTemporaryDir dir;
    QByteArray bytes = Fichero347();
    // Offset 502 skips the first record and its CR LF, so offset 83 is position 84 of record 2,
    // where IMPORTE starts. Counted from 1 over the whole file, that is 502 + 83 + 1 = 586.
    bytes[502 + 83] = 'X';
    DialogoFichero dialogo(Escribe(dir, bytes).toStdString());
    // Listo is emitted once even when reading fails.
    QSignalSpy listo(&dialogo, &DialogoFichero::Listo);
    QTRY_VERIFY(dialogo.Leido());
    QVERIFY(!dialogo.Modelo());
    QVERIFY2(dialogo.Estado->text().contains(QStringLiteral("registro 2, posición 586")),
             qPrintable(dialogo.Estado->text()));
    // A failed read still signals exactly once.
    QCOMPARE(listo.count(), 1);
}

// A 115 in force whose result is not [03] - [04]: the table shows it, and the
// state line names the field, its position and the rule, as "ver" does.
void PruebaDialogoFichero::FicheroQueIncumpleSuDiseno() {
    modelos::Registro pagina(modelos::Pagina01De115());
    pagina.Texto("TipoDeclaracion", "I")
        .Texto("Nif", "B46000018")
        .Texto("Nombre", "DEMO SL")
        .Numero("Ejercicio", 2026)
        .Texto("Periodo", "1T")
        .Importe("[03]", 100)
        .Importe("[05]", 50);
    // The page sets [03] to 100 but [05] to 50, against the rule that [05] is [03] minus [04].
    const std::string bytes = modelos::CabeceraPaginada("115", 2026, "1T", {"010 ", ""}) +
                              pagina.Contenido() + modelos::CierrePaginado("115", 2026, "1T") +
                              "\r\n";
    QTemporaryDir dir;
    DialogoFichero dialogo(Escribe(dir, QByteArray::fromStdString(bytes)).toStdString());
    QTRY_VERIFY(dialogo.Leido());
    // The breach still leaves a table; only the state line reports it.
    QVERIFY2(dialogo.Modelo(), qPrintable(dialogo.Estado->text()));
    // 503 is position 175 of the page plus the bytes of the header written before it.
    QVERIFY2(dialogo.Estado->text().contains(
                 QStringLiteral("error: Campo [05] (posición 175 de pagina01, 503 del fichero): "
                                "es [03] - [04], que suman 100,00, y vale 50,00.")),
             qPrintable(dialogo.Estado->text()));
}

// Factory called by the test runner's main.
QObject* NuevaPruebaDialogoFichero() {
    return new PruebaDialogoFichero;
}

#include "test_dialogo_fichero.moc"
