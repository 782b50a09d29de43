// Model 190 in its 2025 design from the demo data of 2025: one recipient
// record per professional and subkey, the subkeys the rate does not tell kept
// in the program's own data, and its totals against the four quarters' 111.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "comun.h"
#include "db/datos_propios.h"
#include "db/demo.h"
#include "empresa/empresa.h"
#include "empresa/subclaves190.h"
#include "models/111_190/exporta111_190.h"
#include "models/111_190/vigente111.h"
#include "models/111_190/vigente190.h"
#include "models/vigentes/pagina_aeat.h"
#include "revision/revisa.h"
#include "support/error.h"

namespace modelos {
namespace {

class Exporta190Test : public ::testing::Test {
  protected:
    void SetUp() override {
        db::GeneraDemo(datos_.Ruta(), 1, 2025);
        ctx_ = SeleccionaEmpresa(datos_.Texto(), 1, 2025);
        ctx_.Empresa.EjercicioPeriodos = 2025;
    }
    Parametros190 Anual() {
        Parametros190 p;
        p.Codigo = 1;
        p.EjercicioValor = 2025;
        p.Ejercicio = "2025";
        p.DFecha = Fecha{2025, 1, 1};
        p.HFecha = Fecha{2025, 12, 31};
        p.DirExportacion = salida_.Ruta();
        return p;
    }
    // The [08] and [09] of the four quarters' 111.
    std::pair<double, double> CuatroTrimestres() {
        double base = 0, retenido = 0;
        for (int t = 1; t <= 4; ++t) {
            Parametros111 p;
            p.Codigo = 1;
            p.EjercicioValor = 2025;
            p.Ejercicio = "2025";
            p.ItemPeriodo = t - 1;
            p.DFecha = Fecha{2025, 3 * t - 2, 1};
            p.HFecha = Fecha{2025, 3 * t, t == 1 || t == 4 ? 31 : 30};
            InformeMudo informe;
            const std::string f = Contenido111(ctx_, p, informe);
            const auto c = LeePaginaAeat(Pagina01De111(), f.substr(328, 1000));
            base += LeeImporteAeat(c.at("[08]"));
            retenido += LeeImporteAeat(c.at("[09]"));
        }
        return {base, retenido};
    }
    pruebas::DirTemporal datos_, salida_;
    ContextoEmpresa ctx_;
};

TEST(Subclave190, TheRateTellsTheGeneralAndTheStartingProfessionals) {
    EXPECT_EQ(SubclavePorTipo190(15), "01");
    EXPECT_EQ(SubclavePorTipo190(7), "03");
    EXPECT_EQ(SubclavePorTipo190(19), "");
    EXPECT_EQ(SubclavePorTipo190(0), "");
}

// Until the odd rate's account has a subkey, the export names the recipient
// and its rate and writes nothing; the review says the same.
TEST_F(Exporta190Test, TheOddRateIsNamedUntilItsSubkeyIsAssigned) {
    InformeMudo informe;
    try {
        Exporta190(ctx_, Anual(), informe);
        FAIL();
    } catch (const Error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("cuenta 41000004 (Traducciones Ribera Müller, NIF 53128796S): "
                         "retención al 19 %"),
                  std::string::npos)
            << m;
    }
    EXPECT_TRUE(std::filesystem::is_empty(salida_.Ruta()));
    std::vector<std::string> errores;
    for (const Hallazgo& h : Revisa190(ctx_, Anual(), informe))
        if (h.gravedad == Gravedad::Error) errores.push_back(h.mensaje);
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_NE(errores[0].find("retención al 19 %"), std::string::npos) << errores[0];
}

// With the subkey assigned, one declarant and one record per professional and
// subkey; the totals are the four quarters' 111 to the cent.
TEST_F(Exporta190Test, TheTotalsAreTheFourQuarters) {
    GuardaSubclaves(datos_.Ruta(), 1, {{"41000004", "4"}}, false);
    InformeMudo informe;
    const auto ruta = Exporta190(ctx_, Anual(), informe);
    EXPECT_EQ(ruta.filename(), "RET2025.190");
    const std::string f = pruebas::LeeFichero(ruta);
    ASSERT_EQ(f.size(), 4u * 502);
    const auto d = LeeRegistro(DeclaranteVigente190(), f.substr(0, 500));
    EXPECT_EQ(d.at("NumeroPercepciones"), "000000003");
    const auto [base, retenido] = CuatroTrimestres();
    EXPECT_NEAR(LeeImporteAeat(d.at("Percepciones")), base, 0.001);
    EXPECT_NEAR(LeeImporteAeat(d.at("Retenciones")), retenido, 0.001);
    std::vector<std::string> subclaves;
    for (int i = 1; i < 4; ++i) {
        const auto r = LeeRegistro(PerceptorVigente190(), f.substr(502 * i, 500));
        EXPECT_EQ(r.at("Clave"), "G");
        subclaves.push_back(r.at("NifPerceptor") + " " + r.at("Subclave") + " " +
                            r.at("Provincia"));
    }
    EXPECT_EQ(subclaves,
              (std::vector<std::string>{"22334455Y 01 46", "24356781B 03 46", "53128796S 04 12"}));
    // The review finds nothing to refuse and the totals agree.
    for (const Hallazgo& h : Revisa190(ctx_, Anual(), informe))
        ADD_FAILURE() << h.registro << ": " << h.mensaje;
}

// Dates that leave out part of a quarter make the 190 differ from the 111s.
TEST_F(Exporta190Test, TheReviewSaysWhenThe111sDiffer) {
    GuardaSubclaves(datos_.Ruta(), 1, {{"41000004", "04"}}, false);
    Parametros190 p = Anual();
    p.HFecha = Fecha{2025, 11, 30};
    InformeMudo informe;
    bool dicho = false;
    for (const Hallazgo& h : Revisa190(ctx_, p, informe))
        dicho = dicho || h.mensaje.find("los cuatro 111 del ejercicio 2025") != std::string::npos;
    EXPECT_TRUE(dicho);
}

TEST(Subclaves190Csv, ReadsChecksAndWritesTheAssignments) {
    const auto s = CsvASubclaves("Cuenta;Subclave\r\n41000004;4\r\n\"4100;5\";08\r\n");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].Subclave, "04");
    EXPECT_EQ(s[1].Cuenta, "4100;5");
    EXPECT_EQ(SubclavesACsv(s), "cuenta;subclave\r\n41000004;04\r\n\"4100;5\";08\r\n");
    for (const char* mal : {"cuenta;subclave\n4100;09\n", "cuenta;subclave\n;01\n",
                            "cuenta;subclave\n4100;01;x\n", "cuenta\n4100\n"})
        EXPECT_THROW(CsvASubclaves(mal), Error) << mal;
}

TEST(Subclaves190Store, KeepsReplacesAndRemovesByAccount) {
    pruebas::DirTemporal datos;
    EXPECT_TRUE(SubclavesDe(datos.Ruta(), 1).empty());
    GuardaSubclaves(datos.Ruta(), 1, {{" 41000004 ", "04"}, {"41000005", "02"}}, false);
    GuardaSubclaves(datos.Ruta(), 2, {{"41000004", "05"}}, false);
    GuardaSubclaves(datos.Ruta(), 1, {{"41000005", ""}}, false);
    const auto s = SubclavesDe(datos.Ruta(), 1);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Cuenta, "41000004");
    EXPECT_EQ(s[0].Subclave, "04");
    EXPECT_THROW(GuardaSubclaves(datos.Ruta(), 1, {{"41000004", "01"}, {"4", "10"}}, true), Error);
    EXPECT_EQ(SubclavesDe(datos.Ruta(), 1)[0].Subclave, "04");  // nothing stored
}

// A file of the first schema (properties only) takes the table of subkeys
// on opening and keeps what it held.
TEST(Subclaves190Store, AFileOfTheFirstSchemaIsMigratedKeepingItsData) {
    pruebas::DirTemporal datos;
    GuardaSubclaves(datos.Ruta(), 1, {}, false);  // creates the file
    const auto ruta = datos.Ruta() / db::kFicheroDatosPropios;
    {
        SQLite::Database base(ruta.string(), SQLite::OPEN_READWRITE);
        base.exec("DROP TABLE subclaves190; PRAGMA user_version = 1;");
        base.exec(
            "INSERT INTO inmuebles (empresa, cuenta, rol, situacion) VALUES (1, '41000001', "
            "'inquilino', 4)");
    }
    GuardaSubclaves(datos.Ruta(), 1, {{"41000004", "04"}}, false);
    EXPECT_EQ(SubclavesDe(datos.Ruta(), 1).size(), 1u);
    SQLite::Database base(ruta.string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(base.execAndGet("PRAGMA user_version").getInt(), db::VersionDatosPropios());
    EXPECT_EQ(base.execAndGet("SELECT count(*) FROM inmuebles").getInt(), 1);
}

}  // namespace
}  // namespace modelos
