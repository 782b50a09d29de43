/*
 * Checks the calendar helpers on Fecha values: leap years, month lengths and validity, adding
 * days, writing and reading day/month/year and ISO texts, and converting Jet serial numbers to
 * dates and back. A default Fecha{} is the empty date: it is invalid, stays empty through SumaDias
 * and writes as an empty text. Serial 0 is 1899-12-30; the whole part counts days and the fraction
 * is the time of day, rounded to the second.
 */
#include "support/fecha.h"

#include <gtest/gtest.h>

#include <cmath>

namespace modelos {
namespace {

TEST(Fecha, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(EsBisiesto(2024));
    EXPECT_TRUE(EsBisiesto(2000));
    EXPECT_FALSE(EsBisiesto(1900));
    EXPECT_FALSE(EsBisiesto(2023));
    EXPECT_EQ(DiasMes(2, 2024), 29);
    EXPECT_EQ(DiasMes(2, 2100), 28);
    EXPECT_EQ(DiasMes(4, 2023), 30);
    EXPECT_EQ(DiasMes(12, 2023), 31);
    // A month out of range gives zero days rather than failing.
    EXPECT_EQ(DiasMes(13, 2023), 0);
    EXPECT_TRUE(EsValida(Fecha{2024, 2, 29}));
    EXPECT_FALSE(EsValida(Fecha{2023, 2, 29}));
    // The fourth member is the hour, and 24 is out of range.
    EXPECT_FALSE(EsValida(Fecha{2023, 1, 1, 24}));
    EXPECT_FALSE(EsValida(Fecha{}));
}

TEST(Fecha, SumaDiasCrossesMonthsAndYearsAndKeepsTheTime) {
    EXPECT_EQ(SumaDias(Fecha{2024, 2, 28}, 1), (Fecha{2024, 2, 29}));
    // The hour, minute and second carry across the change of year unchanged.
    EXPECT_EQ(SumaDias(Fecha{2023, 12, 31, 10, 20, 30}, 1), (Fecha{2024, 1, 1, 10, 20, 30}));
    EXPECT_EQ(SumaDias(Fecha{2024, 3, 1}, -1), (Fecha{2024, 2, 29}));
    EXPECT_EQ(SumaDias(Fecha{2023, 1, 1}, 365), (Fecha{2024, 1, 1}));
    EXPECT_TRUE(SumaDias(Fecha{}, 5).Vacia());
}

TEST(Fecha, Formats) {
    const Fecha f{2024, 3, 5};
    EXPECT_EQ(FormatoFecha(f), "05/03/2024");
    EXPECT_EQ(FormatoFechaCompacta(f), "20240305");
    EXPECT_EQ(FechaIso(f), "2024-03-05");
    // The time is written only when the date has one; a date at midnight writes just the day.
    EXPECT_EQ(FechaIso(Fecha{2024, 3, 5, 7, 8, 9}), "2024-03-05 07:08:09");
    EXPECT_EQ(FormatoFecha(Fecha{}), "");
    EXPECT_EQ(FechaIso(Fecha{}), "");
}

// The ends of Jet's range and a time of zero seconds keep their widths.
TEST(Fecha, IsoTextAtTheEnds) {
    // Year 100 is padded to four digits, and a time with zero minutes and seconds is still written
    // in full.
    const std::pair<Fecha, const char*> casos[] = {
        {Fecha{100, 1, 1}, "0100-01-01"},
        {Fecha{9999, 12, 31, 23, 59, 59}, "9999-12-31 23:59:59"},
        {Fecha{1899, 12, 30, 0, 0, 1}, "1899-12-30 00:00:01"},
        {Fecha{2024, 2, 29, 12, 0, 0}, "2024-02-29 12:00:00"},
    };
    for (const auto& [fecha, texto] : casos) EXPECT_EQ(FechaIso(fecha), texto);
}

TEST(Fecha, ReadsTexts) {
    EXPECT_EQ(LeeFecha("05/03/2024"), (Fecha{2024, 3, 5}));
    // Day and month may have one or two digits; the year needs four.
    EXPECT_EQ(LeeFecha("5/3/2024"), (Fecha{2024, 3, 5}));
    EXPECT_EQ(LeeFechaIso("2024-03-05"), (Fecha{2024, 3, 5}));
    EXPECT_EQ(LeeFechaIso("2024-03-05 07:08:09"), (Fecha{2024, 3, 5, 7, 8, 9}));
    EXPECT_EQ(LeeFechaIso("2024-03-05T07:08:09"), (Fecha{2024, 3, 5, 7, 8, 9}));
    // Rejected: an impossible day, a two-digit year, dashes, trailing text and a three-digit day.
    for (const char* malo :
         {"", "29/02/2023", "32/01/2024", "05/03/24", "05-03-2024", "05/03/2024x", "123/03/2024"})
        EXPECT_FALSE(LeeFecha(malo).has_value()) << malo;
    // The ISO form needs a two-digit month and day, a valid time with seconds, and a space or T
    // between date and time.
    for (const char* malo : {"2024-02-30", "2024-3-5", "2024-03-05 25:00:00", "2024-03-05 07:08",
                             "2024-03-05X07:08:09"})
        EXPECT_FALSE(LeeFechaIso(malo).has_value()) << malo;
}

TEST(Fecha, JetSerials) {
    // Serial 2 is 1 January 1900, so 1900 has no 29 February here. For -1.25 the whole part -1
    // gives 1899-12-29 and the fraction 0.25 adds 06:00 forward from that day.
    const struct {
        double serie;
        Fecha fecha;
    } casos[] = {
        {0, {1899, 12, 30}},
        {1, {1899, 12, 31}},
        {2, {1900, 1, 1}},
        {45356, {2024, 3, 5}},
        {45356.5, {2024, 3, 5, 12, 0, 0}},
        {45356.75, {2024, 3, 5, 18, 0, 0}},
        {-1, {1899, 12, 29}},
        {-1.25, {1899, 12, 29, 6, 0, 0}},  // whole days back, time forward
        {-36522, {1800, 1, 1}},
        {2958465, {9999, 12, 31}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FechaDesdeSerie(c.serie), c.fecha) << c.serie;
        // Each date is also converted back and must give exactly the same serial.
        EXPECT_EQ(SerieDesdeFecha(c.fecha), c.serie) << FechaIso(c.fecha);
    }
}

TEST(Fecha, JetSerialsRoundToTheSecond) {
    // 10:20:30 is not exact in binary; the nearest second is taken.
    const double serie = 45356 + (10 * 3600 + 20 * 60 + 30) / 86400.0;
    EXPECT_EQ(FechaDesdeSerie(serie), (Fecha{2024, 3, 5, 10, 20, 30}));
    EXPECT_EQ(FechaDesdeSerie(serie + 1e-7), (Fecha{2024, 3, 5, 10, 20, 30}));
    // 0.9999999 of a day is 86399.99 seconds, which rounds to 86400, so the time rolls over to
    // midnight of the next day.
    EXPECT_EQ(FechaDesdeSerie(45356.9999999), (Fecha{2024, 3, 6}));
    // -0.5 and 0.5 are the same noon; the date is written back as 0.5.
    EXPECT_EQ(FechaDesdeSerie(-0.5), (Fecha{1899, 12, 30, 12, 0, 0}));
    // The whole part -1 gives 1899-12-29, and 0.9999999 rounds to a full day, so the result is
    // midnight of 1899-12-30.
    EXPECT_EQ(FechaDesdeSerie(-1.9999999), (Fecha{1899, 12, 30}));
    // Serials far beyond 9999-12-31, and NaN, give the empty date.
    EXPECT_TRUE(FechaDesdeSerie(1e12).Vacia());
    EXPECT_TRUE(FechaDesdeSerie(std::nan("")).Vacia());
}

TEST(Fecha, Hoy) {
    EXPECT_TRUE(EsValida(Hoy()));
}

}  // namespace
}  // namespace modelos
