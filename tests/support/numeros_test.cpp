/*
 * Checks the number helpers for return files: rounding a double to a count of decimals from its
 * exact binary value with ties away from zero, writing it through a mask of zeros with a decimal
 * comma, padding integers, turning a masked amount into bare digits, reading numbers from text,
 * and writing numbers for messages or as short text. 2.675 and 1.005 round down because their
 * nearest double lies below the decimal written, while exact halves such as 0.125 round away from
 * zero.
 */
#include "support/numeros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/error.h"

namespace modelos {
namespace {

TEST(RedondeaDec, RoundsTheExactExpansionWithTiesAwayFromZero) {
    const struct {
        int decimales;
        double valor, esperado;
    } casos[] = {
        {0, 2.5, 3},
        {0, -2.5, -3},
        {0, 0.5, 1},
        {0, 1.5, 2},
        {0, 0.49999999999999994, 0},
        {2, 0.125, 0.13},
        {2, -0.125, -0.13},
        {2, 2.675, 2.67},
        {2, 1.005, 1.00},
        {2, 1.015, 1.01},
        {2, 1.125, 1.13},
        {2, 999.995, 1000},
        {2, 0.0, 0},
        {2, -0.001, 0},
        {3, 1.0005, 1.0},
        {2, 1e20, 1e20},
        {1, 0.05, 0.1},
        {4, 3005.06, 3005.06},
    };
    // Results are compared exactly, so each rounding must land on the same double as the expected
    // literal.
    for (const auto& c : casos)
        EXPECT_EQ(RedondeaDec(c.decimales, c.valor), c.esperado)
            << c.valor << " a " << c.decimales << " decimales";
    // -0.001 rounds to plain zero, not negative zero.
    EXPECT_FALSE(std::signbit(RedondeaDec(2, -0.001)));
}

TEST(FormateaMascara, MasksOfTheReturnFiles) {
    // The zeros before the point set the least number of integer digits and those after it the
    // decimals; a negative value gets a "-" in front of the padded digits, so "-000000001234,56"
    // is one longer than its mask.
    const struct {
        double valor;
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {21, "00.00", "21,00"},
        {1234.56, "0000000000.00", "0000001234,56"},
        {1234.56, "000000000000.00", "000000001234,56"},
        {1234.56, "00000000000000.00", "00000000001234,56"},
        {-1234.56, "000000000000.00", "-000000001234,56"},
        {2024, "0000", "2024"},
        {7, "00", "07"},
        {123456, "00", "123456"},  // more digits than the mask: written whole
        {12345.678, "00.00", "12345,68"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0,13"},
        {2.675, "0.00", "2,67"},
        {1.005, "0.00", "1,00"},
        {9.995, "0.00", "9,99"},      // the double is below 9.995
        {99.995, "00.00", "100,00"},  // the double is above
        {-0.004, "0.00", "0,00"},     // never "-0,00"
        {-0.0, "00.00", "00,00"},
        {1e15, "0.00", "1000000000000000,00"},
        {5e-324, "0.00", "0,00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormateaMascara(c.valor, c.mascara), c.esperado) << c.valor << " " << c.mascara;
}

TEST(FormateaMascara, RejectsValuesThatAreNotNumbers) {
    // NaN and infinity throw Error instead of giving text.
    EXPECT_THROW(FormateaMascara(std::nan(""), "0.00"), Error);
    EXPECT_THROW(FormateaMascara(std::numeric_limits<double>::infinity(), "0.00"), Error);
}

TEST(FormateaEntero, PadsWithZeros) {
    EXPECT_EQ(FormateaEntero(7, 4), "0007");
    EXPECT_EQ(FormateaEntero(12345, 4), "12345");
    // The width counts digits only; the minus sign comes on top.
    EXPECT_EQ(FormateaEntero(-7, 4), "-0007");
    EXPECT_EQ(FormateaEntero(0, 0), "0");
    // The most negative long long, whose magnitude no long long can hold, is still written in
    // full.
    EXPECT_EQ(FormateaEntero(std::numeric_limits<long long>::min(), 1), "-9223372036854775808");
}

TEST(ImporteSinComa, DropsSignAndComma) {
    // The result is the digits alone with one leading zero: "000000001234,56" has 14 digits and
    // gives 15, and "21,00" gives "02100".
    EXPECT_EQ(ImporteSinComa("-000000001234,56"), "000000000123456");
    EXPECT_EQ(ImporteSinComa("000000001234,56"), "000000000123456");
    EXPECT_EQ(ImporteSinComa("21,00"), "02100");
    EXPECT_EQ(ImporteSinComa("0005"), "00005");
    // A text without decimals loses its sign as well: a "-" inside a numeric
    // field would shift the whole record.
    EXPECT_EQ(ImporteSinComa("-0005"), "00005");
}

TEST(TextoANumero, DecimalCommaOrPoint) {
    // A comma or a point may mark the decimals, with spaces around and a leading sign allowed; the
    // number may start or end at the separator.
    EXPECT_EQ(TextoANumero("3005,06"), 3005.06);
    EXPECT_EQ(TextoANumero(" 3005.06 "), 3005.06);
    EXPECT_EQ(TextoANumero("-21"), -21);
    EXPECT_EQ(TextoANumero("+,5"), 0.5);
    EXPECT_EQ(TextoANumero("7,"), 7);
    // Thousands separators, exponents, inf, nan and a sign parted from its digits are not read.
    for (const char* malo :
         {"", " ", ",", "-", "1.234,56", "1e5", "abc", "12a", "inf", "nan", "- 1"})
        EXPECT_FALSE(TextoANumero(malo).has_value()) << malo;
}

TEST(TextoAEntero, WholeNumbersOnly) {
    EXPECT_EQ(TextoAEntero(" 2024 "), 2024);
    EXPECT_EQ(TextoAEntero("-3"), -3);
    EXPECT_EQ(TextoAEntero("+3"), 3);
    EXPECT_EQ(TextoAEntero("007"), 7);
    // Decimal parts, doubled signs and a value too large for the integer type give no value.
    for (const char* malo : {"", "3,5", "3.0", "+-3", "--3", "x", "99999999999999999999"})
        EXPECT_FALSE(TextoAEntero(malo).has_value()) << malo;
}

// A damaged rate or amount in a message: the field's decimals, never
// hundreds of digits; no number at all said so.
TEST(CifraDeMensaje, WithTheFieldsDecimals) {
    const struct {
        double valor;
        int decimales;
        const char* texto;
    } casos[] = {
        {7.5, 2, "7,50"},
        {1e-300, 2, "0,00"},
        {-0.004, 2, "0,00"},
        {-1234.565, 2, "-1234,57"},
        {21, 0, "21"},
        {std::numeric_limits<double>::infinity(), 2, "no es un número"},
        {-std::numeric_limits<double>::infinity(), 2, "no es un número"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "no es un número"},
    };
    // Values print with the field's decimals and never as "-0,00"; infinity and NaN give a phrase
    // instead of digits.
    for (const auto& c : casos) EXPECT_EQ(CifraDeMensaje(c.valor, c.decimales), c.texto) << c.valor;
}

TEST(NumeroATexto, ShortestTextWithDecimalComma) {
    EXPECT_EQ(NumeroATexto(3005.06), "3005,06");
    EXPECT_EQ(NumeroATexto(21), "21");
    EXPECT_EQ(NumeroATexto(-0.5), "-0,5");
    // Negative zero writes as "0".
    EXPECT_EQ(NumeroATexto(-0.0), "0");
    // Large values are written in full digits, with no exponent.
    EXPECT_EQ(NumeroATexto(1e20), "100000000000000000000");
    // Each text, read back, gives exactly the same double.
    for (double v : {0.1, 2.675, 1234567.891, -3.0e-7}) EXPECT_EQ(TextoANumero(NumeroATexto(v)), v);
}

}  // namespace
}  // namespace modelos
