// The fast rounding of the register passes gives exactly what RedondeaDec gives.
#include "models/303/redondeo303.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "support/numeros.h"

namespace {

void Compara(int decimales, double v) {
    const modelos::Redondeo r(decimales);
    const double esperado = modelos::RedondeaDec(decimales, v);
    const double obtenido = r(v);
    EXPECT_EQ(std::signbit(obtenido), std::signbit(esperado)) << v << " con " << decimales;
    EXPECT_EQ(obtenido, esperado) << std::hexfloat << v << " con " << decimales;
}

TEST(Redondeo303, CasosConocidos) {
    const modelos::Redondeo dos(2), cero(0);
    EXPECT_EQ(dos(2.675), 2.67);  // the double lies below 2.675
    EXPECT_EQ(dos(0.125), 0.13);  // an exact tie goes away from zero
    EXPECT_EQ(dos(-0.125), -0.13);
    EXPECT_EQ(dos(1.005), 1.0);  // below the tie too
    EXPECT_EQ(cero(2.5), 3);
    EXPECT_EQ(cero(-2.5), -3);
    EXPECT_EQ(cero(2.4), 2);
    EXPECT_FALSE(std::signbit(dos(-0.001)));
}

TEST(Redondeo303, IgualQueRedondeaDec) {
    std::mt19937_64 g(303);
    std::uniform_int_distribution<long long> centimos(-100000000, 100000000);
    std::uniform_real_distribution<double> real(-1e6, 1e6);
    for (int decimales : {0, 1, 2, 3, 4}) {
        for (int i = 0; i < 20000; ++i) {
            // Values near ties: amounts with one more decimal ending in 5.
            const long long c = centimos(g);
            Compara(decimales, (c * 10 + 5) / std::pow(10.0, decimales + 1));
            Compara(decimales, c / std::pow(10.0, decimales));
            Compara(decimales, real(g));
            Compara(decimales, real(g) * 1e-6);
        }
    }
    for (double v : {0.0, -0.0, 0.5, 1.5, -1.5, 4503599627370495.5, 1e15, 1e300, -1e300, 5e-324,
                     std::numeric_limits<double>::max()}) {
        for (int decimales : {0, 2, 16}) Compara(decimales, v);
    }
}

}  // namespace
