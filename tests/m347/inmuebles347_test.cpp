// Model 347 in force with leased business premises: the parties billed rents
// whose account holds properties as arrendador get one property record per
// property with its share of the rent; the declarant counts and totals them.
#include "models/347/inmuebles347.h"

#include <gtest/gtest.h>

#include <tuple>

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
    // Twelve invoices of 1000.01, one on the first of each month, add up to 12000.12; months below
    // 10 get a leading zero, as in 2023-03-01.
    for (int mes = 1; mes <= 12; ++mes)
        d.Linea("FacturasEmitidas",
                {.registroi = std::to_string(++n),
                 .fecha = "2023-" + std::string(mes < 10 ? "0" : "") + std::to_string(mes) + "-01",
                 .total = 1000.01,
                 .tipo = 2});
    // The second tenant is also sold something else: its rent is declared on a
    // record of its own, marked, and the rest on another.
    d.Linea("FacturasEmitidas", {.registroi = std::to_string(++n),
                                 .cif = "B46897708",
                                 .total = 5000,
                                 .cuenta = "43000002",
                                 .tipo = 2});
    // Without tipo 2 this sale is not a rent: it ends on the unmarked record of B46897708 with
    // 4000, while the 5000 above is marked.
    d.Linea("FacturasEmitidas", {.registroi = std::to_string(++n),
                                 .cif = "B46897708",
                                 .total = 4000,
                                 .cuenta = "43000002"});
    // Account 43000001 holds two premises sharing its rent 60/40; account 43000002 holds one that
    // takes all of its rent.
    GuardaInmuebles(datos.Ruta(), 1,
                    {Local("43000001", "9810656BI4194Y4752XM", 60),
                     Local("43000001", "7870602JF4275R6942YA", 40),
                     Local("43000002", "4A50889X68QGWB8122NL", 100)},
                    true);
    auto ctx = d.Contexto();
    auto p = pruebas::Parametros2023(salida.Ruta());
    // The same design name goes to Formato347Vigente for both checking and decoding, so the file
    // is read in the layout it was written in.
    p.Diseno = "DR347e25";
    InformeMudo informe;
    const std::string bytes = pruebas::LeeFichero(Exporta347(ctx, p, informe));
    EXPECT_TRUE(CompruebaFichero(bytes, Formato347Vigente("DR347e25")).empty());
    const FicheroLeido f = DecodificaFichero(bytes, Formato347Vigente("DR347e25"));
    ASSERT_TRUE(f);
    // Declarant, three party records (one for the first tenant, two for B46897708) and three
    // property records.
    ASSERT_EQ(f.registros.size(), 7u);
    const RegistroLeido& declarante = f.registros[0];
    // NumeroDeclarados counts party records, not NIFs. The total is 12000.12 + 5000 + 4000 =
    // 21000.12, while the rents add only the marked records: 12000.12 + 5000 = 17000.12.
    EXPECT_EQ(declarante.Numero("NumeroDeclarados"), 3);
    EXPECT_DOUBLE_EQ(declarante.Importe("ImporteTotal"), 21000.12);
    EXPECT_EQ(declarante.Numero("NumeroInmuebles"), 3);
    EXPECT_DOUBLE_EQ(declarante.Importe("ImporteArrendamientos"), 17000.12);
    EXPECT_EQ(f.registros[1].Texto("Arrendamiento"), "X");
    EXPECT_DOUBLE_EQ(f.registros[1].Importe("Importe"), 12000.12);
    // On each record of B46897708 the quarters add up to the yearly amount.
    for (const auto& [k, marca, importe] :
         {std::tuple{2, "X", 5000.0}, std::tuple{3, "", 4000.0}}) {
        const RegistroLeido& r = f.registros[k];
        EXPECT_EQ(r.Texto("NifDeclarado"), "B46897708");
        EXPECT_EQ(r.Texto("Arrendamiento"), marca);
        EXPECT_DOUBLE_EQ(r.Importe("Importe"), importe);
        double trimestres = 0;
        for (const char* t : {"Importe1T", "Importe2T", "Importe3T", "Importe4T"})
            trimestres += r.Importe(t);
        EXPECT_DOUBLE_EQ(trimestres, importe);
    }
    EXPECT_EQ(f.registros[4].tipo, "inmueble");
    // 60% and 40% of 12000.12 are 7200.072 and 4800.048, rounded to cents; the third property
    // takes all 5000 of its rent and none of the 4000.
    EXPECT_DOUBLE_EQ(f.registros[4].Importe("ImporteOperacion"), 7200.07);
    EXPECT_DOUBLE_EQ(f.registros[5].Importe("ImporteOperacion"), 4800.05);
    EXPECT_DOUBLE_EQ(f.registros[6].Importe("ImporteOperacion"), 5000);
    EXPECT_EQ(f.registros[6].Texto("NifArrendatario"), "B46897708");
    EXPECT_EQ(f.registros[6].Texto("ReferenciaCatastral"), "4A50889X68QGWB8122NL");
}

}  // namespace

namespace {

// How one declared row is split: rents of premises apart and marked, the rest
// with its cash; a row whose rents do not fit in it is left whole.
TEST(Inmuebles347, RentsSplitOffTheirPartyRow) {
    // The row's NIF is lower case while the rents are keyed in upper case below; the split still
    // happens.
    FilaAuxiliar347 fila;
    fila.Clave = "B";
    fila.Nif = "b46897708";
    fila.Importe = 9000;
    fila.Efectivo = 7000;
    fila.Trimestre = {6000.0, std::nullopt, 3000.0, std::nullopt};
    fila.OpCriCaja = true;
    fila.CriCaja = 1000;
    FilaAuxiliar347 renta;
    renta.Importe = 5000;
    renta.Trimestre = {3000.0, std::nullopt, 2000.0, std::nullopt};
    renta.OpCriCaja = true;
    renta.CriCaja = 1000;
    Arrendamientos347 a;
    a.alquileres["B46897708"] = renta;

    // Trace: the rest is 9000 - 5000 = 4000, quarter 1 is 6000 - 3000 = 3000, quarter 3 is 3000 -
    // 2000 = 1000, and quarter 2 stays empty; the cash of 7000 goes whole to the rest, and all of
    // the cash-scheme 1000 belongs to the rents.
    const auto partes = PartesDeclarado347(fila, a);
    ASSERT_EQ(partes.size(), 2u);
    EXPECT_TRUE(partes[0].local);
    EXPECT_EQ(partes[0].fila.Importe, 5000);
    EXPECT_EQ(partes[0].fila.Efectivo, 0);
    EXPECT_FALSE(partes[1].local);
    EXPECT_EQ(partes[1].fila.Importe, 4000);
    EXPECT_EQ(partes[1].fila.Efectivo, 7000);
    EXPECT_EQ(partes[1].fila.Trimestre[0], 3000.0);
    EXPECT_EQ(partes[1].fila.Trimestre[2], 1000.0);
    EXPECT_FALSE(partes[1].fila.Trimestre[1]);
    EXPECT_FALSE(partes[1].fila.OpCriCaja);  // only its rents were under the cash scheme

    // A rent equal to the whole row gives one part, marked; a rent larger than the row, or a
    // negative one, gives one unmarked part. In each case the part keeps the row's 9000.
    for (const auto& [importe, local] :
         {std::pair{9000.0, true}, std::pair{9500.0, false}, std::pair{-100.0, false}}) {
        a.alquileres["B46897708"].Importe = importe;
        const auto enteras = PartesDeclarado347(fila, a);
        ASSERT_EQ(enteras.size(), 1u) << importe;
        EXPECT_EQ(enteras[0].local, local) << importe;
        EXPECT_EQ(enteras[0].fila.Importe, 9000) << importe;
    }
    fila.Clave = "A";  // a received row is never split
    // The rent goes back to 5000, which split the issued row above, so the single part comes from
    // the key alone.
    a.alquileres["B46897708"].Importe = 5000;
    EXPECT_EQ(PartesDeclarado347(fila, a).size(), 1u);
}

}  // namespace
