// The 303 in the designs in force, written from the demo data of 2026 and read
// back with the same layouts: lengths, tags, and the amounts of the classic
// record of the same period.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "comun.h"
#include "db/demo.h"
#include "empresa/empresa.h"
#include "models/303/casillas303.h"
#include "models/303/disenos303e.h"
#include "models/303/exporta303.h"
#include "models/303/fichero303.h"
#include "models/vigentes/desarrollador.h"
#include "support/error.h"

namespace modelos {
namespace {

// Exports model 303 from the 2026 demo company in the classic layout and in the designs in force,
// then parses the results back to check lengths, tags, flags and amounts. The fixture regenerates
// the demo database before each test. It also writes a modelos.INI carrying a developer NIF into a
// program directory, and the header of the design in force must carry that NIF. Parametros
// describes the first quarter, and each Exporta call selects the company anew and returns the
// written file's content. Tests then read the header, page 1 and page 3 at fixed offsets.
class Demo303 : public ::testing::Test {
  protected:
    void SetUp() override {
        db::GeneraDemo(datos_.Ruta(), 1, 2026);
        std::ofstream(programa_.Ruta() / "modelos.INI") << "[Desarrollador]\r\nNIF = A12345674\r\n";
    }
    Parametros303 Parametros(const std::string& diseno) {
        Parametros303 p;
        p.CodigoPeriodo = 1;
        p.NombrePeriodo = "Primer Trimestre";
        p.Ejercicio = "2026";
        p.NombreEmpresa = "Demostraciones Hosteleras, S.L.";
        p.DirExportacion = salida_.Ruta();
        p.Diseno = diseno;
        p.DirPrograma = programa_.Ruta();
        return p;
    }
    std::string Exporta(const Parametros303& p) {
        ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, 2026);
        ctx.Empresa.EjercicioPeriodos = 2026;
        InformeMudo informe;
        return pruebas::LeeFichero(Exporta303(ctx, p, informe));
    }
    pruebas::DirTemporal datos_, salida_, programa_;
};

// The amount of a classic field: the sign is not written there.
double Clasico(const std::map<std::string, std::string>& campos, const std::string& nombre) {
    return std::stod(campos.at(nombre)) / 100;
}

// Design boxes are read with the sign handling of LeeImporteAeat, unlike classic fields.
double Casilla(const std::map<std::string, std::string>& pagina, const std::string& casilla) {
    return LeeImporteAeat(pagina.at(casilla));
}

TEST_F(Demo303, BothDesignsCarryTheClassicAmounts) {
    const std::string clasico = Exporta(Parametros("clasico"));
    const auto c = LeeRegistro(Diseno303(), clasico.substr(0, clasico.size() - 2));
    for (const char* diseno : {"vigente", "DR303e24"}) {
        SCOPED_TRACE(diseno);
        // "vigente" resolves to the DR303e26 layout.
        const std::string nombre = diseno == std::string("vigente") ? "DR303e26" : diseno;
        const std::string f = Exporta(Parametros(diseno));
        // Nothing after the closing tag.
        ASSERT_EQ(f.size(), 328u + 1581 + 1017 + 18);
        EXPECT_EQ(f.substr(f.size() - 18), "</T303020261T0000>");
        const auto cabecera = LeePaginaAeat(DisenoCabeceraPaginada("303"), f.substr(0, 328));
        EXPECT_EQ(cabecera.at("Periodo"), "1T");
        EXPECT_EQ(cabecera.at("NifDesarrollo"), "A12345674");
        const auto p1 = LeePaginaAeat(Pagina01De303(nombre), f.substr(328, 1581));
        const auto p3 = LeePaginaAeat(Pagina03De303(nombre), f.substr(328 + 1581, 1017));

        // Every rate slot of the classic record is in the triplet of its rate.
        int repartidos = 0;
        // There are six classic slots: three plain rates and three surcharges. Empty slots are
        // skipped. Each remaining slot must land in the triplet of the same class whose rate box
        // equals its rate, with the same base and quota.
        for (const char* clase : {"", "Recargo"})
            for (const char* n : {"1", "2", "3"}) {
                const std::string sufijo = clase + std::string(n);
                if (Clasico(c, "DevBase" + sufijo) == 0) continue;
                const double tipo = Clasico(c, "DevTipo" + sufijo);
                for (const auto& t : Tripletes303(nombre, 2026, 1)) {
                    if (t.recargo != (*clase != 0) || Casilla(p1, t.tipo) != tipo) continue;
                    EXPECT_DOUBLE_EQ(Casilla(p1, t.base), Clasico(c, "DevBase" + sufijo));
                    EXPECT_DOUBLE_EQ(Casilla(p1, t.cuota), Clasico(c, "DevCuota" + sufijo));
                    ++repartidos;
                }
            }
        EXPECT_EQ(repartidos, 5);  // 21, 10 and 4 %; surcharges of 5,2 and 0,5 %
        // The rates the design fixes, whether a line uses them or not.
        const std::pair<const char*, const char*> tipos[] = {
            {"[151]", "00000"}, {"[02]", "00400"},  {"[154]", "00000"}, {"[05]", "01000"},
            {"[08]", "02100"},  {"[166]", "00000"}, {"[157]", "00175"}, {"[169]", "00050"},
            {"[17]", "00000"},  {"[20]", "00140"},  {"[23]", "00520"}};
        for (const auto& [casilla, tipo] : tipos) EXPECT_EQ(p1.at(casilla), tipo) << casilla;
        // Both flags read "2" because the first quarter is not the last period.
        EXPECT_EQ(p1.at("Prorrata") + p1.at("RevocaProrrata"), "22");
        EXPECT_DOUBLE_EQ(Casilla(p1, "[11]"), Clasico(c, "DevCuotaIntracom"));
        EXPECT_DOUBLE_EQ(Casilla(p1, "[27]"), Clasico(c, "TotalDevengado"));
        EXPECT_DOUBLE_EQ(Casilla(p1, "[29]"), Clasico(c, "DedCuotaInteriores"));
        EXPECT_DOUBLE_EQ(Casilla(p1, "[31]"), Clasico(c, "DedCuotaInversion"));
        EXPECT_DOUBLE_EQ(Casilla(p1, "[37]"), Clasico(c, "DedCuotaIntracom"));
        EXPECT_DOUBLE_EQ(Casilla(p1, "[45]"), Clasico(c, "TotalDeducible"));
        // The classic record holds the difference without a sign, so only the magnitudes are
        // compared.
        EXPECT_DOUBLE_EQ(std::abs(Casilla(p1, "[46]")), Clasico(c, "Diferencia"));
        EXPECT_DOUBLE_EQ(Casilla(p3, "[71]"), Clasico(c, "AIngresar") - Clasico(c, "ADevolver"));
        // A positive result in [71] declares I, and anything else declares C.
        EXPECT_EQ(p1.at("TipoDeclaracion"), Casilla(p3, "[71]") > 0 ? "I" : "C");
        EXPECT_EQ(p1.at("Nif"), "B46000014");
        EXPECT_EQ(p1.at("Periodo"), "1T");
    }
}

TEST_F(Demo303, ADirectDebitAddsTheBankPage) {
    auto p = Parametros("DR303e26");
    p.Declaracion = "domiciliacion";
    p.Banco = "21001234560200123456";
    const std::string f = Exporta(p);
    // A direct debit adds an 823-character bank page between page 3 and the closing tag.
    ASSERT_EQ(f.size(), 328u + 1581 + 1017 + 823 + 18) << "the demo's 1T is to be paid";
    const auto banco = LeePaginaAeat(PaginaBancoDe303(), f.substr(328 + 1581 + 1017, 823));
    EXPECT_EQ(banco.at("Iban"), "ES4421001234560200123456          ");
    EXPECT_EQ(banco.at("MarcaSepa"), "0");
    // The raw character at offset 12 of page 1 must read U for a direct debit.
    EXPECT_EQ(f.substr(328 + 12, 1), "U");
}

TEST_F(Demo303, FlagsKeepTheDesignsNoUnlessChosen) {
    auto p = Parametros("DR303e26");
    // Each call re-exports with whatever p holds at that moment, so changes to p between calls are
    // picked up.
    const auto marcas = [&] {
        const std::string f = Exporta(p);
        return LeePaginaAeat(Pagina01De303("DR303e26"), f.substr(328, 1581));
    };
    auto p1 = marcas();
    for (const char* no : {"Foral", "Redeme", "Conjunta", "Caja", "Sii", "Concurso"})
        EXPECT_EQ(p1.at(no), "2") << no;
    EXPECT_EQ(p1.at("Simplificado"), "3");
    EXPECT_EQ(p1.at("Exonerado390"), "0");   // not the last period
    EXPECT_EQ(p1.at("Prorrata"), "2");       // "2" stands for a blank outside the last period
    EXPECT_EQ(p1.at("Hidrocarburos"), "0");  // a quarter
    // Code 11 is the monthly period of January.
    p.CodigoPeriodo = 11;
    p.NombrePeriodo = "Enero";
    EXPECT_EQ(marcas().at("Hidrocarburos"), "0");  // January too
    p.CodigoPeriodo = 1;
    p.NombrePeriodo = "Primer Trimestre";
    p.Marcas = {{"Sii", "1"}};
    EXPECT_EQ(marcas().at("Sii"), "1");
    // An unknown flag name, a flag only allowed in the last period and a non-numeric value for a
    // numeric flag are each refused.
    p.Marcas = {{"Sello", "X"}};
    EXPECT_THROW(marcas(), Error);
    p.Marcas = {{"Prorrata", "1"}};  // the option is only taken in the last period
    EXPECT_THROW(marcas(), Error);
    p.Marcas = {{"Sii", "S"}};  // a numeric flag
    EXPECT_THROW(marcas(), Error);
}

TEST_F(Demo303, ANegativeUnsignedBoxWritesNothing) {
    auto p = Parametros("vigente");
    p.Pendiente = 10;
    // The error message must name box [87], and no file may be written.
    p.Aplicada = 20;  // [87] = [110] - [78] would be negative
    try {
        Exporta(p);
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("[87]"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_empty(salida_.Ruta()));
}

TEST_F(Demo303, TheClassicFileIsNeverOverwritten) {
    Exporta(Parametros("clasico"));
    Exporta(Parametros("vigente"));
    // The classic and the design exports write different file names, so neither replaces the
    // other.
    EXPECT_TRUE(std::filesystem::exists(salida_.Ruta() / "Primer Trimestre_2026.303"));
    EXPECT_TRUE(std::filesystem::exists(salida_.Ruta() / "Primer Trimestre_2026.vigente.303"));
}

}  // namespace
}  // namespace modelos
