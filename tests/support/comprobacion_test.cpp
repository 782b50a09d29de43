// The checks of a written file against its design: each rule a field can
// break, the values fixed by period, the formulas and the line end.
#include "support/comprobacion.h"

#include <gtest/gtest.h>

namespace modelos {
namespace {

// Builds a four-wide amount field that fills its whole width at the given position, then sets its
// sign rule; the page uses it for [1], [2] and [3].
Campo Importe(const char* nombre, int posicion, ReglaSigno signo) {
    Campo c = campo::Importe(nombre, posicion, 4).AnchoCompleto();
    c.signo = signo;
    return c;
}

// A header with the period, one page with a rate fixed by period, a flag, an
// alphanumeric name and three amounts, [3] = [1] - [2].
const Diseno& Cabecera() {
    // Nine bytes: "<H>" at 1, a four-digit year at 4 and a two-character period at 8, so
    // "<H>20251T" reads as year 2025, period 1T, and the fixed values of [T] are looked up by
    // these two.
    static const Diseno d(9, {campo::Constante("Inicio", 1, "<H>"),
                              campo::Numero("Ejercicio", 4, 4), campo::Literal("Periodo", 8, 2)});
    return d;
}

const Diseno& Pagina() {
    // Twenty bytes. [T] at 4 is three wide: the row from 2025 to 9999 lists no period and admits
    // only "000"; the 2024 row covers 4T alone and admits "750" or "500". Amounts carry two
    // decimals, so "0100" is 1,00 and "N002" is -0,02.
    static const Diseno d(
        20, {campo::Constante("Inicio", 1, "<P>"),
             campo::Importe("[T]", 4, 3)
                 .AnchoCompleto()
                 .EnPeriodos({{2025, 9999, {}, {"000"}}, {2024, 2024, {"4T"}, {"750", "500"}}}),
             campo::Alfanumerico("Nombre", 7, 2), Importe("[1]", 9, ReglaSigno::SinNegativos),
             Importe("[2]", 13, ReglaSigno::EnPrimeraPosicion),
             Importe("[3]", 17, ReglaSigno::EnPrimeraPosicion)});
    return d;
}

const FormatoFichero& Formato() {
    // PaginasSinFin puts no line end after the records. The one formula makes [3] equal [1] times
    // 1 plus [2] times -1.
    static const FormatoFichero f{
        "prueba",
        Separacion::PaginasSinFin,
        {{"cabecera", {&Cabecera()}, Repeticion::Uno}, {"pagina", {&Pagina()}, Repeticion::Uno}},
        {{"[3]", {{"[1]", 1}, {"[2]", -1}}}}};
    return f;
}

TEST(CompruebaFichero, EachRuleAFieldCanBreak) {
    // The header is 9 bytes, so a field at page position p is reported at 9 + p: [T] at 4 gives
    // 13, Nombre at 7 gives 16, [1] at 9 gives 18, [2] at 13 gives 22 and [3] at 17 gives 26.
    const std::string cabecera = "<H>20251T";
    struct Caso {
        std::string pagina;
        std::string campo;  // "" when the file keeps every rule
        int posicion;       // in the file
        std::string regla;  // part of the rule
    } const casos[] = {
        {"<P>000AB0100N0020102", "", 0, ""},
        {"<P>750AB0100N0020102", "[T]", 13, "admite en 1T de 2025 \"000\" y tiene \"750\""},
        {"<P>000A-0100N0020102", "Nombre", 16, "solo admite letras"},
        {"<P>000ABN100N002N098", "[1]", 18, "no admite negativos"},
        {"<P>000AB0100 0020102", "[2]", 22, "solo admite cifras y una N"},
        {"<P>000AB01X0N0020102", "[1]", 18, "solo admite cifras"},
        {"<P>000AB0100N0020120", "[3]", 26, "es [1] - [2], que suman 1,02, y vale 1,20"},
    };
    // In the base page [3] must be 1,00 - (-0,02) = 1,02, which "0102" is. With "N100" and "N098"
    // the formula still holds (-1,00 + 0,02 = -0,98), so the sign rule is the only finding. The
    // cases with a stray character also expect a single finding, so a field that breaks its own
    // rule adds no formula finding.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pagina);
        const auto hallados = CompruebaFichero(cabecera + c.pagina, Formato());
        if (c.campo.empty()) {
            // The streamed message is built only when the expectation fails, that is, when there
            // is a finding, so front() is not reached on an empty result.
            EXPECT_TRUE(hallados.empty()) << hallados.front().Mensaje();
            continue;
        }
        ASSERT_EQ(hallados.size(), 1u) << hallados.front().Mensaje();
        EXPECT_EQ(hallados[0].campo, c.campo);
        EXPECT_EQ(hallados[0].registro, "pagina");
        EXPECT_EQ(hallados[0].posicion, static_cast<std::size_t>(c.posicion));
        EXPECT_NE(hallados[0].regla.find(c.regla), std::string::npos) << hallados[0].regla;
    }
}

TEST(CompruebaFichero, ThePeriodComesFromTheFileAndTheLineEndIsChecked) {
    // "500" is admitted only by the 2024 row, which applies in 4T alone.
    const std::string pagina = "<P>500AB0100N0020102";
    EXPECT_TRUE(CompruebaFichero("<H>20244T" + pagina, Formato()).empty());
    // In 3T of 2024 no row applies, so [T] is not checked against any list.
    EXPECT_EQ(CompruebaFichero("<H>20243T" + pagina, Formato()).size(), 0u);  // no row: free
    // The same file with CR LF after the page gives exactly one finding, about the line end,
    // because this format takes none.
    const auto conFin = CompruebaFichero("<H>20244T" + pagina + "\r\n", Formato());
    ASSERT_EQ(conFin.size(), 1u);
    EXPECT_NE(conFin[0].Mensaje().find("CR LF"), std::string::npos);
    // A file the format does not read: its reading says why, not the checks.
    EXPECT_TRUE(CompruebaFichero("<X>20244T" + pagina, Formato()).empty());
}

// A declarant whose total and count are those of its declared records.
TEST(CompruebaFichero, TotalsAndCountsOverTheRecordsOfAGroup) {
    // Eight bytes: the count of declared records at 2, two wide, a sign at 4 and the total at 5,
    // which takes its sign from that field.
    static const Diseno declarante(
        8, {campo::Constante("Tipo", 1, "1"), campo::Numero("Declarados", 2, 2),
            campo::Signo("Signo", 4),
            campo::Importe("Total", 5, 4).AnchoCompleto().ConSigno("Signo")});
    static const Diseno declarado(
        6, {campo::Constante("Tipo", 1, "2"), campo::Signo("Signo", 2),
            campo::Importe("Importe", 3, 4).AnchoCompleto().ConSigno("Signo")});
    // The total rule makes Total the sum of Importe times 1 over the records of type declarado;
    // the count rule makes Declarados the number of those records.
    const FormatoFichero formato{"prueba",
                                 Separacion::Lineas,
                                 {{"declarante", {&declarante}, Repeticion::Uno},
                                  {"declarado", {&declarado}, Repeticion::Varios}},
                                 {{"Total", {{"Importe", 1}}, "declarado"}},
                                 {{"Declarados", "declarado"}}};
    // " 0150" is +1,50 and "N0050" is -0,50, so the two declared records sum 1,00; the declarant
    // "102 0100" says 02 records and 1,00, and passes.
    const std::string declarados = "2 0150\r\n2N0050\r\n";
    EXPECT_TRUE(CompruebaFichero("102 0100\r\n" + declarados, formato).empty());
    const auto total = CompruebaFichero("102 0200\r\n" + declarados, formato);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].campo, "Total");
    // Total lies in the first record, so its file position is its own position 5.
    EXPECT_EQ(total[0].posicion, 5u);
    EXPECT_NE(
        total[0].regla.find("Importe de los registros declarado, que suman 1,00, y vale 2,00"),
        std::string::npos)
        << total[0].regla;
    // Only the count is wrong: 03 against the 2 declared records.
    const auto cuenta = CompruebaFichero("103 0100\r\n" + declarados, formato);
    ASSERT_EQ(cuenta.size(), 1u);
    EXPECT_NE(cuenta[0].regla.find("que son 2, y vale 3"), std::string::npos) << cuenta[0].regla;
}

}  // namespace
}  // namespace modelos
