#include "support/nif.h"

#include <gtest/gtest.h>

namespace {

using modelos::ClaseNif;

struct Caso {
    const char* nif;
    ClaseNif clase;
    bool valido;
    char esperado;
};

// Valid identifiers of every kind, and each one with its check character changed.
const Caso kCasos[] = {
    {"12345678Z", ClaseNif::Dni, true, 'Z'},
    {"12345678A", ClaseNif::Dni, false, 'Z'},
    {"00000000T", ClaseNif::Dni, true, 'T'},
    {"K1234567L", ClaseNif::Dni, true, 'L'},
    {"X1234567L", ClaseNif::Nie, true, 'L'},
    {"X1234567T", ClaseNif::Nie, false, 'L'},
    {"Y1234567X", ClaseNif::Nie, true, 'X'},
    {"Z1234567R", ClaseNif::Nie, true, 'R'},
    {"B12345674", ClaseNif::Cif, true, '4'},
    {"B12345675", ClaseNif::Cif, false, '4'},
    {"B1234567D", ClaseNif::Cif, false, '4'},  // a company limited by shares takes a digit
    {"P1234567D", ClaseNif::Cif, true, 'D'},
    {"P12345674", ClaseNif::Cif, false, 'D'},  // a public body takes a letter
    {"G12345674", ClaseNif::Cif, true, '4'},   // an association takes either
    {"G1234567D", ClaseNif::Cif, true, '4'},
    {"A58818501", ClaseNif::Cif, true, '1'},
    {"FR12345678901", ClaseNif::Extranjero, true, 0},
    {"DE123456789", ClaseNif::Extranjero, true, 0},
    {"", ClaseNif::Desconocida, false, 0},
    {"1234567Z", ClaseNif::Desconocida, false, 0},   // one digit short
    {"123456789", ClaseNif::Desconocida, false, 0},  // no letter
    {"I12345674", ClaseNif::Desconocida, false, 0},  // no entity uses I
    {"ES12345678Z", ClaseNif::Desconocida, false, 0},
};

TEST(Nif, CheckCharactersOfEveryKind) {
    for (const Caso& c : kCasos) {
        const auto r = modelos::CompruebaNif(c.nif);
        EXPECT_EQ(r.clase, c.clase) << c.nif;
        EXPECT_EQ(r.valido, c.valido) << c.nif;
        EXPECT_EQ(r.esperado, c.esperado) << c.nif;
    }
}

TEST(Nif, CleanedAsTheReturnsWriteIt) {
    EXPECT_EQ(modelos::NifLimpio(" b-12.345.674 "), "B12345674");
    EXPECT_EQ(modelos::NifLimpio("44963881 p"), "44963881P");
    EXPECT_EQ(modelos::NifLimpio("Ñ1"), "1");
}

}  // namespace
