// The totals of one register pass: rate slots, kinds of operation, rounding.
#include "models/303/totales303.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/error.h"

namespace {

using modelos::LineaIva303;
using modelos::Totales303;

LineaIva303 Linea(double base, double iva, double impIva, long long tipo = 0) {
    LineaIva303 l;
    l.Base[0] = base;
    l.Iva[0] = iva;
    l.ImpIva[0] = impIva;
    l.TipoOperacion = tipo;
    return l;
}

// The rates arrive as 8, 18, 4, 18 but are read back from highest to lowest after Cierra; the two
// 18 lines share slot 0: base 200 + 50 = 250, amount 36 + 9 = 45.
TEST(Totales303, LosTiposQuedanDeMayorAMenor) {
    // The first argument is the number of decimals used for rounding, and the text is what the
    // error for a fourth rate quotes.
    Totales303 t(2, "las facturas emitidas del periodo Primer Trimestre");
    t.SumaLinea(Linea(100, 8, 8));
    t.SumaLinea(Linea(200, 18, 36));
    t.SumaLinea(Linea(300, 4, 12));
    t.SumaLinea(Linea(50, 18, 9));
    t.Cierra();
    const auto& s = t.Iva().Slots();
    EXPECT_EQ(s[0].Tipo, 18);
    EXPECT_EQ(s[0].Base, 250);
    EXPECT_EQ(s[0].Cuota, 45);
    EXPECT_EQ(s[1].Tipo, 8);
    EXPECT_EQ(s[2].Tipo, 4);
    // No line here sets a surcharge rate, so the first surcharge slot is still unused after
    // closing.
    EXPECT_FALSE(t.Recargo().Slots()[0].Usado);
}

TEST(Totales303, UnSoloTipoDejaLibresLosDemas) {
    Totales303 t(2, "x");
    t.SumaLinea(Linea(100, 21, 21));
    t.Cierra();
    // Slots that get no rate keep Usado false, which is how the three positions tell a real rate
    // from an empty one.
    EXPECT_TRUE(t.Iva().Slots()[0].Usado);
    EXPECT_FALSE(t.Iva().Slots()[1].Usado);
    EXPECT_FALSE(t.Iva().Slots()[2].Usado);
}

TEST(Totales303, DosBasesAlMismoTipoVanAlMismoSlot) {
    // The second base of the same line has the same 21 rate, so it joins slot 0: 100 + 50 = 150
    // and 21 + 10.5 = 31.5.
    LineaIva303 l = Linea(100, 21, 21);
    l.Base[1] = 50;
    l.Iva[1] = 21;
    l.ImpIva[1] = 10.5;
    Totales303 t(2, "x");
    t.SumaLinea(l);
    t.Cierra();
    EXPECT_EQ(t.Iva().Slots()[0].Base, 150);
    EXPECT_EQ(t.Iva().Slots()[0].Cuota, 31.5);
    EXPECT_FALSE(t.Iva().Slots()[1].Usado);
}

// A credit line with a negative base subtracts from the rate slot and from the default kind 0,
// read back under kOrdinal: 400 - 50 = 350 and 84 - 10.5 = 73.5.
TEST(Totales303, UnAbonoRestaDeSuTipoYDeSuClase) {
    Totales303 t(2, "x");
    t.SumaLinea(Linea(400, 21, 84));
    t.SumaLinea(Linea(-50, 21, -10.5));
    t.Cierra();
    EXPECT_EQ(t.Iva().Slots()[0].Base, 350);
    EXPECT_EQ(t.Iva().Slots()[0].Cuota, 73.5);
    EXPECT_EQ(t.Operaciones()[modelos::kOrdinal].Base, 350);
    EXPECT_EQ(t.Operaciones()[modelos::kOrdinal].Cuota, 73.5);
}

// A base of 0 takes no slot, but the kind adds every VAT amount of the line.
TEST(Totales303, BaseCeroNoOcupaSlotPeroSumaSuCuotaALaClase) {
    LineaIva303 l = Linea(100, 21, 21, modelos::kArrenda);
    l.Base[1] = 0;
    l.Iva[1] = 10;
    l.ImpIva[1] = 5;
    // The surcharge sits on the zero base, so it takes no surcharge slot either, and its amount of
    // 3 is left out of the kind: 21 + 5 = 26.
    l.Rec[1] = 1.4;
    l.ImpRec[1] = 3;
    Totales303 t(2, "x");
    t.SumaLinea(l);
    t.Cierra();
    EXPECT_FALSE(t.Iva().Slots()[1].Usado);
    EXPECT_FALSE(t.Recargo().Slots()[0].Usado);
    EXPECT_EQ(t.Operaciones()[modelos::kArrenda].Base, 100);
    EXPECT_EQ(t.Operaciones()[modelos::kArrenda].Cuota, 26);
}

// A surcharge rate of 0.5 with a zero amount still fills a slot; the rate -1 fills none even
// though its amount is 7.
TEST(Totales303, RecargoConCuotaCeroOcupaSuSlot) {
    LineaIva303 l = Linea(200, 4, 8);
    l.Rec[0] = 0.5;
    l.ImpRec[0] = 0;
    LineaIva303 sinRecargo = Linea(100, 4, 4);
    sinRecargo.Rec[0] = -1;
    sinRecargo.ImpRec[0] = 7;
    Totales303 t(2, "x");
    t.SumaLinea(l);
    t.SumaLinea(sinRecargo);
    t.Cierra();
    const auto& r = t.Recargo().Slots();
    EXPECT_TRUE(r[0].Usado);
    EXPECT_EQ(r[0].Tipo, 0.5);
    EXPECT_EQ(r[0].Base, 200);
    EXPECT_EQ(r[0].Cuota, 0);
    EXPECT_FALSE(r[1].Usado);
    // Surcharges never reach the kinds.
    EXPECT_EQ(t.Operaciones()[modelos::kOrdinal].Cuota, 12);
}

// Kinds 7 and -1 reach no entry of Operaciones, yet both lines still add 300 each to the rate
// slot.
TEST(Totales303, OtraClaseDeOperacionSoloSumaASuTipo) {
    Totales303 t(2, "x");
    t.SumaLinea(Linea(300, 10, 30, 7));
    t.SumaLinea(Linea(300, 10, 30, -1));
    t.Cierra();
    EXPECT_EQ(t.Iva().Slots()[0].Base, 600);
    for (const auto& o : t.Operaciones()) {
        EXPECT_EQ(o.Base, 0);
        EXPECT_EQ(o.Cuota, 0);
    }
}

// Rounding is per line: with no decimals, 2.4 + 2.4 gives 2 + 2.
TEST(Totales303, CadaSumandoSeRedondeaAntes) {
    Totales303 t(0, "x");
    t.SumaLinea(Linea(2.4, 21, 0.5));
    t.SumaLinea(Linea(2.4, 21, 0.5));
    // -2.5 is a tie and goes away from zero to -3, and -0.6 rounds to -1, as Redondeo does.
    t.SumaLinea(Linea(-2.5, 21, -0.6));
    t.Cierra();
    EXPECT_EQ(t.Iva().Slots()[0].Base, 1);   // 2 + 2 - 3
    EXPECT_EQ(t.Iva().Slots()[0].Cuota, 1);  // 1 + 1 - 1
    EXPECT_EQ(t.Operaciones()[modelos::kOrdinal].Base, 1);
}

// The kind rounds the sum of the line's bases, not each base.
TEST(Totales303, LaClaseRedondeaLaSumaDeLaLinea) {
    LineaIva303 l = Linea(0.4, 21, 0.4);
    l.Base[1] = 0.4;
    l.Iva[1] = 10;
    l.ImpIva[1] = 0.4;
    Totales303 t(0, "x");
    t.SumaLinea(l);
    t.Cierra();
    // Each slot rounds 0.4 on its own to 0, while the kind rounds 0.4 + 0.4 = 0.8 to 1, for the
    // base and the amount alike.
    EXPECT_EQ(t.Iva().Slots()[0].Base, 0);
    EXPECT_EQ(t.Operaciones()[modelos::kOrdinal].Base, 1);
    EXPECT_EQ(t.Operaciones()[modelos::kOrdinal].Cuota, 1);
}

// An intra-community line is declared in its kind only: in a rate slot as
// well, its self-charged VAT would be counted twice in the accrued total. It
// takes no slot, so it cannot be the fourth rate of a register.
TEST(Totales303, UnaLineaIntracomunitariaSoloVaASuClase) {
    Totales303 t(2, "x");
    t.SumaLinea(Linea(1000, 21, 210));
    t.SumaLinea(Linea(500, 10, 50));
    t.SumaLinea(Linea(200, 4, 8));
    LineaIva303 intra = Linea(300, 21, 63, modelos::kIntracom);
    intra.Base[1] = 100;
    intra.Iva[1] = 0.5;  // a fourth rate, had it taken a slot
    intra.ImpIva[1] = 0.5;
    intra.Rec[1] = 1.4;
    intra.ImpRec[1] = 1.4;
    t.SumaLinea(intra);
    t.Cierra();
    // The three ordinary rates fill all three slots, so slot 0 keeps only the 1000 and 210 of the
    // ordinary 21 line. The intra line adds 300 + 100 = 400 and 63 + 0.5 = 63.5 to its kind alone,
    // and its 1.4 surcharge takes no surcharge slot.
    EXPECT_EQ(t.Iva().Slots()[0].Base, 1000);
    EXPECT_EQ(t.Iva().Slots()[0].Cuota, 210);
    EXPECT_FALSE(t.Recargo().Slots()[0].Usado);
    EXPECT_EQ(t.Operaciones()[modelos::kIntracom].Base, 400);
    EXPECT_EQ(t.Operaciones()[modelos::kIntracom].Cuota, 63.5);
}

TEST(Totales303, UnCuartoTipoDeIvaParaConUnMensajeQueLosNombra) {
    Totales303 t(2, "las facturas emitidas del periodo Julio");
    t.SumaLinea(Linea(1000, 21, 210));
    t.SumaLinea(Linea(500, 10, 50));
    t.SumaLinea(Linea(200, 4, 8));
    try {
        // The error is thrown by SumaLinea itself, before Cierra. The message lists the rates in
        // order of arrival, not sorted, with two decimals and a decimal comma.
        t.SumaLinea(Linea(300, 0, 0));
        FAIL() << "se esperaba un error";
    } catch (const modelos::Error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("las facturas emitidas del periodo Julio"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("tipos de IVA"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("(21,00; 10,00; 4,00; 0,00)"));
    }
}

TEST(Totales303, UnCuartoTipoDeRecargoTambienPara) {
    Totales303 t(2, "x");
    // Every line uses the same VAT rate of 21, so only the surcharge rates can overflow: 5.2, 1.4,
    // 0.5 fill the three slots and 1.75 is the fourth.
    for (double rec : {5.2, 1.4, 0.5}) {
        LineaIva303 l = Linea(100, 21, 21);
        l.Rec[0] = rec;
        t.SumaLinea(l);
    }
    LineaIva303 l = Linea(100, 21, 21);
    l.Rec[0] = 1.75;
    try {
        t.SumaLinea(l);
        FAIL() << "se esperaba un error";
    } catch (const modelos::Error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("recargo de equivalencia"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("(5,20; 1,40; 0,50; 1,75)"));
    }
}

}  // namespace
