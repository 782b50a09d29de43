// The field kinds of the designs in force, the paginated header and the IBAN.
#include "models/vigentes/pagina_aeat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/vigentes/desarrollador.h"
#include "models/vigentes/iban.h"
#include "support/error.h"
#include "support/texto.h"

namespace modelos {
namespace {

// Amounts are written in cents, zero-padded to the field's length. A signed field puts 'N' in the
// first byte when the amount is negative. A value whose digits do not fit is refused: 1000 needs
// 100000, six digits, in a 5-byte field, and −100 needs 'N' plus 10000, six bytes.
TEST(ImporteAeat, SignedAndUnsignedFields) {
    struct Caso {
        double valor;
        int longitud;
        bool conSigno;
        const char* esperado;  // nullptr: refused
    } const casos[] = {
        {1234.56, 17, true, "00000000000123456"},
        {-1234.56, 17, true, "N0000000000123456"},
        {-0.004, 17, false, "00000000000000000"},  // rounds to zero, not negative
        {-0.01, 17, false, nullptr},
        {21, 5, false, "02100"},
        {1000, 5, false, nullptr},
        {-99.99, 5, true, "N9999"},
        {-100, 5, true, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const Campo campo = c.conSigno ? aeat::ImporteN("[01]", 1, c.longitud)
                                       : aeat::Importe("[01]", 1, c.longitud);
        if (c.esperado) {
            const std::string bytes = FormateaCampo(campo, c.valor);
            EXPECT_EQ(bytes, c.esperado);
            // Reading back gives the value rounded to cents, so −0.004 reads as 0.
            EXPECT_DOUBLE_EQ(LeeImporteAeat(bytes), std::round(c.valor * 100) / 100);
        } else {
            EXPECT_THROW(FormateaCampo(campo, c.valor), Error);
        }
    }
}

TEST(ImporteAeat, TheRefusalNamesTheField) {
    try {
        FormateaCampo(aeat::Importe("[87]", 1), -5.0);
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("[87]"), std::string::npos) << e.what();
    }
}

TEST(PaginaAeat, WritesAndReadsBack) {
    const Diseno pagina(20, {campo::Constante("Inicio", 1, "<T>"), aeat::An("Nombre", 4, 5),
                             aeat::ImporteN("[01]", 9, 6), aeat::Importe("[02]", 15, 6)});
    Registro e(pagina);
    e.Texto("Nombre", "peña").Importe("[01]", -1.5);
    // The 20 bytes are "<T>", then "peña" upper-cased with Ñ as byte 0xD1 and one blank of
    // padding, then −1.5 as "N00150", then the unset [02] as "000000".
    EXPECT_EQ(e.Contenido(),
              "<T>PE\xD1"
              "A N00150000000");
    auto campos = LeePaginaAeat(pagina, e.Contenido());
    EXPECT_DOUBLE_EQ(LeeImporteAeat(campos["[01]"]), -1.5);
    // The unsigned [02] refuses a negative amount at the Registro level as well, not only in
    // FormateaCampo.
    EXPECT_THROW(e.Importe("[02]", -1), Error);
    // On reading, a page whose constant opening differs from "<T>" is refused.
    EXPECT_THROW(LeePaginaAeat(pagina, "<X>" + e.Contenido().substr(3)), Error);
}

// A field whose value the design fixes by period: the period's value by
// default, the others refused naming field, value and period.
TEST(PaginaAeat, ValuesFixedByPeriod) {
    // [154] is fixed to "00750" in the 4T of 2024 and to "00000" in every period from 2025 on.
    // Prorrata defaults to '2', and in any year's 4T only "2" or "1" are allowed.
    const Diseno pagina(
        7, {aeat::Tipo("[154]", 1, {{2024, 2024, {"4T"}, {"00750"}}, {2025, 9999, {}, {"00000"}}}),
            aeat::Indicador("Prorrata", 6, '2').EnPeriodos({{0, 9999, {"4T"}, {"2", "1"}}}),
            aeat::Num("Otro", 7, 1)});
    // With no period set, no rule applies: [154] is all zeros, Prorrata is '2' and Otro is '0'.
    EXPECT_EQ(Registro(pagina).Contenido(), "0000020");
    EXPECT_EQ(Registro(pagina).Periodo(2024, "4T").Contenido(), "0075020");
    EXPECT_EQ(Registro(pagina).Periodo(2026, "1T").Contenido(), "0000020");
    EXPECT_EQ(Registro(pagina).Periodo(2024, "4T").Numero("Prorrata", 1).Contenido(), "0075010");
    // The 3T of 2024 matches no rule for [154], so an amount of 5 is accepted and written as
    // "00500".
    EXPECT_EQ(Registro(pagina).Periodo(2024, "3T").Importe("[154]", 5).Contenido(), "0050020");
    try {
        // In the 2T of 2025, [154] is fixed to "00000", so 7.5 is refused. The message must name
        // the field, both fixed values and the period.
        Registro(pagina).Periodo(2025, "2T").Importe("[154]", 7.5);
        FAIL();
    } catch (const Error& e) {
        const std::string m = e.what();
        for (const char* parte : {"[154]", "\"00000\"", "\"00750\"", "2T de 2025"})
            EXPECT_NE(m.find(parte), std::string::npos) << m;
    }
}

TEST(TextoAeat, UpperCaseWithoutAccentsKeepingEnyeAndCedilla) {
    // Ñ and Ç are kept as Latin-1 bytes 0xD1 and 0xC7, while other accents are dropped. The comma
    // and the hyphen become blanks, and two blanks pad the result to 16 bytes.
    EXPECT_EQ(TextoAeat("Peña, Çà é-ü 7", 16),
              "PE\xD1"
              "A  \xC7"
              "A E U 7  ");
    // The text is cut to the requested width: "año" at width 2 gives "AÑ".
    EXPECT_EQ(TextoAeat("año", 2), "A\xD1");
}

TEST(CabeceraPaginada, HoldsVersionAndDeveloper) {
    // The header is 328 bytes. The version "010 " sits at offset 92, and the developer NIF,
    // upper-cased and without its hyphen, at offset 100.
    const std::string c = CabeceraPaginada("303", 2026, "1T", {"010 ", "b-12345678"});
    ASSERT_EQ(c.size(), 328u);
    EXPECT_EQ(c.substr(0, 22),
              "<T30302026"
              "1T0000><AUX>");
    EXPECT_EQ(c.substr(92, 4), "010 ");
    EXPECT_EQ(c.substr(100, 9), "B12345678");
    EXPECT_EQ(c.substr(322), "</AUX>");
    EXPECT_EQ(CierrePaginado("303", 2026, "1T"),
              "</T30302026"
              "1T0000>");
    EXPECT_EQ(VersionAux("0.1.0"), "010 ");
    // Quarter code 3 gives "3T", and code 19 gives "09".
    EXPECT_EQ(PeriodoAeat(3), "3T");
    EXPECT_EQ(PeriodoAeat(19), "09");
}

TEST(Iban, BuiltFromTheBankCodeAndChecked) {
    // Blanks in the bank code are ignored, and check digits 91 are computed for these 20 digits.
    EXPECT_EQ(IbanDeCodigoBanco("2100 0418 45 0200051332"), "ES9121000418450200051332");
    EXPECT_EQ(IbanDeCodigoBanco("00810216730001234567").substr(0, 4), "ES74");
    // The IBAN is normalised by upper-casing it and removing blanks before checking.
    EXPECT_EQ(CompruebaIban("es91 2100 0418 4502 0005 1332"), "ES9121000418450200051332");
    EXPECT_THROW(IbanDeCodigoBanco("2100041845020005133"), Error);  // 19 digits
    EXPECT_THROW(IbanDeCodigoBanco("2100041845020005133X"), Error);
    // These are the same digits as the valid IBAN, but with check digits 92 instead of 91.
    EXPECT_THROW(CompruebaIban("ES9221000418450200051332"), Error);  // check digits
    EXPECT_THROW(CompruebaIban("DE89370400440532013000"), Error);    // not Spanish
}

}  // namespace
}  // namespace modelos
