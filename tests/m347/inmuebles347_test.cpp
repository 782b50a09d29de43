// Model 347 in force with leased business premises: the parties billed rents
// whose account holds properties as arrendador get one property record per
// property with its share of the rent; the declarant counts and totals them.
#include <gtest/gtest.h>

#include "comun347.h"
#include "datos347.h"
#include "empresa/inmuebles.h"
#include "models/347/exporta347.h"
#include "models/347/vigente347.h"
#include "support/comprobacion.h"

namespace {

using pruebas::Linea347;
using namespace modelos;

Inmueble Local(const std::string& cuenta, const std::string& referencia, double porcentaje) {
    Inmueble i;
    i.Cuenta = cuenta;
    i.Rol = kArrendador;
    i.Situacion = 1;
    i.ReferenciaCatastral = referencia;
    i.NombreVia = "Sueca";
    i.Municipio = "Valencia";
    i.CodigoMunicipio = "46250";
    i.Provincia = "46";
    i.CodigoPostal = "46004";
    i.Porcentaje = porcentaje;
    return i;
}

TEST(Inmuebles347, OnePropertyRecordPerPremisesWithItsShareOfTheRent) {
    pruebas::DirTemporal datos, salida;
    pruebas::Datos347 d{datos.Ruta()};
    d.Cuenta("43000001", "46001", 46);
    d.Cuenta("43000002", "46001", 46);
    int n = 0;
    for (int mes = 1; mes <= 12; ++mes)
        d.Linea("FacturasEmitidas",
                {.registroi = std::to_string(++n),
                 .fecha = "2023-" + std::string(mes < 10 ? "0" : "") + std::to_string(mes) + "-01",
                 .total = 1000.01,
                 .tipo = 2});
    // The second tenant is also sold something else: its record is not only rent.
    d.Linea("FacturasEmitidas", {.registroi = std::to_string(++n),
                                 .cif = "B46897708",
                                 .total = 5000,
                                 .cuenta = "43000002",
                                 .tipo = 2});
    d.Linea("FacturasEmitidas", {.registroi = std::to_string(++n),
                                 .cif = "B46897708",
                                 .total = 4000,
                                 .cuenta = "43000002"});
    GuardaInmuebles(datos.Ruta(), 1,
                    {Local("43000001", "9872023VH5797S0001WX", 60),
                     Local("43000001", "7837301VG8173B0001TT", 40),
                     Local("43000002", "4A08169P03PRAT0001LR", 100)},
                    true);
    auto ctx = d.Contexto();
    auto p = pruebas::Parametros2023(salida.Ruta());
    p.Diseno = "DR347e25";
    InformeMudo informe;
    const std::string bytes = pruebas::LeeFichero(Exporta347(ctx, p, informe));
    EXPECT_TRUE(CompruebaFichero(bytes, Formato347Vigente("DR347e25")).empty());
    const FicheroLeido f = DecodificaFichero(bytes, Formato347Vigente("DR347e25"));
    ASSERT_TRUE(f);
    ASSERT_EQ(f.registros.size(), 6u);
    const RegistroLeido& declarante = f.registros[0];
    EXPECT_EQ(declarante.Numero("NumeroInmuebles"), 3);
    EXPECT_DOUBLE_EQ(declarante.Importe("ImporteArrendamientos"), 17000.12);
    EXPECT_EQ(f.registros[1].Texto("Arrendamiento"), "X");
    EXPECT_EQ(f.registros[2].Texto("Arrendamiento"), "");
    EXPECT_EQ(f.registros[3].tipo, "inmueble");
    EXPECT_DOUBLE_EQ(f.registros[3].Importe("ImporteOperacion"), 7200.07);
    EXPECT_DOUBLE_EQ(f.registros[4].Importe("ImporteOperacion"), 4800.05);
    EXPECT_DOUBLE_EQ(f.registros[5].Importe("ImporteOperacion"), 5000);
    EXPECT_EQ(f.registros[5].Texto("NifArrendatario"), "B46897708");
    EXPECT_EQ(f.registros[5].Texto("ReferenciaCatastral"), "4A08169P03PRAT0001LR");
}

}  // namespace
