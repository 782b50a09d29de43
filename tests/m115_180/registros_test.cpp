// The records of models 115 and 180 built from values, without a database:
// what fits and what must stop the export.
#include <gtest/gtest.h>

#include "comun115_180.h"
#include "models/115_180/disenos115_180.h"
#include "models/115_180/registros115_180.h"
#include "models/115_180/retenciones.h"
#include "support/texto.h"

namespace modelos {
namespace {

// A declarant with a hyphen in its CIF and an ñ and an accent in its name; nothing else is filled.
Declarante Empresa() {
    Declarante d;
    d.Cif = "B-46000018";
    d.Nombre = "Peñón";
    d.Ejercicio = "2023";
    return d;
}

TEST(Porcentaje180, FitsFromZeroTo99_99) {
    // The rate is written as four digits of hundredths, rounded: 9.5 gives 0950 and 0.125 gives
    // 0013.
    const std::pair<double, const char*> casos[] = {{19, "1900"}, {21, "2100"},    {9.5, "0950"},
                                                    {0, "0000"},  {99.99, "9999"}, {0.125, "0013"}};
    for (const auto& [ret, texto] : casos) EXPECT_EQ(Porcentaje180(ret), texto) << ret;
    // 99.996 rounds to 100,00 and fails like 100; negative rates fail too.
    for (double ret : {100.0, 99.996, -1.0, 150.0}) {
        const std::string m = pruebas::MensajeDe([&] { Porcentaje180(ret); });
        EXPECT_NE(m.find("PORCENTAJE"), std::string::npos) << ret << ": " << m;
    }
}

TEST(Registro115, AmountsFromTenThousandMillionsDoNotFit) {
    Parametros115 p;
    p.ItemPeriodo = 0;
    // 9999999999,99 is the largest amount 13 positions of cents hold, written 0999999999999;
    // 1900000000,01 is written 0190000000001.
    TotalesRetenciones t{9999999999.99, 1900000000.01, 1};
    const std::string r = Registro115(Empresa(), p, t, Fecha{2023, 4, 20});
    ASSERT_EQ(r.size(), 751u);
    EXPECT_EQ(r.substr(160, 26),
              "0999999999999"
              "0190000000001");
    // The date fills the last 16 bytes, from position 735.
    EXPECT_EQ(r.substr(735), "20ABRIL     2023");
    // ñ becomes Ñ and an accented vowel loses its accent.
    EXPECT_EQ(r.substr(21, 34), "PE\xD1OPE\xD1ON" + pruebas::B(25));

    // 9999999999.995 rounds up to ten thousand millions, and a negative of that size does not fit
    // either.
    for (TotalesRetenciones grande :
         {TotalesRetenciones{1e10, 1, 1}, TotalesRetenciones{1, 1e10, 1},
          TotalesRetenciones{-1e10, 1, 1}, TotalesRetenciones{9999999999.995, 1, 1}}) {
        const std::string m = pruebas::MensajeDe([&] {
            Registro115(Empresa(), p, grande, Fecha{2023, 4, 20});
        });
        EXPECT_NE(m.find("no cabe"), std::string::npos) << m;
    }
    // PERCEPTORES has six positions, so a million landlords do not fit.
    TotalesRetenciones muchos{1, 1, 1000000};
    EXPECT_NE(pruebas::MensajeDe([&] {
                  Registro115(Empresa(), p, muchos, Fecha{2023, 4, 20});
              }).find("PERCEPTORES"),
              std::string::npos);
}

TEST(Registro180, DeclarantTotalsFitUpToAMillionMillions) {
    Parametros180 p;
    // Count 2, sign N, the base in 15 positions without its sign, then 5,00 withheld as
    // 000000000000500.
    const std::string r = Registro180Declarante(Empresa(), p, {-999999999999.99, 5, 2});
    ASSERT_EQ(r.size(), 250u);
    EXPECT_EQ(r.substr(135, 40), "000000002N099999999999999000000000000500");
    EXPECT_NE(pruebas::MensajeDe([&] {
                  Registro180Declarante(Empresa(), p, {1e12, 5, 2});
              }).find("no cabe"),
              std::string::npos);
}

TEST(Registro180, RecipientLimits) {
    LineaRetencion l;
    // The dots and the hyphen are dropped, giving 12345678Z at position 17.
    l.Cif = "12.345.678-Z";
    l.Nombre = "Muñoz & Cía";
    l.Base = 9999999999.99;
    l.Ret = 19;
    l.Retenido = 1899999999.99;
    // Province 46 is written before the 1 and the blank sign.
    const std::string r = Registro180Perceptor(Empresa(), l, 46);
    ASSERT_EQ(r.size(), 250u);
    EXPECT_EQ(r.substr(17, 9), "12345678Z");
    // Letters kept, accents stripped, Ñ kept, as in every name of the file.
    EXPECT_EQ(r.substr(35, 40), "MU\xD1OZ & CIA" + pruebas::B(29));
    EXPECT_EQ(r.substr(75, 38),
              "461 0999999999999"
              "1900"
              "0189999999999"
              "0000");

    const auto mensaje = [&](LineaRetencion x, long long provincia = 46) {
        return pruebas::MensajeDe([&] { Registro180Perceptor(Empresa(), x, provincia); });
    };
    LineaRetencion grande = l;
    grande.Base = 1e10;
    EXPECT_NE(mensaje(grande).find("BASE_RETENCIONES"), std::string::npos);
    grande = l;
    grande.Retenido = 1e10;
    EXPECT_NE(mensaje(grande).find("RETENCIONES"), std::string::npos);
    LineaRetencion tipo = l;
    tipo.Ret = 100;
    EXPECT_NE(mensaje(tipo).find("PORCENTAJE"), std::string::npos);
    // 123 and -1 fail as provinces, while 46 and 0 pass.
    EXPECT_NE(mensaje(l, 123).find("PROVINCIA"), std::string::npos);
    EXPECT_NE(mensaje(l, -1).find("PROVINCIA"), std::string::npos);

    // A negative line writes neither its rate nor its amount, so they cannot stop it.
    LineaRetencion abono = l;
    abono.Base = -500;
    abono.Ret = 100;
    abono.Retenido = -1e12;
    // Province 0 is written as 00.
    EXPECT_EQ(Registro180Perceptor(Empresa(), abono, 0).substr(75, 38),
              "001N0000000050000"
              "0000"
              "0000000000000"
              "0000");
}

TEST(SeleccionRetenciones, RangesCompareWindows1252Bytes) {
    struct Caso {
        const char* valor;
        bool dentro;
    };
    // Each value is tested against the range from the empty string to ZZZZ. ZZZZ0 is longer than
    // the bound, and lower case and Ñ sort above Z, while ZZZY€ is decided at its fourth byte.
    const Caso casos[] = {{"", true},      {"01", true},     {"ZZZZ", true}, {"ZZZZ0", false},
                          {"zzzz", false}, {"ZZZZZ", false}, {"Ñ", false},   {"ZZZY€", true}};
    for (const auto& c : casos) EXPECT_EQ(EnRango(c.valor, "", "ZZZZ"), c.dentro) << c.valor;
    // € is byte 128 and sorts before Ñ (209), although its code point is higher.
    EXPECT_TRUE(EnRango("€", "", "Ñ"));
    EXPECT_FALSE(EnRango("Ñ", "€", "€"));
    EXPECT_TRUE(EnRango("03", "03", "03"));
    EXPECT_FALSE(EnRango("0", "03", "ZZZZ"));  // a prefix sorts first
}

TEST(SeleccionRetenciones, LandlordKey) {
    // Outer blanks are ignored and case is folded, ñ included; inner blanks still count.
    EXPECT_EQ(ClaveArrendador(" 41000002  "), ClaveArrendador("41000002"));
    EXPECT_EQ(ClaveArrendador("4100000a"), ClaveArrendador("4100000A"));
    EXPECT_EQ(ClaveArrendador("4100000ñ"), ClaveArrendador("4100000Ñ"));
    EXPECT_NE(ClaveArrendador("4100 0002"), ClaveArrendador("41000002"));
}

}  // namespace
}  // namespace modelos
