// Models 115 and 347 in the designs in force, written from the demo data of
// 2026 and read back with their layouts; the amounts are those of the classic
// files of the same period.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "comun.h"
#include "db/demo.h"
#include "empresa/empresa.h"
#include "models/115_180/disenos115_180.h"
#include "models/115_180/exporta115_180.h"
#include "models/115_180/vigente115.h"
#include "models/347/exporta347.h"
#include "models/347/vigente347.h"
#include "models/vigentes/desarrollador.h"
#include "support/error.h"
#include "support/texto.h"

namespace modelos {
namespace {

// Exports models 115 and 347 from the 2026 demo company, both in the classic layout and in the
// designs in force, and reads them back with page layouts so that amounts and flags can be
// compared field by field. Before each test, the fixture builds a fresh demo database in one
// temporary directory. It sends every export to a second temporary directory, so a test can check
// that a refused export left no file behind. Each Exporta call selects the company anew, runs the
// export with a silent report and returns the written file's content. Tests then slice that
// content at fixed offsets.
class Demo2026 : public ::testing::Test {
  protected:
    // The demo is regenerated for each test, so every test starts from the same company 1 data for
    // 2026.
    void SetUp() override { db::GeneraDemo(datos_.Ruta(), 1, 2026); }
    ContextoEmpresa Contexto() {
        ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, 2026);
        ctx.Empresa.EjercicioPeriodos = 2026;
        return ctx;
    }
    // The dates cover April to June, which is why the tests expect period "2T". FechaHoy is fixed
    // so the output does not depend on the day the test runs.
    Parametros115 P115(const std::string& diseno) {
        Parametros115 p;
        p.Codigo = 1;
        p.EjercicioValor = 2026;
        p.Ejercicio = "2026";
        p.ItemPeriodo = 1;
        p.DFecha = Fecha{2026, 4, 1};
        p.HFecha = Fecha{2026, 6, 30};
        p.FechaHoy = Fecha{2026, 7, 10};
        p.DirExportacion = salida_.Ruta();
        p.Diseno = diseno;
        return p;
    }
    Parametros347 P347(const std::string& diseno) {
        Parametros347 p;
        p.DFecha = Fecha{2026, 1, 1};
        p.HFecha = Fecha{2026, 12, 31};
        p.Ejercicio = "2026";
        p.NombreEmpresa = "Demostraciones Hosteleras, S.L.";
        p.DirExportacion = salida_.Ruta();
        p.Diseno = diseno;
        return p;
    }
    // Returns the content of the file whose path Exporta115 returns, not the path itself.
    std::string Exporta(const Parametros115& p) {
        auto ctx = Contexto();
        InformeMudo informe;
        return pruebas::LeeFichero(Exporta115(ctx, p, informe));
    }
    std::string Exporta(const Parametros347& p) {
        auto ctx = Contexto();
        InformeMudo informe;
        return pruebas::LeeFichero(Exporta347(ctx, p, informe));
    }
    pruebas::DirTemporal datos_, salida_;
};

// Classic amounts are plain digit strings in cents, so "012345" becomes 123.45.
double Centimos(const std::string& digitos) {
    return std::stod(digitos) / 100;
}

TEST_F(Demo2026, Model115CarriesTheClassicAmounts) {
    const std::string clasico = Exporta(P115("clasico"));
    // The last two characters of the classic file are dropped before the record is parsed.
    const auto c = LeeRegistro(Diseno115(), clasico.substr(0, clasico.size() - 2));
    auto p = P115("vigente");
    p.Anteriores = 10;
    const std::string f = Exporta(p);
    ASSERT_EQ(f.size(), 328u + 500 + 18 + 2);
    EXPECT_EQ(f.substr(0, 17),
              "<T11502026"
              "2T0000>");
    EXPECT_EQ(f.substr(f.size() - 20), "</T115020262T0000>\r\n");
    const auto p1 = LeePaginaAeat(Pagina01De115(), f.substr(328, 500));
    EXPECT_EQ(std::stoll(p1.at("[01]")), std::stoll(c.at("PERCEPTORES")));
    EXPECT_DOUBLE_EQ(LeeImporteAeat(p1.at("[02]")), Centimos(c.at("BASE_RETENCIONES")));
    EXPECT_DOUBLE_EQ(LeeImporteAeat(p1.at("[03]")), Centimos(c.at("RETENCIONES")));
    EXPECT_DOUBLE_EQ(LeeImporteAeat(p1.at("[04]")), 10);
    EXPECT_DOUBLE_EQ(LeeImporteAeat(p1.at("[05]")), Centimos(c.at("RETENCIONES")) - 10);
    EXPECT_EQ(p1.at("TipoDeclaracion"), "I");
    EXPECT_EQ(p1.at("Periodo"), "2T");
    // Without direct debit the IBAN field is all blanks.
    EXPECT_EQ(p1.at("Iban"), std::string(34, ' '));
}

TEST_F(Demo2026, Model115DirectDebitNeedsAnAccountAndWritesItsIban) {
    auto p = P115("DR115e15");
    p.Pago = FormaPago::DomiciliacionBancaria;
    // A direct debit with no account is refused before any file is written.
    EXPECT_THROW(Exporta(p), Error);
    EXPECT_TRUE(std::filesystem::is_empty(salida_.Ruta()));
    p.Banco = "21001234560200123456";
    const auto p1 = LeePaginaAeat(Pagina01De115(), Exporta(p).substr(328, 500));
    EXPECT_EQ(p1.at("TipoDeclaracion"), "U");
    // The IBAN is the 20-digit account preceded by the country code and its check digits.
    EXPECT_EQ(p1.at("Iban").substr(0, 24), "ES4421001234560200123456");
}

TEST(Liquida115, ResultAndDeclarationType) {
    // The result is withholdings minus earlier payments: 190 - 40 = 150. Earlier payments of
    // 190.01 exceed the 190 withheld and are refused.
    EXPECT_DOUBLE_EQ(Liquida115(2, 1000, 190, 40).Resultado, 150);
    EXPECT_THROW(Liquida115(2, 1000, 190, 190.01), Error);
    // A zero result gives N whatever the payment form. A positive result maps direct debit to U,
    // the tax current account to G and an account charge to I.
    EXPECT_EQ(TipoDeclaracion115(0, FormaPago::DomiciliacionBancaria), 'N');
    EXPECT_EQ(TipoDeclaracion115(5, FormaPago::DomiciliacionBancaria), 'U');
    EXPECT_EQ(TipoDeclaracion115(5, FormaPago::CuentaCorrienteTributaria), 'G');
    EXPECT_EQ(TipoDeclaracion115(5, FormaPago::AdeudoEnCuenta), 'I');
}

TEST_F(Demo2026, Model347DeclarantTotalsAndDeclaredRecords) {
    const std::string clasico = Exporta(P347("clasico"));
    for (const char* diseno : {"vigente", "DR347e14"}) {
        SCOPED_TRACE(diseno);
        auto p = P347(diseno);
        p.Telefono = "963456789";
        p.Persona = "Ana Peña";
        p.Tipo = "sustitutiva";
        p.NumeroAnterior = "3472026000001";
        const std::string f = Exporta(p);
        // Both designs must match the classic file in length and must be whole 502-character
        // records. The first record is the declarant's and each following one is a declared party.
        ASSERT_EQ(f.size(), clasico.size());
        ASSERT_EQ(f.size() % 502, 0u);
        const auto d = LeePaginaAeat(DeclaranteVigente347(), f.substr(0, 500));
        EXPECT_EQ(d.at("Telefono"), "963456789");
        // The contact person is uppercased and written in a single-byte encoding.
        EXPECT_EQ(d.at("PersonaContacto").substr(0, 9),
                  "ANA PE\xD1"
                  "A ");
        EXPECT_EQ(d.at("ModeloDeclaracion") + d.at("NumeroDeclaracion"), "3472026000001");
        EXPECT_EQ(d.at("Sustitutiva"), "S");
        EXPECT_EQ(d.at("NumeroAnterior"), "3472026000001");
        const long long declarados = static_cast<long long>(f.size() / 502 - 1);
        EXPECT_EQ(std::stoll(d.at("NumeroDeclarados")), declarados);
        double total = 0;
        // "vigente" resolves to the DR347e25 layout.
        const std::string nombre = diseno == std::string("vigente") ? "DR347e25" : diseno;
        for (long long i = 1; i <= declarados; ++i) {
            const std::string r = f.substr(static_cast<std::size_t>(i) * 502, 500);
            const auto campos = LeePaginaAeat(DeclaradoVigente347(nombre), r);
            // The first 299 characters of each declared record must match the classic record,
            // except where a community operator is adjusted below.
            std::string esperado = clasico.substr(static_cast<std::size_t>(i) * 502, 299);
            // An operator of another member state leaves the Spanish NIF field,
            // which the classic record cuts it into, for a field of its own.
            const std::string comunitario = Recorta(campos.at("NifComunitario"));
            if (!comunitario.empty()) {
                EXPECT_EQ(esperado.substr(17, 9), comunitario.substr(0, 9));
                // The Spanish NIF is blanked, the province at offset 76 becomes "99" followed by
                // the country, and the 17 characters at 263 hold the community NIF.
                esperado.replace(17, 9, std::string(9, ' '));
                esperado.replace(76, 4, "99" + campos.at("Pais"));
                esperado.replace(263, 17, AjustaTexto(comunitario, 17));
            }
            EXPECT_EQ(r.substr(0, 299), esperado);
            if (nombre == "DR347e25") {
                EXPECT_EQ(campos.at("ConvocatoriaBdns"), "000000");
            }
            const double importe = LeeImporteAeat(campos.at("Importe"));
            // Amounts are unsigned, and SignoImporte "N" marks a negative one.
            total += campos.at("SignoImporte") == "N" ? -importe : importe;
        }
        EXPECT_GT(declarados, 0);
        // The declarant's signed total must agree with the sum of the records to within half a
        // cent.
        EXPECT_NEAR(LeeImporteAeat(d.at("ImporteTotal")) * (d.at("SignoTotal") == "N" ? -1 : 1),
                    total, 0.005);
    }
}

// The demo's parties of other member states, whole in the community
// operator's field, with the country of their accounts and province 99.
TEST_F(Demo2026, Model347OperatorsOfOtherMemberStates) {
    for (const char* diseno : {"DR347e14", "DR347e25"}) {
        SCOPED_TRACE(diseno);
        const std::string f = Exporta(P347(diseno));
        std::map<std::string, std::string> paises;
        // Records start at 502 and step by 502, which skips the declarant record.
        for (std::size_t i = 502; i < f.size(); i += 502) {
            const auto campos = LeePaginaAeat(DeclaradoVigente347(diseno), f.substr(i, 500));
            const std::string nif = Recorta(campos.at("NifComunitario"));
            if (nif.empty()) continue;
            EXPECT_EQ(campos.at("NifDeclarado"), std::string(9, ' '));
            EXPECT_EQ(campos.at("Provincia"), "99");
            paises[nif] = campos.at("Pais");
        }
        // Exactly two parties of other member states are expected, each with its own country.
        EXPECT_EQ(paises, (std::map<std::string, std::string>{{"DE123456789", "DE"},
                                                              {"FR12345678901", "FR"}}));
    }
}

TEST_F(Demo2026, Model347RefusesAWrongDeclarationNumber) {
    auto p = P347("vigente");
    // A declaration number that does not start with 347 is refused.
    p.NumeroDeclaracion = "3462026000001";
    EXPECT_THROW(Exporta(p), Error);
    p = P347("vigente");
    p.Tipo = "complementaria";  // without the number it completes
    EXPECT_THROW(Exporta(p), Error);
    // Neither refused export leaves a file in the output directory.
    EXPECT_TRUE(std::filesystem::is_empty(salida_.Ruta()));
}

}  // namespace
}  // namespace modelos
