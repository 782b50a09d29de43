// Model 180 in the design in force on small native stores with a register of
// properties: one record per landlord and property, the landlord's amounts
// split by the shares to the cent, and the landlords without a property named
// by the export (nothing written) and by the review.
#include "models/115_180/vigente180.h"

#include <gtest/gtest.h>

#include <numeric>

#include "comun115_180.h"
#include "datos_nativos.h"
#include "db/demo.h"
#include "empresa/demo_inmuebles.h"
#include "empresa/empresa.h"
#include "empresa/inmuebles.h"
#include "models/115_180/exporta115_180.h"
#include "revision/catalogo.h"
#include "revision/revisa.h"
#include "support/comprobacion.h"

namespace modelos {
namespace {

namespace fs = std::filesystem;
using pruebas::LineaRecibida;

// Every property gets the same fixed address; only the landlord account, the cadastral reference
// and the share vary. Situacion 1 is read back in the test below.
Inmueble Local(const std::string& cuenta, const std::string& referencia, double porcentaje) {
    Inmueble i;
    i.Cuenta = cuenta;
    i.Situacion = 1;
    i.ReferenciaCatastral = referencia;
    i.TipoVia = "CL";
    i.NombreVia = "Sueca";
    i.TipoNumeracion = "NUM";
    i.Numero = "21";
    i.Municipio = "València";
    i.CodigoMunicipio = "46250";
    i.Provincia = "46";
    i.CodigoPostal = "46004";
    i.Porcentaje = porcentaje;
    return i;
}

// RepartoCentimos divides a total in cents by the percentages so the parts add back to it. 100001
// at 60/40 is 60000,6 and 40000,4, giving 60001 and 40000; one cent at 50/50 goes wholly to the
// first part.
TEST(Reparto180, SplitAddsUpToTheCent) {
    struct Caso {
        long long total;
        std::vector<double> porcentajes;
        std::vector<long long> partes;
    } const casos[] = {
        {100001, {60, 40}, {60001, 40000}},
        {100, {33.33, 33.33, 33.34}, {33, 33, 34}},
        {1, {50, 50}, {1, 0}},
        {0, {60, 40}, {0, 0}},
        {2160000, {100}, {2160000}},
    };
    for (const Caso& c : casos) {
        const auto partes = RepartoCentimos(c.total, c.porcentajes);
        EXPECT_EQ(partes, c.partes) << c.total;
        EXPECT_EQ(std::accumulate(partes.begin(), partes.end(), 0LL), c.total);
    }
}

class Vigente180 : public ::testing::Test {
  protected:
    // Two landlords each have a line every month: 41000001 at 1000,01 with 190,00 withheld, and
    // 41000002 at 500 with 95, with its own NIF and name.
    void SetUp() override {
        auto empresa = pruebas::CreaDatosNativos(datos_.Ruta());
        std::vector<LineaRecibida> lineas;
        for (int mes = 1; mes <= 12; ++mes) {
            lineas.push_back({Fecha{2023, mes, 1}, "41000001", 1000.01, 19, 190.00});
            LineaRecibida otra{Fecha{2023, mes, 5}, "41000002", 500, 19, 95};
            otra.cif = "22334455Y", otra.nombre = "Ortega Peña, José";
            lineas.push_back(otra);
        }
        pruebas::AnadeRecibidas(*empresa, lineas);
    }

    Parametros180 Pagina() const {
        Parametros180 p;
        p.Codigo = 1;
        p.EjercicioValor = 2023;
        p.Ejercicio = "2023";
        p.DFecha = Fecha{2023, 1, 1};
        p.HFecha = Fecha{2023, 12, 31};
        p.DirExportacion = salida_.Ruta();
        // The design in force; with it the file is named RET2023.vigente.180.
        p.Diseno = "vigente";
        return p;
    }

    // Registra writes the register of properties of company 1 under the data directory.
    void Registra(std::vector<Inmueble> inmuebles) {
        GuardaInmuebles(datos_.Ruta(), 1, std::move(inmuebles), true);
    }

    pruebas::DirTemporal datos_, salida_;
};

TEST_F(Vigente180, OneRecordPerPropertyTheSharesAddUpAndTheDesignHolds) {
    // 41000001 is split between two properties at 60/40 and 41000002 has one at 100, so three
    // recipient records follow the declarant.
    Registra({Local("41000001", "9810656BI4194Y4752XM", 60),
              Local("41000001", "7870602JF4275R6942YA", 40),
              Local("41000002", "4A50889X68QGWB8122NL", 100)});
    ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, 2023);
    InformeMudo informe;
    const fs::path escrito = Exporta180(ctx, Pagina(), informe);
    EXPECT_EQ(escrito, salida_.Ruta() / "RET2023.vigente.180");
    const std::string bytes = pruebas::LeeFichero(escrito);
    // CompruebaFichero finds nothing against the 180 design, and ReconoceModelo names it DR180e14.
    EXPECT_TRUE(CompruebaFichero(bytes, Formato180Vigente()).empty());
    const auto reconocido = ReconoceModelo(bytes, Comprobacion::Campos);
    ASSERT_TRUE(reconocido);
    EXPECT_EQ(reconocido.formato->diseno, "DR180e14");

    const FicheroLeido f = DecodificaFichero(bytes, Formato180Vigente());
    ASSERT_TRUE(f);
    ASSERT_EQ(f.registros.size(), 4u);
    const RegistroLeido& d = f.registros[0];
    EXPECT_EQ(d.Numero("NumeroPerceptores"), 3);
    // The declaration number is the fiscal year followed by 000001.
    EXPECT_EQ(d.Numero("NumeroDeclaracion"), 2023000001);
    // 12 x 1000,01 = 12000,12 split 60/40: 7200,07 and 4800,05; 12 x 190 = 2280.
    EXPECT_DOUBLE_EQ(f.registros[1].Importe("BaseRetenciones"), 7200.07);
    EXPECT_DOUBLE_EQ(f.registros[2].Importe("BaseRetenciones"), 4800.05);
    // The 2280 withheld splits 60/40 as 1368 and 912.
    EXPECT_DOUBLE_EQ(f.registros[1].Importe("Retenciones"), 1368);
    EXPECT_DOUBLE_EQ(f.registros[2].Importe("Retenciones"), 912);
    EXPECT_EQ(f.registros[1].Texto("ReferenciaCatastral"), "9810656BI4194Y4752XM");
    EXPECT_EQ(f.registros[2].Texto("ReferenciaCatastral"), "7870602JF4275R6942YA");
    // The comma becomes a blank and the accents go, but Ñ stays.
    EXPECT_EQ(f.registros[3].Texto("NombrePerceptor"), "ORTEGA PEÑA  JOSE");
    EXPECT_EQ(f.registros[3].Texto("NifPerceptor"), "22334455Y");
    EXPECT_DOUBLE_EQ(f.registros[3].Importe("Porcentaje"), 19);
    EXPECT_EQ(f.registros[3].Numero("Situacion"), 1);
    EXPECT_EQ(f.registros[3].Texto("Municipio"), "VALENCIA");
    // The declarant adds the second landlord's 12 × 500 and 12 × 95 to the first landlord's
    // totals.
    EXPECT_DOUBLE_EQ(d.Importe("BaseRetenciones"), 12000.12 + 6000);
    EXPECT_DOUBLE_EQ(d.Importe("Retenciones"), 2280 + 1140);

    // The review finds nothing in the properties nor in the design (these data
    // have a declarant's NIF and a chart of accounts without provinces that it names).
    for (const Hallazgo& x : Revisa180(ctx, Pagina(), informe))
        EXPECT_TRUE(x.registro == "declarante" ||
                    x.mensaje.find("no tiene provincia") != std::string::npos)
            << x.registro << ": " << x.mensaje;
}

TEST_F(Vigente180, ALandlordWithoutAPropertyIsNamedAndNothingIsWritten) {
    // Only 41000001 has a property, though both landlords have lines.
    Registra({Local("41000001", "9810656BI4194Y4752XM", 100)});
    ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, 2023);
    InformeMudo informe;
    const std::string mensaje = pruebas::MensajeDe([&] { Exporta180(ctx, Pagina(), informe); });
    // The message names the landlord without a property and not the one with a property.
    EXPECT_NE(mensaje.find("cuenta 41000002"), std::string::npos) << mensaje;
    EXPECT_EQ(mensaje.find("cuenta 41000001"), std::string::npos) << mensaje;
    // The export stops before the file exists.
    EXPECT_FALSE(fs::exists(salida_.Ruta() / "RET2023.vigente.180"));
    // Revisa180 reports the same landlord as an error too.
    const Hallazgos h = Revisa180(ctx, Pagina(), informe);
    ASSERT_TRUE(HayErrores(h));
    const bool nombrado = std::any_of(h.begin(), h.end(), [](const Hallazgo& x) {
        return x.mensaje.find("cuenta 41000002") != std::string::npos;
    });
    EXPECT_TRUE(nombrado);
}

// The demo's landlord rents two premises at 60/40; its register survives a
// second fiscal year of the same company.
TEST(Demo180Vigente, TheDemosLandlordDeclaresBothPremises) {
    pruebas::DirTemporal datos, salida;
    // Demo data of company 1 for 2026, then the demo's properties written to the same directory.
    db::GeneraDemo(datos.Ruta(), 1, 2026);
    EscribeInmueblesDemo(datos.Ruta());
    ContextoEmpresa ctx = SeleccionaEmpresa(datos.Texto(), 1, 2026);
    Parametros180 p;
    p.Codigo = 1;
    p.EjercicioValor = 2026;
    p.Ejercicio = "2026";
    p.DFecha = Fecha{2026, 1, 1};
    p.HFecha = Fecha{2026, 12, 31};
    p.DirExportacion = salida.Ruta();
    // The design chosen by name, DR180e14, gives the format that Formato180Vigente reads, as
    // "vigente" does above.
    p.Diseno = "DR180e14";
    InformeMudo informe;
    const FicheroLeido f =
        DecodificaFichero(pruebas::LeeFichero(Exporta180(ctx, p, informe)), Formato180Vigente());
    ASSERT_TRUE(f);
    ASSERT_EQ(f.registros.size(), 3u);
    // The two premises add up to the declarant's base, the first holding 60%.
    EXPECT_DOUBLE_EQ(
        f.registros[1].Importe("BaseRetenciones") + f.registros[2].Importe("BaseRetenciones"),
        f.registros[0].Importe("BaseRetenciones"));
    EXPECT_DOUBLE_EQ(f.registros[1].Importe("BaseRetenciones"),
                     0.6 * f.registros[0].Importe("BaseRetenciones"));
    // The second premise carries a floor, SOT.
    EXPECT_EQ(f.registros[2].Texto("Planta"), "SOT");
    EXPECT_EQ(InmueblesDe(datos.Ruta(), 1).size(), 2u);
}

}  // namespace
}  // namespace modelos
