// The 390 of the demo data of 2025: written in DR390e25, read back page by
// page, and box by box the sum of the year's four 303 in their design in force.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "comun.h"
#include "db/demo.h"
#include "empresa/empresa.h"
#include "models/303/disenos303e.h"
#include "models/303/exporta303.h"
#include "models/390/disenos390.h"
#include "models/390/exporta390.h"
#include "models/vigentes/desarrollador.h"
#include "support/error.h"
#include "support/formato_fichero.h"

namespace modelos {
namespace {

class Demo390 : public ::testing::Test {
  protected:
    // Before each test, demo data for company 1 and year 2025 is generated in datos_, so every
    // test exports from the same data; gtest builds a new fixture for each test.
    void SetUp() override { db::GeneraDemo(datos_.Ruta(), 1, 2025); }
    // The smallest set of 390 parameters: exercise 2025, written into salida_. Tests change a copy
    // to add boxes, marks or a design.
    Parametros390 Parametros() {
        Parametros390 p;
        p.Ejercicio = "2025";
        p.DirExportacion = salida_.Ruta();
        return p;
    }
    // Selects company 1 from the demo data for the given year and sets EjercicioPeriodos to that
    // same year.
    ContextoEmpresa Contexto(int anio = 2025) {
        ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, anio);
        ctx.Empresa.EjercicioPeriodos = anio;
        return ctx;
    }
    // Exports the 390 with a silent report and reads back the file that Exporta390 returns. Errors
    // thrown by the export reach the calling test, which the refusal tests rely on with
    // EXPECT_THROW.
    std::string Exporta(const Parametros390& p) {
        ContextoEmpresa ctx = Contexto();
        InformeMudo informe;
        return pruebas::LeeFichero(Exporta390(ctx, p, informe));
    }
    // The boxes of every page of a written file, by name.
    static std::map<std::string, double> Casillas(const std::string& f) {
        // A failed decode is reported with its reason, and the loop still runs over whatever
        // records were read.
        const FicheroLeido leido = DecodificaFichero(f, Formato390Vigente("DR390e25"));
        EXPECT_TRUE(leido) << (leido.fallo ? leido.fallo->motivo : "");
        std::map<std::string, double> c;
        // Only fields of class Importe go into the map, keyed by field name. When a name appears
        // on more than one page, the later page's value replaces the earlier one.
        for (const RegistroLeido& r : leido.registros)
            for (const Campo& x : r.diseno->Campos())
                if (x.clase == Clase::Importe) c[x.nombre] = r.Importe(x.nombre);
        return c;
    }
    // The sum of a box of the 303 of the four quarters in their design in force.
    std::map<std::string, double> Suma303() {
        std::map<std::string, double> suma;
        const char* nombres[] = {"Primer Trimestre", "Segundo Trimestre", "Tercer Trimestre",
                                 "Cuarto Trimestre"};
        // Each quarter's 303 is exported into the same salida_ directory, with the period code t
        // running from 1 to 4.
        for (int t = 1; t <= 4; ++t) {
            Parametros303 p;
            p.CodigoPeriodo = t;
            p.NombrePeriodo = nombres[t - 1];
            p.Ejercicio = "2025";
            p.DirExportacion = salida_.Ruta();
            // With "vigente" the design is chosen by period, and every 2025 quarter gets DR303e24,
            // so the decode below uses that design.
            p.Diseno = "vigente";
            ContextoEmpresa ctx = Contexto();
            InformeMudo informe;
            const std::string f = pruebas::LeeFichero(Exporta303(ctx, p, informe));
            const FicheroLeido leido = DecodificaFichero(f, Formato303Vigente("DR303e24"));
            EXPECT_TRUE(leido);
            // Only the numbered boxes, whose names start with '[', are summed. Other amount fields
            // on the 303 pages are skipped.
            for (const RegistroLeido& r : leido.registros)
                for (const Campo& x : r.diseno->Campos())
                    if (x.clase == Clase::Importe && x.nombre.front() == '[')
                        suma[x.nombre] += r.Importe(x.nombre);
        }
        return suma;
    }
    // datos_ holds the 2025 demo data, salida_ receives every exported file, and otro_ is used
    // only for the 2026 demo data.
    pruebas::DirTemporal datos_, salida_, otro_;
};

TEST_F(Demo390, EveryPageInItsPlaceEndingWithTheClosingTag) {
    const std::string f = Exporta(Parametros());
    // Header, pages 01, 02, 02B, 03, 04, 06 (no page 07: nothing on it), closing tag.
    ASSERT_EQ(f.size(), 328u + 1187 + 1806 + 531 + 1840 + 854 + 828 + 18);
    // The opening tag is 17 bytes and the closing tag is 18 because of the added '/'. Both carry
    // 2025 and the period 0A.
    EXPECT_EQ(f.substr(0, 17), "<T390020250A0000>");
    EXPECT_EQ(f.substr(f.size() - 18), "</T390020250A0000>");
    const FicheroLeido leido = DecodificaFichero(f, Formato390Vigente("DR390e25"));
    ASSERT_TRUE(leido);
    // The eight records are: header at index 0, pages 01, 02, 02B, 03, 04 and 06 at indices 1–6,
    // and the closing tag at 7.
    ASSERT_EQ(leido.registros.size(), 8u);
    const RegistroLeido& p1 = leido.registros[1];
    EXPECT_EQ(p1.Texto("Nif"), "B46000014");
    EXPECT_EQ(p1.Numero("Ejercicio"), 2025);
    EXPECT_EQ(p1.Texto("Concurso") + p1.Texto("Caja") + p1.Texto("Redeme"), "220");
    EXPECT_EQ(leido.registros[6].tipo, "pagina06");
}

TEST_F(Demo390, TheSumOfTheYearsFour303BoxByBox) {
    const auto c = Casillas(Exporta(Parametros()));
    const auto s = Suma303();
    // 390 box <- 303 box where the two correspond.
    const std::pair<const char*, const char*> iguales[] = {
        {"[01]", "[01]"},  {"[02]", "[03]"},  {"[03]", "[04]"},   {"[04]", "[06]"},
        {"[05]", "[07]"},  {"[06]", "[09]"},  {"[700]", "[150]"}, {"[701]", "[152]"},
        {"[35]", "[168]"}, {"[36]", "[170]"}, {"[599]", "[19]"},  {"[600]", "[21]"},
        {"[601]", "[22]"}, {"[602]", "[24]"}, {"[41]", "[156]"},  {"[42]", "[158]"},
        {"[47]", "[27]"},  {"[48]", "[28]"},  {"[49]", "[29]"},   {"[50]", "[30]"},
        {"[51]", "[31]"},  {"[56]", "[36]"},  {"[57]", "[37]"},   {"[64]", "[45]"},
        {"[65]", "[46]"},
    };
    // The tolerance of 0.001 absorbs rounding in the four-quarter sums. at() throws if a box is
    // missing from either map, which fails the test.
    for (const auto& [de390, de303] : iguales)
        EXPECT_NEAR(c.at(de390), s.at(de303), 0.001) << de390 << " / " << de303;
    // The demo has amounts where it matters.
    EXPECT_GT(c.at("[06]"), 0);
    EXPECT_GT(c.at("[57]"), 0);
    EXPECT_GT(c.at("[51]"), 0);
    EXPECT_GT(c.at("[36]"), 0);
    // The intra-community acquisitions by rate add up to the 303's.
    EXPECT_NEAR(c.at("[21]") + c.at("[23]") + c.at("[25]") + c.at("[716]"), s.at("[10]"), 0.001);
    EXPECT_NEAR(c.at("[22]") + c.at("[24]") + c.at("[26]"), s.at("[11]"), 0.001);
    // Volume of operations: the issued bases; the result of the year.
    EXPECT_GT(c.at("[99]"), 0);
    // [108] is [99] + [125] − [107]. The next test shows that a [103] given in the parameters is
    // added to this same sum.
    EXPECT_DOUBLE_EQ(c.at("[108]"), c.at("[99]") + c.at("[125]") - c.at("[107]"));
    // With no [85] given, [84] copies [65] and [86] equals [84]. The next test shows [86] = [84] −
    // [85].
    EXPECT_DOUBLE_EQ(c.at("[84]"), c.at("[65]"));
    EXPECT_DOUBLE_EQ(c.at("[86]"), c.at("[84]"));
}

// Pages 05 and 08 are not written, but a file that has them (another
// program's) is read: 05 after 04, 08 at the end, their sums checked.
TEST_F(Demo390, PagesOfOtherRegimesAreRead) {
    std::string f = Exporta(Parametros());
    // Builds an empty page of the given code in the 2025 design with period 2025/0A, standing for
    // a page another program wrote.
    const auto vacia = [](const char* codigo) {
        Registro r(Pagina390("DR390e25", codigo));
        r.Periodo(2025, "0A");
        return r.Contenido();
    };
    // Page 08 goes just before the 18-byte closing tag. It is inserted first because an insert at
    // the end does not move the offset used for page 05.
    f.insert(f.size() - 18, vacia("08000"));
    // Offset 6546 is where page 04 ends and page 06 begins, so page 05 lands between them.
    f.insert(328 + 1187 + 1806 + 531 + 1840 + 854, vacia("05000"));
    const FicheroLeido leido = DecodificaFichero(f, Formato390Vigente("DR390e25"));
    ASSERT_TRUE(leido) << leido.fallo->motivo;
    // There are now 10 records. Page 05 takes index 6, page 06 moves to 7, page 08 is at 8 and the
    // closing tag at 9.
    ASSERT_EQ(leido.registros.size(), 10u);
    EXPECT_EQ(leido.registros[6].tipo, "pagina05");
    EXPECT_EQ(leido.registros[8].tipo, "pagina08");
    // A box on an empty page reads as 0.
    EXPECT_DOUBLE_EQ(leido.registros[6].Importe("[83]"), 0);
}

TEST_F(Demo390, TypedBoxesAndFieldsOfPage01) {
    auto p = Parametros();
    // [85] is subtracted from [86], [103] is added to [108], and [230] is a box on page 07.
    p.Casillas = {{"[95]", 1234.56}, {"[85]", 100}, {"[103]", 5000}, {"[230]", 12}};
    p.Marcas = {{"Modelo347", "1"}, {"Actividad", "Restauración"}};
    const std::string f = Exporta(p);
    const auto c = Casillas(f);
    EXPECT_DOUBLE_EQ(c.at("[95]"), 1234.56);
    EXPECT_DOUBLE_EQ(c.at("[86]"), c.at("[84]") - 100);
    EXPECT_DOUBLE_EQ(c.at("[108]"), c.at("[99]") + 5000 + c.at("[125]") - c.at("[107]"));
    EXPECT_DOUBLE_EQ(c.at("[230]"), 12);  // page 07 is written: it holds an amount
    // The file is 776 bytes longer than the demo's, because page 07 now holds an amount and is
    // written.
    EXPECT_EQ(f.size(), 328u + 1187 + 1806 + 531 + 1840 + 854 + 828 + 776 + 18);
    // Page 01 starts right after the 328-byte header and is 1187 bytes long.
    const auto p1 = LeePaginaAeat(Pagina390("DR390e25", "01000"), f.substr(328, 1187));
    EXPECT_EQ(p1.at("Modelo347"), "1");
    // Text is written upper-case, without accents and padded with blanks: "Restauración" (12
    // letters) becomes "RESTAURACION" plus 28 blanks, a 40-byte field. That is why 41 letters are
    // refused below.
    EXPECT_EQ(p1.at("Actividad"), "RESTAURACION" + std::string(28, ' '));

    const std::pair<std::map<std::string, double>, std::vector<std::pair<std::string, std::string>>>
        malos[] = {
            {{{"[47]", 1}}, {}},                          // a total
            {{{"[9999]", 1}}, {}},                        // no such box
            {{{"[701]", 1}}, {}},                         // fixed at 0 in 2025
            {{}, {{"Nif", "B00000000"}}},                 // from the company
            {{}, {{"Concurso", "S"}}},                    // "0", "1" or "2"
            {{}, {{"Actividad", std::string(41, 'A')}}},  // longer than its field
        };
    // Each case replaces both the boxes and the marks, so only that case's bad input is present
    // when the export must throw Error.
    for (const auto& [casillas, marcas] : malos) {
        p.Casillas = casillas;
        p.Marcas = marcas;
        EXPECT_THROW(Exporta(p), Error);
    }
}

TEST_F(Demo390, ThereIsNoClassicDesignAndNo2026DesignYet) {
    auto p = Parametros();
    // No "clasico" design exists for the 390, so the export is refused.
    p.Diseno = "clasico";
    EXPECT_THROW(Exporta(p), Error);
    db::GeneraDemo(otro_.Ruta(), 1, 2026);
    p = Parametros();
    p.Ejercicio = "2026";
    // The context is built directly instead of through Contexto(), which reads the 2025 data in
    // datos_.
    ContextoEmpresa ctx = SeleccionaEmpresa(otro_.Texto(), 1, 2026);
    InformeMudo informe;
    try {
        Exporta390(ctx, p, informe);
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("para el ejercicio 2026 aún no está en el programa"),
                  std::string::npos)
            << e.what();
    }
    // None of the refused exports leaves a file, not even a partial one, in salida_.
    EXPECT_TRUE(std::filesystem::is_empty(salida_.Ruta()));
}

}  // namespace
}  // namespace modelos
