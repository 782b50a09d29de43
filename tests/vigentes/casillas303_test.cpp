// The boxes of the 303 designs in force from the gathered totals: which
// triplet each rate takes, the formulas, and the kind of declaration.
#include "models/303/casillas303.h"

#include <gtest/gtest.h>

#include "support/error.h"

namespace modelos {
namespace {

// A row of the scratch table with every column at 0.
Fila303 Fila() {
    Fila303 f;
    // Keys come in threes per rate slot: base, rate and quota, with a REC set for surcharges. The
    // rest come in B/C pairs where, as the tests fill them, C is the quota of base B (400 and 84
    // at 21 %).
    for (const char* c :
         {"BASE1",        "IVA1",         "IMPIVA1",     "BASE2",      "IVA2",     "IMPIVA2",
          "BASE3",        "IVA3",         "IMPIVA3",     "BASEREC1",   "REC1",     "IMPREC1",
          "BASEREC2",     "REC2",         "IMPREC2",     "BASEREC3",   "REC3",     "IMPREC3",
          "BORDINAL",     "CORDINAL",     "BINTRACOM",   "CINTRACOM",  "BARRENDA", "CARRENDA",
          "BPROFESIONAL", "CPROFESIONAL", "BBINVERSION", "CBINVERSION"})
        f[c] = 0;
    return f;
}

Liquidacion303 Liquida(const char* diseno, const Fila303& e, const Fila303& r, int anio, int codigo,
                       const Entradas303& entradas = {}) {
    // Tripletes303 and Liquida303 get the same year and code, so each case states its period once.
    return Liquida303(e, r, Tripletes303(diseno, anio, codigo), anio, codigo, entradas, 2);
}

void Slot(Fila303& f, const std::string& n, double tipo, double base, double cuota,
          bool recargo = false) {
    // With n "1", an ordinary slot fills IVA1, BASE1 and IMPIVA1, and a surcharge slot fills REC1,
    // BASEREC1 and IMPREC1, so both kinds numbered 1 coexist in one row.
    f[(recargo ? "REC" : "IVA") + n] = tipo;
    f[(recargo ? "BASEREC" : "BASE") + n] = base;
    f[(recargo ? "IMPREC" : "IMPIVA") + n] = cuota;
}

TEST(Liquida303, EachRateToItsTripletAndTheFormulas) {
    Fila303 e = Fila(), r = Fila();
    Slot(e, "1", 21, 1000, 210);
    Slot(e, "2", 10, 500, 50);
    Slot(e, "3", 4, 100, 4);
    Slot(e, "1", 5.2, 200, 10.4, true);
    Slot(e, "2", 0.5, 100, 0.5, true);
    e["BINTRACOM"] = 300;
    e["CINTRACOM"] = 63;
    r["BORDINAL"] = 400;
    r["CORDINAL"] = 84;
    r["BARRENDA"] = 100;
    r["CARRENDA"] = 21;
    r["BBINVERSION"] = 50;
    r["CBINVERSION"] = 10.5;
    r["BINTRACOM"] = 300;
    r["CINTRACOM"] = 63;
    // Traced totals: [27] 337.9 is 210+50+4+10.4+0.5+63, [28] 500 is 400+100, [29] 105 is 84+21
    // and [45] 178.5 is 105+10.5+63, so [46] is 337.9−178.5 = 159.4. The inputs 100 and 40 land in
    // [110] and [78], giving [87] 60 and [69] 159.4−40 = 119.4.
    const Liquidacion303 l = Liquida("DR303e26", e, r, 2026, 1, {100, 40});
    const std::pair<const char*, double> esperado[] = {
        {"[07]", 1000},  {"[09]", 210},   {"[04]", 500},   {"[06]", 50},   {"[01]", 100},
        {"[03]", 4},     {"[22]", 200},   {"[24]", 10.4},  {"[168]", 100}, {"[170]", 0.5},
        {"[10]", 300},   {"[11]", 63},    {"[27]", 337.9}, {"[28]", 500},  {"[29]", 105},
        {"[30]", 50},    {"[31]", 10.5},  {"[36]", 300},   {"[37]", 63},   {"[45]", 178.5},
        {"[46]", 159.4}, {"[64]", 159.4}, {"[66]", 159.4}, {"[110]", 100}, {"[78]", 40},
        {"[87]", 60},    {"[69]", 119.4}, {"[71]", 119.4}, {"[16]", 0},    {"[153]", 0},
    };
    for (const auto& [casilla, valor] : esperado)
        EXPECT_DOUBLE_EQ(l.Casilla(casilla), valor) << casilla;
    // The 0.5 % surcharge rate is kept in Tipos under [169], and with this design and period
    // nothing is kept under [17].
    EXPECT_DOUBLE_EQ(l.Tipos.at("[169]"), 0.5);
    EXPECT_EQ(l.Tipos.count("[17]"), 0u);
}

TEST(Liquida303, RatesOfTheFirstPeriodOfThe2024Design) {
    Fila303 e = Fila(), r = Fila();
    Slot(e, "1", 5, 100, 5);
    Slot(e, "1", 0.5, 100, 0.5, true);
    // With the 2024 design in period 3 of 2024, the 5 % base lands in [153] and the 0.5 %
    // surcharge in the [17]/[18] triplet.
    const Liquidacion303 l = Liquida("DR303e24", e, r, 2024, 3);
    EXPECT_DOUBLE_EQ(l.Casilla("[153]"), 100);
    EXPECT_DOUBLE_EQ(l.Tipos.at("[17]"), 0.5);
    EXPECT_DOUBLE_EQ(l.Casilla("[18]"), 0.5);
    // From 4T 2024 the 5 % box holds 7.5 %: 5 % has no box any more.
    EXPECT_THROW(Liquida("DR303e24", e, r, 2024, 4), Error);
}

// Which triplet takes each rate, period by period: the temporary rates of 2024
// have no box from 2025 on, where their rate fields are fixed at "00000".
TEST(Liquida303, TheTemporaryRatesOnlyIn2024) {
    struct Caso {
        const char* diseno;
        int anio, codigo;
        double tipo;
        bool recargo;
        const char* tripleta;  // nullptr: refused
    } const casos[] = {
        {"DR303e24", 2024, 4, 7.5, false, "[154]"},   {"DR303e24", 2024, 4, 2, false, "[166]"},
        {"DR303e24", 2024, 12 + 10, 1, true, "[17]"}, {"DR303e24", 2024, 4, 0.26, true, "[169]"},
        {"DR303e24", 2024, 3, 2, false, nullptr},     {"DR303e24", 2025, 1, 7.5, false, nullptr},
        {"DR303e24", 2025, 2, 2, false, nullptr},     {"DR303e24", 2025, 3, 1, true, nullptr},
        {"DR303e24", 2025, 4, 0.5, true, "[169]"},    {"DR303e24", 2025, 11, 0.26, true, nullptr},
        {"DR303e26", 2026, 1, 5, false, nullptr},     {"DR303e26", 2026, 12, 7.5, false, nullptr},
        {"DR303e26", 2026, 1, 0.5, true, "[169]"},    {"DR303e26", 2026, 2, 0, false, "[151]"},
        {"DR303e26", 2026, 1, 21, false, "[08]"},     {"DR303e24", 2025, 1, 0, false, "[151]"},
    };
    // Each case fills one slot at base 100 with a quota equal to its rate. A nullptr triplet must
    // throw an Error whose message holds " de " plus the year and " %". ADD_FAILURE rather than
    // FAIL lets the remaining cases still run.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.diseno) + " " + std::to_string(c.anio) + " " +
                     std::to_string(c.codigo) + " " + std::to_string(c.tipo));
        Fila303 e = Fila(), r = Fila();
        Slot(e, "1", c.tipo, 100, c.tipo, c.recargo);
        if (!c.tripleta) {
            try {
                Liquida(c.diseno, e, r, c.anio, c.codigo);
                ADD_FAILURE();
            } catch (const Error& ex) {
                const std::string m = ex.what();
                EXPECT_NE(m.find(" de " + std::to_string(c.anio)), std::string::npos) << m;
                EXPECT_NE(m.find(" %"), std::string::npos) << m;
            }
            continue;
        }
        const Liquidacion303 l = Liquida(c.diseno, e, r, c.anio, c.codigo);
        // An accepted rate must be stored in Tipos under the triplet the case expects.
        EXPECT_DOUBLE_EQ(l.Tipos.at(c.tripleta), c.tipo);
    }
}

TEST(Liquida303, ARateWithoutBoxIsRefusedNamingRateAndPeriod) {
    Fila303 e = Fila(), r = Fila();
    Slot(e, "1", 21, 100, 21);
    Slot(e, "2", 12, 100, 12);
    try {
        // 12 % has no box in the 2026 design; the message writes the rate with a decimal comma and
        // two decimals and spells out code 1 of 2026 as "Primer Trimestre de 2026".
        Liquida("DR303e26", e, r, 2026, 1);
        FAIL();
    } catch (const Error& ex) {
        const std::string m = ex.what();
        EXPECT_NE(m.find("12,00 %"), std::string::npos) << m;
        EXPECT_NE(m.find("Primer Trimestre de 2026"), std::string::npos) << m;
    }
    // Two surcharge rates that only one box admits (3T 2024: [17] takes 0,5 or 0,62 %).
    e = Fila();
    // Only e was reset; r keeps all its zeros.
    Slot(e, "1", 0.5, 100, 0.5, true);
    Slot(e, "2", 0.62, 100, 0.62, true);
    EXPECT_THROW(Liquida("DR303e24", e, r, 2024, 3), Error);
}

TEST(TipoDeclaracion303, FollowsTheSignOfTheResult) {
    // Builds only the boxes TipoDeclaracionDe303 is given: [71] holds the signed result, [27] its
    // positive part and [45] its negated negative part, so −10 gives [27] 0 and [45] 10.
    const auto liquidacion = [](double resultado) {
        Liquidacion303 l;
        l.Importes["[71]"] = resultado;
        l.Importes["[27]"] = resultado > 0 ? resultado : 0;
        l.Importes["[45]"] = resultado < 0 ? -resultado : 0;
        return l;
    };
    struct Caso {
        Declaracion303 eleccion;
        double resultado;
        char letra;  // 0: refused
        bool cuenta;
    } const casos[] = {
        {Declaracion303::Automatica, 10, 'I', false},
        {Declaracion303::Automatica, -10, 'C', false},
        {Declaracion303::Automatica, 0, 'N', false},
        {Declaracion303::Ingreso, 10, 'I', false},
        {Declaracion303::Ingreso, -10, 0, false},
        {Declaracion303::Domiciliacion, 10, 'U', true},
        {Declaracion303::Domiciliacion, 0, 0, false},
        {Declaracion303::Compensacion, -10, 'C', false},
        {Declaracion303::Compensacion, 10, 0, false},
        {Declaracion303::Devolucion, -10, 'D', true},
        {Declaracion303::SinActividad, 0, 'N', false},
        {Declaracion303::SinActividad, -10, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.eleccion)) + " " +
                     std::to_string(c.resultado));
        // A letter of 0 marks a choice the result's sign does not allow: Ingreso with a negative
        // result, Domiciliacion at zero, Compensacion with a positive one, SinActividad with a
        // nonzero one.
        if (c.letra == 0) {
            EXPECT_THROW(TipoDeclaracionDe303(c.eleccion, liquidacion(c.resultado)), Error);
            continue;
        }
        const auto t = TipoDeclaracionDe303(c.eleccion, liquidacion(c.resultado));
        EXPECT_EQ(t.Letra, c.letra);
        EXPECT_EQ(t.ConCuenta, c.cuenta);
        // SinActividad in the result follows the choice alone, whatever the amount.
        EXPECT_EQ(t.SinActividad, c.eleccion == Declaracion303::SinActividad);
    }
    // LeeDeclaracion303 throws on a text it does not recognise.
    EXPECT_THROW(LeeDeclaracion303("pago"), Error);
}

}  // namespace
}  // namespace modelos
