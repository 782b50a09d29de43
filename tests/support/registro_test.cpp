/*
 * Tests fixed-width records described by a Diseno, a layout whose fields must cover every position
 * from 1 to the record length exactly once. Registro fills a blank record through typed setters
 * that convert, round and pad each value. LeeRegistro returns raw field bytes, DecodificaRegistro
 * turns them into typed values, and EscribeRegistro writes those values back. Faults of the
 * calling program throw std::logic_error, such as a bad layout, an unknown name or a setter of the
 * wrong kind. Data that does not fit or cannot be read throws Error, or ErrorRegistro carrying a
 * position.
 */
#include "support/registro.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

#include "support/error.h"
#include "support/texto.h"

namespace modelos {
namespace {

// A 30-byte layout built once and shared by several tests. TIPO is 1, EJERCICIO 2-5, NOMBRE 6-15,
// IMPORTE 16-23, ENTERO 24-26 with no decimals, and CODIGO 27-30.
const Diseno& Ejemplo() {
    static const Diseno diseno(
        30, {campo::Constante("TIPO", 1, "1"), campo::Numero("EJERCICIO", 2, 4),
             campo::Texto("NOMBRE", 6, 10), campo::Importe("IMPORTE", 16, 8),
             campo::Importe("ENTERO", 24, 3, 0), campo::Literal("CODIGO", 27, 4)});
    return diseno;
}

// A layout is checked as a whole when built. Width 0 and a repeated name are refused even when the
// widths add up to the stated length.
TEST(Diseno, RejectsGapsOverlapsAndWrongTotals) {
    EXPECT_NO_THROW(Diseno(5, {{"A", 1, 2}, {"B", 3, 3}}));
    EXPECT_THROW(Diseno(5, {{"A", 1, 2}, {"B", 4, 2}}), std::logic_error);  // gap
    EXPECT_THROW(Diseno(5, {{"A", 1, 2}, {"B", 2, 4}}), std::logic_error);  // overlap
    EXPECT_THROW(Diseno(5, {{"A", 2, 4}}), std::logic_error);               // not from 1
    EXPECT_THROW(Diseno(6, {{"A", 1, 2}, {"B", 3, 3}}), std::logic_error);  // short
    EXPECT_THROW(Diseno(2, {{"A", 1, 2}, {"A", 3, 0}}), std::logic_error);  // empty field
    EXPECT_THROW(Diseno(4, {{"A", 1, 2}, {"A", 3, 2}}), std::logic_error);  // repeated name
    EXPECT_THROW(Ejemplo().Busca("NADA"), std::logic_error);
}

TEST(Registro, BuildsAndReadsBackARecord) {
    Registro r(Ejemplo());
    r.Numero("EJERCICIO", 2024)
        .Texto("NOMBRE", "Muñoz & Cía, S.L.")
        .Importe("IMPORTE", -1234.567)
        .Importe("ENTERO", 12.5);
    // Worked example. NOMBRE is upper-cased, drops the accent of í but keeps Ñ, and is cut to 10
    // bytes. -1234.567 rounds to 1234,57 and is written as 123457, with zeros in front and no
    // minus sign. 12.5 with no decimals becomes 013. CODIGO was never set, so it stays blank.
    EXPECT_EQ(r.Contenido(), Utf8ACp1252("12024MUÑOZ & CI00123457013    "));
    const auto campos = LeeRegistro(Ejemplo(), r.Contenido());
    EXPECT_EQ(campos.at("NOMBRE"), Utf8ACp1252("MUÑOZ & CI"));
    EXPECT_EQ(campos.at("IMPORTE"), "00123457");
    EXPECT_EQ(campos.at("ENTERO"), "013");
    EXPECT_EQ(campos.at("CODIGO"), "    ");
    EXPECT_THROW(LeeRegistro(Ejemplo(), r.Contenido() + "x"), Error);
}

TEST(Registro, TextAndLiteralConvertToWindows1252) {
    Registro r(Ejemplo());
    r.Texto("NOMBRE", "peña ÇÑ");
    // NOMBRE starts at position 6, which is offset 5 in the string.
    EXPECT_EQ(r.Contenido().substr(5, 10), Utf8ACp1252("PEÑA ÇÑ   "));
    const Diseno literal(10, {campo::Literal("LIBRE", 1, 10)});
    // A Literal field keeps case and the euro sign but is still cut to its width.
    EXPECT_EQ(Registro(literal).Texto("LIBRE", "peña € 12345678").Contenido(),
              Utf8ACp1252("peña € 123"));
    // A line end or another control character never reaches the file: it
    // would split the record.
    EXPECT_EQ(Registro(literal).Texto("LIBRE", "a\r\nb\tc\x7F").Contenido(), "a  b c    ");
    // Bytes copies its argument untouched, with no conversion. It must fill the field exactly, as
    // the 3- and 5-byte cases further down show.
    r.Bytes("CODIGO",
            "\xD1"
            "ABC");
    EXPECT_EQ(r.Contenido().substr(26),
              "\xD1"
              "ABC");
}

TEST(Registro, ValuesThatDoNotFitNameTheField) {
    Registro r(Ejemplo());
    const std::string antes = r.Contenido();
    try {
        r.Importe("IMPORTE", 123456.78);  // 8 positions: a 0, 5 integer digits, 2 decimals
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "El importe 123456,78 no cabe en el campo IMPORTE (8 posiciones)");
    }
    // 99999.994 rounds down to 99999,99, which just fills the five integer digits.
    EXPECT_NO_THROW(r.Importe("IMPORTE", 99999.994));
    EXPECT_THROW(r.Importe("IMPORTE", 99999.996), Error);  // rounds to 100000,00
    EXPECT_THROW(r.Numero("EJERCICIO", 12345), Error);
    EXPECT_THROW(r.Numero("EJERCICIO", -1), Error);
    EXPECT_THROW(r.Bytes("CODIGO", "ABC"), Error);
    EXPECT_THROW(r.Bytes("CODIGO", "ABCDE"), Error);
    EXPECT_THROW(r.Texto("NADA", "x"), std::logic_error);
    try {
        r.Numero("EJERCICIO", 12345);
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("EJERCICIO"), std::string::npos) << e.what();
    }
    // Refused values leave the record as it was. Only the first 15 bytes are compared, because
    // IMPORTE was really written with 99999.994 above.
    EXPECT_EQ(r.Contenido().substr(0, 15), antes.substr(0, 15));
}

// One field of each kind, as the return layouts use them.
const Diseno& Tipado() {
    // A 45-byte layout. SIGNO at 11 carries the sign of APARTE 12-17, while N 18-23 keeps its own
    // sign inside. SINSIGNO 24-28 is zero-filled when unset. FECHA 29-36 is year first and DIA
    // 37-44 is day first.
    static const Diseno diseno(
        45, {campo::Constante("TIPO", 1, "2"), campo::Texto("NOMBRE", 2, 6),
             campo::Numero("NUMERO", 8, 3), campo::Signo("SIGNO", 11),
             campo::Importe("APARTE", 12, 6).ConSigno("SIGNO"), campo::Importe("N", 18, 6).SignoN(),
             campo::Importe("SINSIGNO", 24, 5).Cero(), campo::Fecha("FECHA", 29),
             campo::Fecha("DIA", 37, OrdenFecha::DDMMAAAA), campo::Marca("MARCA", 45)});
    return diseno;
}

// The bytes split as 2, ÑU SA , 007, N, 001250, N00150, 00000, 20240229, eight blanks for the
// unset DIA, and X.
const std::string kTipado = Utf8ACp1252("2ÑU SA 007N001250N001500000020240229        X");

TEST(Registro, WritesEachKindOfField) {
    Registro r(Tipado());
    r.Texto("NOMBRE", "ñu sa").Numero("NUMERO", 7).Importe("APARTE", -12.5);
    r.Importe("N", -1.5).Fecha("FECHA", Fecha{2024, 2, 29}).Marca("MARCA", true);
    EXPECT_EQ(r.Contenido(), kTipado);
    EXPECT_TRUE(Tipado().Reconoce(kTipado));
    EXPECT_FALSE(Tipado().Reconoce("3" + kTipado.substr(1)));
    EXPECT_FALSE(Tipado().Reconoce(kTipado + " "));
}

TEST(Registro, DecodesTypedValuesAndWritesThemBack) {
    const RegistroLeido r = DecodificaRegistro(Tipado(), kTipado);
    EXPECT_EQ(r.Texto("TIPO"), "2");
    EXPECT_EQ(r.Texto("NOMBRE"), "ÑU SA");
    EXPECT_EQ(r.Numero("NUMERO"), 7);
    EXPECT_EQ(r.Texto("SIGNO"), "N");
    EXPECT_DOUBLE_EQ(r.Importe("APARTE"), -12.5);
    EXPECT_DOUBLE_EQ(r.Importe("N"), -1.5);
    EXPECT_DOUBLE_EQ(r.Importe("SINSIGNO"), 0);
    EXPECT_EQ(r.Fecha("FECHA"), (Fecha{2024, 2, 29}));
    EXPECT_TRUE(r.Vacio("DIA"));
    EXPECT_TRUE(r.Marca("MARCA"));
    // Writing the decoded values gives back the same bytes.
    EXPECT_EQ(EscribeRegistro(Tipado(), r.valores), kTipado);
    // Values are held in a std::variant, so reading one as the wrong kind throws the standard
    // library's exception.
    EXPECT_THROW(r.Numero("NOMBRE"), std::bad_variant_access);
}

TEST(Registro, DecodingNamesTheFieldAndItsPosition) {
    const struct {
        int posicion;
        std::string bytes;
    } casos[] = {{1, "3"},       {2, "u"},         {8, "0a7"},       {11, "X"},
                 {18, "0N0150"}, {29, "20240230"}, {37, "3102202 "}, {45, "Y"}};
    for (const auto& c : casos) {
        std::string registro = kTipado;
        // Each case overwrites bytes from a 1-based position. The error must name the position
        // where the field starts, even when the bad byte lies further in. For example, the a at 9
        // is reported as 8, and the N at 19 as 18.
        registro.replace(static_cast<std::size_t>(c.posicion - 1), c.bytes.size(), c.bytes);
        try {
            DecodificaRegistro(Tipado(), registro);
            ADD_FAILURE() << c.posicion;
        } catch (const ErrorRegistro& e) {
            EXPECT_EQ(e.Posicion(), c.posicion) << e.what();
        }
    }
}

TEST(Registro, AmountSignRules) {
    const Campo clasico = campo::Importe("I", 1, 6);
    const Campo completo = clasico.AnchoCompleto();
    const struct {
        Campo campo;
        double valor;
        const char* bytes;  // nullptr: does not fit
    } casos[] = {
        {clasico, -12.5, "001250"},
        {clasico, 999.994, "099999"},
        {clasico, 999.995, nullptr},
        {completo, 9999.99, "999999"},
        {completo.SignoN(), -999.99, "N99999"},
        {completo.SignoN(), -9999.99, nullptr},
        {clasico.SignoN(), -0.001, "000000"},
        {campo::Importe("P", 1, 3, 0), 12.5, "013"},
    };
    // A nullptr case must throw. 999.995 rounds to 1000,00, which is four integer digits where the
    // classic field keeps its first position as 0. -9999.99 would need N plus six digits. -0.001
    // rounds to zero and gets no N.
    for (const auto& c : casos) {
        if (c.bytes)
            EXPECT_EQ(FormateaCampo(c.campo, c.valor), c.bytes) << c.valor;
        else
            EXPECT_THROW(FormateaCampo(c.campo, c.valor), Error) << c.valor;
    }
}

TEST(Registro, AValueOfAnotherKindIsAFaultOfTheProgram) {
    Registro r(Tipado());
    EXPECT_THROW(r.Numero("NOMBRE", 1), std::logic_error);
    EXPECT_THROW(r.Texto("NUMERO", "1"), std::logic_error);
    // TIPO is a constant and SIGNO is only written through its amount, so neither accepts Texto.
    EXPECT_THROW(r.Texto("TIPO", "2"), std::logic_error);
    EXPECT_THROW(r.Texto("SIGNO", "N"), std::logic_error);
    EXPECT_THROW(Diseno(2, {campo::Texto("S", 1, 1), campo::Importe("I", 2, 1, 0).ConSigno("S")}),
                 std::logic_error);
    // A constant with an empty value is refused when the layout is built.
    EXPECT_THROW(Diseno(2, {campo::Marca("M", 1), campo::Constante("C", 2, "")}), std::logic_error);
}

}  // namespace
}  // namespace modelos
