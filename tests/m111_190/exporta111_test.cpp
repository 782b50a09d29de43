// Model 111 in its design DR111e16: the professionals' block from the
// received invoices of type 3, the boxes the user types, the totals and the
// file as the design lists it.
#include <gtest/gtest.h>

#include <filesystem>

#include "comun.h"
#include "db/demo.h"
#include "empresa/empresa.h"
#include "models/111_190/exporta111_190.h"
#include "models/111_190/vigente111.h"
#include "models/115_180/comun115_180.h"
#include "models/115_180/vigente115.h"
#include "support/error.h"

namespace modelos {
namespace {

// Each test generates fresh demo data, selects company 1 for 2023, and exports into its own empty
// directory.
class Exporta111Test : public ::testing::Test {
  protected:
    void SetUp() override {
        db::GeneraDemo(datos_.Ruta());
        ctx_ = SeleccionaEmpresa(datos_.Texto(), 1, 2023);
    }
    // Builds the parameters for quarter t. For example, t = 2 gives ItemPeriodo 1 and the dates
    // 2023-04-01 to 2023-06-30. Quarters 1 and 4 end on day 31, and quarters 2 and 3 end on day
    // 30.
    Parametros111 Trimestre(int t) {
        Parametros111 p;
        p.Codigo = 1;
        p.EjercicioValor = 2023;
        p.Ejercicio = "2023";
        p.ItemPeriodo = t - 1;
        p.DFecha = Fecha{2023, 3 * t - 2, 1};
        p.HFecha = Fecha{2023, 3 * t, t == 1 || t == 4 ? 31 : 30};
        p.DirExportacion = salida_.Ruta();
        return p;
    }
    std::map<std::string, std::string> Pagina(const std::string& fichero) {
        // The page is the 1000 bytes after the 328-byte header, matching the layout the first test
        // asserts.
        return LeePaginaAeat(Pagina01De111(), fichero.substr(328, 1000));
    }
    pruebas::DirTemporal datos_, salida_;
    ContextoEmpresa ctx_;
};

// [07]-[09] are the professionals' lines of the quarter, counted and summed as
// the 115 counts and sums its rent lines; the file is header, page and
// closing tag with nothing after it.
TEST_F(Exporta111Test, TheProfessionalsOfTheQuarter) {
    const Parametros111 p = Trimestre(2);
    InformeMudo informe;
    const auto ruta = Exporta111(ctx_, p, informe);
    EXPECT_EQ(ruta, salida_.Ruta() / "111.txt");
    const std::string f = pruebas::LeeFichero(ruta);
    // The expected size is 328 + 1000 + 18 = 1346 bytes: header, page, and an 18-byte closing tag.
    ASSERT_EQ(f.size(), 328u + 1000 + 18);
    EXPECT_EQ(f.substr(0, 17), "<T111020232T0000>");
    // Everything from offset 1328 onward must be exactly the closing tag, so nothing may follow
    // it.
    EXPECT_EQ(f.substr(328 + 1000), "</T111020232T0000>");
    FiltroRetenciones filtro = FiltroDe(p);
    // Restricting the filter to professionals makes Reune115 produce the expected [07]-[09] from
    // the same lines.
    filtro.Tipo = kTipoProfesional;
    const Casillas115 esperado = Reune115(*ctx_.BaseEmpresa, filtro, 0, informe);
    // Requires at least one professional, so that matching figures cannot come from two empty
    // results.
    ASSERT_GT(esperado.Perceptores, 0);
    const auto c = Pagina(f);
    EXPECT_EQ(std::stoll(c.at("[07]")), esperado.Perceptores);
    EXPECT_EQ(LeeImporteAeat(c.at("[08]")), esperado.Base);
    EXPECT_EQ(LeeImporteAeat(c.at("[09]")), esperado.Retenciones);
    // With no typed boxes and no earlier return, [28] and [30] both equal [09].
    EXPECT_EQ(c.at("[28]"), c.at("[09]"));
    EXPECT_EQ(c.at("[30]"), c.at("[09]"));
    EXPECT_EQ(c.at("TipoDeclaracion"), "I");
    EXPECT_EQ(c.at("Periodo"), "2T");
    EXPECT_EQ(c.at("Nif"), "B46000014");
}

// The user's boxes go to their places and into [28]; [29] of a complementary
// return is taken off into [30] and the earlier receipt is written.
TEST_F(Exporta111Test, TypedBoxesAndAComplementaryReturn) {
    Parametros111 p = Trimestre(1);
    // These typed boxes are a count in [01], amounts in [02] and [03], and 10 in [27].
    p.Casillas = {{"[01]", 3}, {"[02]", 4500}, {"[03]", 675.5}, {"[27]", 10}};
    p.Anteriores = 100;
    p.JustificanteAnterior = "1110000000001";
    p.Pago = FormaPago::DomiciliacionBancaria;
    p.Iban = "ES9121000418450200051332";
    InformeMudo informe;
    const auto c = Pagina(Contenido111(ctx_, p, informe));
    // The count is written as 8 zero-padded digits.
    EXPECT_EQ(c.at("[01]"), "00000003");
    EXPECT_EQ(LeeImporteAeat(c.at("[02]")), 4500);
    const double nueve = LeeImporteAeat(c.at("[09]"));
    // [28] adds [03] and [27] to [09], and [30] takes off [29], which is 100. For example, with
    // [09] = 0 these are 685.5 and 585.5.
    EXPECT_NEAR(LeeImporteAeat(c.at("[28]")), 675.5 + 10 + nueve, 0.001);
    EXPECT_NEAR(LeeImporteAeat(c.at("[30]")), 675.5 + 10 + nueve - 100, 0.001);
    EXPECT_EQ(c.at("DeclaracionComplementaria"), "X");
    EXPECT_EQ(c.at("JustificanteAnterior"), "1110000000001");
    // Direct debit gives type U, where the first test's default payment gave I.
    EXPECT_EQ(c.at("TipoDeclaracion"), "U");
    EXPECT_EQ(c.at("Iban").substr(0, 24), "ES9121000418450200051332");
}

// What cannot be filed is refused with the reason, and no file is left.
TEST_F(Exporta111Test, WhatTheAgencyWouldRefuseWritesNothing) {
    // Each case changes the quarter-1 parameters in one way and names a fragment that must appear
    // in the thrown Error's message.
    const struct {
        const char* caso;
        std::function<void(Parametros111&)> cambia;
        const char* mensaje;
    } casos[] = {
        {"box of the registers", [](Parametros111& p) { p.Casillas["[08]"] = 1; },
         "no se escribe a mano"},
        {"unknown box", [](Parametros111& p) { p.Casillas["[31]"] = 1; }, "no se escribe a mano"},
        {"count with decimals", [](Parametros111& p) { p.Casillas["[04]"] = 1.5; },
         "número entero"},
        {"negative amount", [](Parametros111& p) { p.Casillas["[02]"] = -1; },
         "no puede ser negativa"},
        {"[29] outside a complementary", [](Parametros111& p) { p.Anteriores = 1; },
         "complementaria"},
        {"[29] above [28]",
         [](Parametros111& p) {
             // The earlier receipt makes this a complementary return, so only the rule that [29]
             // may not exceed [28] can fail.
             p.Anteriores = 1e6;
             p.JustificanteAnterior = "1110000000001";
         },
         "supera la suma de retenciones [28]"},
        {"short receipt", [](Parametros111& p) { p.JustificanteAnterior = "123"; }, "13 dígitos"},
        {"direct debit without account",
         [](Parametros111& p) { p.Pago = FormaPago::DomiciliacionBancaria; }, "IBAN"},
        {"nothing to declare",
         [](Parametros111& p) {
             // A range of the single day of January 3 is expected to hold nothing to declare.
             p.DFecha = p.HFecha = Fecha{2023, 1, 3};
         },
         "no admite un 111 vacío"},
        {"the classic design", [](Parametros111& p) { p.Diseno = "clasico"; },
         "no tiene diseño clásico"},
        {"before the design", [](Parametros111& p) { p.EjercicioValor = 2018; },
         "Ningún diseño vigente"},
    };
    // Each case starts from new parameters and a new report, so the cases do not affect one
    // another.
    for (const auto& c : casos) {
        Parametros111 p = Trimestre(1);
        c.cambia(p);
        InformeMudo informe;
        try {
            Exporta111(ctx_, p, informe);
            // Reaching this line means Exporta111 returned instead of refusing.
            ADD_FAILURE() << c.caso;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos)
                << c.caso << ": " << e.what();
        }
        // The directory is shared by every case, so this also checks that no earlier refused case
        // left a file.
        EXPECT_TRUE(std::filesystem::is_empty(salida_.Ruta())) << c.caso;
    }
}

}  // namespace
}  // namespace modelos
