// The fast exact rounding of the 340 writer gives what the general routines give.
#include "models/340/importes340.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "support/error.h"
#include "support/numeros.h"

using namespace modelos;

namespace {

// Fixed edge values, plus 5000 rounds from a generator seeded with 340, so every run gets the same
// list. Each round adds whole cents, thousandths full of ties, multiples of 0.005, a random finite
// bit pattern, and a 53-bit mantissa scaled by 2^-60 to 2^39.
std::vector<double> Valores() {
    std::vector<double> v = {
        0.0,      -0.0,  0.125,   2.675,        -2.5,           2.5,
        0.005,    0.015, 1e-7,    5e-324,       -1e-300,        0.5,
        1234.565, 6000,  6000.01, 1e10,         9999999999.995, 99999999999999.99,
        1e15,     1e17,  1e30,    123456789.125};
    std::mt19937_64 azar(340);
    std::uniform_int_distribution<long long> centimos(-1000000000000LL, 1000000000000LL);
    std::uniform_int_distribution<int> milesimas(-2000000, 2000000);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 5000; ++i) {
        v.push_back(static_cast<double>(centimos(azar)) / 100);
        v.push_back(milesimas(azar) / 1000.0);  // many ties at the third decimal
        v.push_back(milesimas(azar) * 0.005);
        std::uint64_t b = bits(azar);
        double d;
        std::memcpy(&d, &b, sizeof d);
        if (std::isfinite(d)) v.push_back(d);
        v.push_back(std::ldexp(static_cast<double>(bits(azar) >> 11), -60 + i % 100));
    }
    return v;
}

TEST(Importes340, RedondeoIgualAlGeneral) {
    for (double valor : Valores())
        for (int decimales = 0; decimales <= 4; ++decimales) {
            const double general = RedondeaDec(decimales, valor);
            const double rapido = RedondeaDec340(decimales, valor);
            // The two results must be equal bit for bit, except that two zeros of either sign are
            // accepted.
            ASSERT_TRUE(std::memcmp(&general, &rapido, sizeof general) == 0 ||
                        (general == 0 && rapido == 0))
                << valor << " con " << decimales << " decimales: " << general << " / " << rapido;
        }
}

TEST(Importes340, CifrasIgualesALasDelRegistro) {
    // A 49-byte design whose numeric fields are 5, 13, 15 and 16 wide, one for each width the
    // writer uses.
    const Diseno diseno(
        49, {{"CINCO", 1, 5}, {"TRECE", 6, 13}, {"QUINCE", 19, 15}, {"DIECISIETE", 34, 16}});
    for (double valor : Valores())
        for (const char* campo : {"CINCO", "TRECE", "QUINCE", "DIECISIETE"}) {
            Registro general(diseno), rapido(diseno);
            std::string errorGeneral, errorRapido;
            try {
                // The general writer with 2 decimals. Importe340 must leave the same bytes and
                // throw the same message.
                general.Importe(campo, valor, 2);
            } catch (const Error& e) {
                errorGeneral = e.what();
            }
            try {
                Importe340(rapido, diseno, campo, valor);
            } catch (const Error& e) {
                errorRapido = e.what();
            }
            ASSERT_EQ(general.Contenido(), rapido.Contenido()) << valor << " en " << campo;
            ASSERT_EQ(errorGeneral, errorRapido) << valor << " en " << campo;
        }
}

TEST(Importes340, Digitos) {
    // Rounds the exact binary value. 0.125 is exact, so the tie goes up to 13, while 2.675 lies
    // just below and gives 267. -2.5 gives 3, with the sign dropped, and NaN gives no digits.
    EXPECT_EQ(DigitosRedondeados(0.125, 2), "13");
    EXPECT_EQ(DigitosRedondeados(2.675, 2), "267");
    EXPECT_EQ(DigitosRedondeados(-2.5, 0), "3");
    EXPECT_EQ(DigitosRedondeados(0.0, 2), "0");
    EXPECT_EQ(DigitosRedondeados(NAN, 2), std::nullopt);
}

}  // namespace
