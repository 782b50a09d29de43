/*
 * Checks reading, recognising, walking and writing fixed-width files in two small formats:
 * kPaginado, whose tagged pages follow each other on one line closed by a single CR LF, and
 * kLineas, where each record takes a line of its own. Field positions in a design count from 1
 * within the record; fault positions count from 1 within the file and point at the field, or at
 * the place where a record was expected. DecodificaFichero and ReconoceFichero keep the decoded
 * records, RecorreFichero hands each one to a callback as it is found, and SalidaFormateada writes
 * records in the format's layout.
 */
#include "support/formato_fichero.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun.h"

namespace modelos {
namespace {

using namespace campo;

// A small tagged-page design: header, a required page, an optional page and
// the closing tag, as the current designs of the tax agency lay them out.
const Diseno kCabecera(17, {Constante("INICIO", 1, "<T1150"), Numero("EJERCICIO", 7, 4),
                            Literal("PERIODO", 11, 2), Constante("FIN", 13, "0000>")});
// 34 bytes: an 11-byte opening tag, a three-digit count at 12, an eight-wide amount at 15 with an
// N in front when negative, and a 12-byte closing tag at 23.
const Diseno kPagina01(34, {Constante("ABRE", 1, "<T11501000>"), Numero("PERCEPTORES", 12, 3),
                            Importe("BASE", 15, 8).AnchoCompleto().SignoN(),
                            Constante("CIERRA", 23, "</T11501000>")});
const Diseno kPagina02(27, {Constante("ABRE", 1, "<T11502000>"), Texto("NOTA", 12, 4),
                            Constante("CIERRA", 16, "</T11502000>")});
const Diseno kCierre(18, {Constante("INICIO", 1, "</T1150"), Numero("EJERCICIO", 8, 4),
                          Literal("PERIODO", 12, 2), Constante("FIN", 14, "0000>")});
// The header, page 01 and the closing record each appear once; page 02 may be left out.
const FormatoFichero kPaginado{"paginado",
                               Separacion::Paginas,
                               {{"cabecera", {&kCabecera}},
                                {"pagina01", {&kPagina01}},
                                {"pagina02", {&kPagina02}, Repeticion::Opcional},
                                {"cierre", {&kCierre}}}};

// Records of fixed width on lines: one declarant, any number of details.
const Diseno kDeclarante(5, {Constante("TIPO", 1, "1"), Texto("NOMBRE", 2, 4)});
const Diseno kDetalle(5, {Constante("TIPO", 1, "2"), Numero("NUMERO", 2, 4)});
const FormatoFichero kLineas{
    "lineas",
    Separacion::Lineas,
    {{"declarante", {&kDeclarante}}, {"detalle", {&kDetalle}, Repeticion::Varios}}};

// 17, 34 and 18 bytes, the widths of the three designs; "N0012345" in page 01 reads as -123,45.
const std::string kCabeceraBytes = "<T115020241T0000>";
const std::string kPagina01Bytes = "<T11501000>003N0012345</T11501000>";
const std::string kCierreBytes = "</T115020241T0000>";

// Lists the record types in file order, so a reading can be compared as one vector.
std::vector<std::string> Tipos(const FicheroLeido& f) {
    std::vector<std::string> tipos;
    for (const auto& r : f.registros) tipos.push_back(r.tipo);
    return tipos;
}

TEST(FormatoFichero, ReadsTaggedPagesOnOneLine) {
    const std::string fichero = kCabeceraBytes + kPagina01Bytes + kCierreBytes + "\r\n";
    const FicheroLeido f = DecodificaFichero(fichero, kPaginado);
    ASSERT_TRUE(f) << f.fallo->motivo;
    EXPECT_EQ(Tipos(f), (std::vector<std::string>{"cabecera", "pagina01", "cierre"}));
    EXPECT_EQ(f.registros[0].Numero("EJERCICIO"), 2024);
    EXPECT_EQ(f.registros[1].Numero("PERCEPTORES"), 3);
    EXPECT_DOUBLE_EQ(f.registros[1].Importe("BASE"), -123.45);

    const std::string conNota =
        kCabeceraBytes + kPagina01Bytes + "<T11502000>HOLA</T11502000>" + kCierreBytes + "\r\n";
    const FicheroLeido g = DecodificaFichero(conNota, kPaginado);
    ASSERT_TRUE(g) << g.fallo->motivo;
    // When present, the optional page is read as the third record, before the closing one.
    EXPECT_EQ(g.registros[2].Texto("NOTA"), "HOLA");
}

TEST(FormatoFichero, ReportsTheFirstRecordAndPositionThatDoNotFit) {
    // The letter in BASE is reported at the start of the field, 17 + 15 = 32, not at the letter
    // itself. A missing closing record is reported at 17 + 34 + 1 = 52, the first byte after page
    // 01. A missing page 01 is reported at 18, where the second record starts. With no final CR LF
    // the fault falls in record 3, at 70, one past the last byte.
    const struct {
        std::string fichero;
        int registro;
        std::size_t posicion;
    } casos[] = {
        // a letter in the amount of page 01: record 2, its field BASE at 15
        {kCabeceraBytes + "<T11501000>003N00X2345</T11501000>" + kCierreBytes + "\r\n", 2, 17 + 15},
        // no closing tag
        {kCabeceraBytes + kPagina01Bytes + "\r\n", 3, 17 + 34 + 1},
        // the required page is missing
        {kCabeceraBytes + kCierreBytes + "\r\n", 2, 18},
        // no CR LF at the end: after the last record
        {kCabeceraBytes + kPagina01Bytes + kCierreBytes, 3, 17 + 34 + 18 + 1},
    };
    for (const auto& c : casos) {
        const FicheroLeido f = DecodificaFichero(c.fichero, kPaginado);
        ASSERT_FALSE(f) << c.fichero;
        EXPECT_EQ(f.fallo->registro, c.registro) << f.fallo->motivo;
        EXPECT_EQ(f.fallo->posicion, c.posicion) << f.fallo->motivo;
    }
}

TEST(FormatoFichero, RecognisesTheFormatAmongCandidates) {
    const FormatoFichero* candidatos[] = {&kPaginado, &kLineas};
    // The paged candidate does not fit, and the lines one reads all three records.
    const FicheroLeido f = ReconoceFichero("1ABCD\r\n20001\r\n20002\r\n", candidatos);
    ASSERT_TRUE(f) << f.fallo->motivo;
    EXPECT_EQ(f.formato, &kLineas);
    EXPECT_EQ(Tipos(f), (std::vector<std::string>{"declarante", "detalle", "detalle"}));
    EXPECT_EQ(f.registros[2].Numero("NUMERO"), 2);

    // The lines format reads furthest: its fault is the one reported.
    const FicheroLeido g = ReconoceFichero("1ABCD\r\n20001\r\n1ABCD\r\n", candidatos);
    ASSERT_FALSE(g);
    // Record 3 starts at byte 15, after two lines of 5 + 2 bytes; it is a declarant, which does
    // not fit after the details.
    EXPECT_EQ(g.fallo->registro, 3);
    EXPECT_EQ(g.fallo->posicion, 15u);
    // The reason starts with the name of the format that produced it.
    EXPECT_EQ(g.fallo->motivo.rfind("lineas: ", 0), 0u) << g.fallo->motivo;
}

// A walk keeps no record: each is visited where it lies. Checking the shape
// only passes a letter in a number; decoding the fields does not, and names it.
TEST(FormatoFichero, WalksRecordsCheckingShapeOrFields) {
    const std::string danado = "1ABCD\r\n20001\r\n20X02\r\n";
    std::vector<std::size_t> inicios;
    const auto forma =
        RecorreFichero(danado, kLineas, Comprobacion::Forma, [&](const RegistroSituado& r) {
            // A shape check decodes nothing, so there is no decoded record, only the record's
            // bytes without the CR LF.
            EXPECT_EQ(r.leido, nullptr);
            EXPECT_EQ(r.bytes, danado.substr(r.inicio, 5));
            inicios.push_back(r.inicio);
        });
    EXPECT_FALSE(forma) << forma->motivo;
    // The starts are 0-based offsets, 7 apart (5 bytes of record and 2 of CR LF), unlike fault
    // positions, which count from 1.
    EXPECT_EQ(inicios, (std::vector<std::size_t>{0, 7, 14}));

    long long suma = 0;
    const auto campos =
        RecorreFichero(danado, kLineas, Comprobacion::Campos, [&](const RegistroSituado& r) {
            if (*r.tipo == "detalle") suma += r.leido->Numero("NUMERO");
        });
    ASSERT_TRUE(campos);
    EXPECT_EQ(campos->registro, 3);
    // The damaged record starts at offset 14, byte 15 counting from 1, and NUMERO at 2 within it
    // gives 16.
    EXPECT_EQ(campos->posicion, 16u);
    // The damaged record never reaches the callback, so only the first detail's 1 is added.
    EXPECT_EQ(suma, 1);

    const FormatoFichero* candidatos[] = {&kPaginado, &kLineas};
    // Recognising by shape accepts the damaged file; recognising by fields fails at the same byte.
    EXPECT_EQ(ReconoceFormato(danado, candidatos, Comprobacion::Forma).formato, &kLineas);
    const FormatoReconocido estricto = ReconoceFormato(danado, candidatos, Comprobacion::Campos);
    ASSERT_FALSE(estricto);
    EXPECT_EQ(estricto.fallo->posicion, 16u);
}

TEST(FormatoFichero, WritesTaggedPagesAsOneLine) {
    pruebas::DirTemporal dir;
    SalidaFormateada salida(kPaginado, dir.Ruta() / "RET.115");
    salida.Registro(kCabeceraBytes);
    salida.Registro(kPagina01Bytes);
    salida.Registro(kCierreBytes);
    EXPECT_EQ(salida.Registros(), 3);
    // Registros counts the records given, and Confirma returns the path it wrote.
    const auto ruta = salida.Confirma();
    // The paged format writes the records back to back and ends the file with one CR LF.
    EXPECT_EQ(pruebas::LeeFichero(ruta), kCabeceraBytes + kPagina01Bytes + kCierreBytes + "\r\n");
}

}  // namespace
}  // namespace modelos
