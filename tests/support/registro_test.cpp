#include "support/registro.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/error.h"
#include "support/texto.h"

namespace modelos {
namespace {

const Diseno& Ejemplo() {
    static const Diseno diseno(30, {{"TIPO", 1, 1},
                                    {"EJERCICIO", 2, 4},
                                    {"NOMBRE", 6, 10},
                                    {"IMPORTE", 16, 8},
                                    {"ENTERO", 24, 3},
                                    {"CODIGO", 27, 4}});
    return diseno;
}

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
    r.Literal("TIPO", "1")
        .Numero("EJERCICIO", 2024)
        .Texto("NOMBRE", "Muñoz & Cía, S.L.")
        .Importe("IMPORTE", -1234.567)
        .Importe("ENTERO", 12.5, 0);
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
    EXPECT_EQ(r.Contenido().substr(5, 10), Utf8ACp1252("PEÑA ÇÑ   "));
    r.Literal("NOMBRE", "peña € 12345678");
    EXPECT_EQ(r.Contenido().substr(5, 10), Utf8ACp1252("peña € 123"));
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
    EXPECT_EQ(r.Contenido().substr(0, 15), antes.substr(0, 15));
}

}  // namespace
}  // namespace modelos
