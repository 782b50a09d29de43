// The review of model 390: the checks of each period's 303, lines settled
// outside the period of their date, and the totals against the year's 303.
#include <gtest/gtest.h>

#include "comun.h"
#include "comun_revision.h"
#include "m303/almacen303.h"
#include "revision/revisa.h"

namespace {

using pruebas::LineaSimple;

// Fixture over a native 2025 store. Anade inserts lines and then sets each line's date and invoice
// number, and Revisa runs the 390 for the whole year.
class Revisa390 : public ::testing::Test {
  protected:
    pruebas::DirTemporal dir;
    modelos::ContextoEmpresa ctx = pruebas::EmpresaNativa(dir.Ruta() / "001-2025.MDB");

    void SetUp() override { ctx.Empresa.Nif = "B12345674"; }

    // Each line with its date and the invoice number "F" + registroi.
    void Anade(const char* tabla,
               std::initializer_list<std::pair<pruebas::Linea303, const char*>> l) {
        // All lines are inserted first. The updates below rely on the n-th line given having
        // registroi n, which holds when the table starts empty.
        pruebas::Insercion303 ins(*ctx.BaseEmpresa, tabla);
        for (const auto& [linea, fecha] : l) ins.Anade(linea);
        int n = 0;
        // The date and registroi are passed as bound parameters. The invoice number is built in
        // SQL as "F" followed by registroi.
        for (const auto& [linea, fecha] : l)
            ctx.BaseEmpresa->Ejecuta(std::string("UPDATE ") + tabla +
                                         " SET Fecha = ?, Factura = 'F' || registroi WHERE "
                                         "registroi = ?",
                                     {std::string(fecha), std::to_string(++n)});
    }

    // The 390 is reviewed for year 2025 only. No period is chosen, so every quarter's 303 takes
    // part.
    std::vector<std::string> Revisa() {
        modelos::Parametros390 p;
        p.Ejercicio = "2025";
        modelos::InformeMudo informe;
        return pruebas::Textos(modelos::Revisa390(ctx, p, informe));
    }
};

TEST_F(Revisa390, LinesSettledOutsideTheirDatesPeriodAreNamed) {
    Anade("FacturasEmitidas", {{LineaSimple(1, 100, 21), "2025-02-10"},
                               {LineaSimple(1, 200, 21), "2025-04-02"},    // dated in 2T
                               {LineaSimple(0, 300, 21), "2025-05-02"},    // settled in none
                               {LineaSimple(2, 400, 21), "2024-12-30"}});  // another year
    EXPECT_EQ(Revisa(),
              (std::vector<std::string>{
                  "aviso | liquidación Primer Trimestre | 1 línea(s) con fecha de Segundo "
                  "Trimestre se liquidaron en Primer Trimestre: el 390 las cuenta en el periodo "
                  "en que se liquidaron. | 2/F2",
                  "aviso | sin liquidar | 1 línea(s) con fecha de 2025 no están liquidadas en "
                  "ningún periodo: no entran en el 390. | 3/F3",
              }));
}

TEST_F(Revisa390, TheChecksOfEachPeriods303) {
    // Both faults land under "declarante": the check character of this NIF, and a 5 % rate with no
    // box in 2025.
    ctx.Empresa.Nif = "B12345670";                                        // wrong check character
    Anade("FacturasEmitidas", {{LineaSimple(2, 100, 5), "2025-05-10"}});  // no 5 % in 2025
    const auto h = Revisa();
    // Asserts the size before indexing, and prints every finding if the size differs.
    ASSERT_EQ(h.size(), 2u) << ::testing::PrintToString(h);
    EXPECT_NE(h[0].find("error | declarante |"), std::string::npos) << h[0];
    EXPECT_NE(h[1].find("error | declarante | El tipo de IVA del 5,00 % de Segundo Trimestre de "
                        "2025 no tiene casilla"),
              std::string::npos)
        << h[1];
    // A fourth rate in a quarter: the 303's own finding, named by its period.
    ctx.Empresa.Nif = "B12345674";
    // Four rates in the first quarter: 0 % is the fourth and finds no slot. The 5 % line of the
    // second quarter is still in the store, so only the first finding is checked, as a prefix by
    // rfind at position 0.
    Anade("FacturasRecibidas", {{LineaSimple(1, 100, 21), "2025-01-10"},
                                {LineaSimple(1, 100, 10), "2025-01-10"},
                                {LineaSimple(1, 100, 4), "2025-01-10"},
                                {LineaSimple(1, 100, 0), "2025-01-10"}});
    const auto cuatro = Revisa();
    ASSERT_FALSE(cuatro.empty());
    EXPECT_EQ(cuatro[0].rfind("error | 303 Primer Trimestre, facturas recibidas | El tipo de IVA "
                              "0,00 % no cabe",
                              0),
              0u)
        << cuatro[0];
}

// Worked numbers: the 0 % purchase of 100 and the 21 % one of 200 give [28] totals of 100 and 200
// in the two 303s, a sum of 300. The 390's [48] takes only the 200, so the gap is reported period
// by period.
TEST_F(Revisa390, ATotalThatIsNotTheSumOfThe303IsShownPeriodByPeriod) {
    // A 0 % purchase: an exempt acquisition on page 07 ([230]), in the 303's [28].
    Anade("FacturasRecibidas",
          {{LineaSimple(1, 100, 0), "2025-01-10"}, {LineaSimple(2, 200, 21), "2025-04-10"}});
    EXPECT_EQ(Revisa(), (std::vector<std::string>{
                            "aviso | casilla [48] | La casilla [48] del 390 vale 200,00 y la suma "
                            "de [28] de los 303 del año, 300,00 (Primer Trimestre 100,00; Segundo "
                            "Trimestre 200,00). |",
                        }));
}

}  // namespace
