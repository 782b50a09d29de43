// The 303 export on the Access fixtures: whole files compared with values
// worked out by hand from the registers (demo: a year of a real-sized company;
// casos: one case per line, named in casos.json).
#include "models/303/exporta303.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comun.h"
#include "db/conexion.h"
#include "empresa/empresa.h"
#include "models/303/carga303.h"
#include "support/error.h"

namespace {

using modelos::ContextoEmpresa;
using modelos::Parametros303;

// The fields that vary, in record order; the constants between them are put
// by Compone.
struct Esperado303 {
    std::string cabecera;         // 11-71
    std::string devengado[7][3];  // 72-356: six slots, intra + total
    std::string interiores[4];    // 357-424
    std::string intracom[2];      // 493-526
    std::string deducible, diferencia, aDevolver, aIngresar, banco;
};

// One fixture run: the folder, company number and year opened by SeleccionaEmpresa, the period
// code and name given to the export, whether non-deductible received lines count, and the expected
// fields. With noDeducible set, the third quarter of company 1 gains 1000.00 of base and 210.00 of
// quota in the interior deductions.
struct Caso303 {
    const char* carpeta;
    int empresa;
    int ejercicio;
    int periodo;
    const char* nombrePeriodo;
    bool noDeducible;
    const char* cuentaBanco;  // account of the chart whose NCC is chosen; "" none
    Esperado303 esperado;
};

// Places the varying fields among the fixed text of the record: the opening tag and "C", 61 header
// characters, then 285 of accrued VAT. Those 285 are six slots of 17-digit base, 5-digit rate and
// 17-digit quota, then the intra-community base and quota and the total. Next come 68 of interior
// deductions, the zero blocks, the results, 445 spaces and the closing tag with CRLF, adding up to
// 1353.
std::string Compone(const Esperado303& e) {
    std::string r = "<T30301> C" + e.cabecera;
    for (const auto& trio : e.devengado)
        for (const auto& campo : trio) r += campo;
    for (const auto& campo : e.interiores) r += campo;
    // These zeros fill the 68 positions between the interior deductions, which end at 424, and the
    // intra-community ones, which start at 493.
    r += std::string(68, '0');
    for (const auto& campo : e.intracom) r += campo;
    r += std::string(85, '0') + e.deducible + e.diferencia + "00000" + std::string(170, '0') + "0";
    // The account is written twice, once after the amount to be paid back and once after the
    // amount to be paid, with the constant "3" at position 859 between the two copies.
    r += e.aDevolver + e.banco + "3" + e.aIngresar + e.banco + "0" + std::string(445, ' ');
    return r + "</T30301>\r\n";
}

// Amounts are 17-digit cents and rates 5-digit hundredths, so "02100" is 21 %. The header ends
// with period kind, year and period, e.g. "2", "2023", "3T", or "1", "2023", "10" for month code
// 20. The accrued total is six quotas plus the intra-community quota: for the third quarter of
// company 1, 1157.10 + 30.00 + 8.00 + 20.80 + 168.00 = 1383.90. Deductible is 2441.00 + 420.00 +
// 168.00 = 3029.00, so the unsigned difference of 1645.10 goes to the amount to be paid back.
const Caso303 kCasos[] = {
    {"demo",
     7,
     2023,
     1,
     "Primer Trimestre",
     false,
     "57200001",
     {"B97169023SUMINISTROS HOSTELEROS PE\xD1"
      "ALVE               220231T",
      {{"00000000008489793", "02100", "00000000001782858"},
       {"00000000008539296", "01000", "00000000000853935"},
       {"00000000002013903", "00400", "00000000000080555"},
       {"00000000000142354", "00520", "00000000000007403"},
       {"00000000000189395", "00140", "00000000000002651"},
       {"00000000000130349", "00050", "00000000000000652"},
       {"00000000000550367", "00000000000088408", "00000000002816462"}},
      {"00000000006864446", "00000000001032660", "00000000000166877", "00000000000035044"},
      {"00000000000550367", "00000000000088408"},
      "00000000001156112",
      "00000000001660350",
      "00000000000000000",
      "00000000001660350",
      "00810216730001234567"}},
    {"demo",
     7,
     2023,
     1,
     "Primer Trimestre",
     true,
     "",
     {"B97169023SUMINISTROS HOSTELEROS PE\xD1"
      "ALVE               220231T",
      {{"00000000008489793", "02100", "00000000001782858"},
       {"00000000008539296", "01000", "00000000000853935"},
       {"00000000002013903", "00400", "00000000000080555"},
       {"00000000000142354", "00520", "00000000000007403"},
       {"00000000000189395", "00140", "00000000000002651"},
       {"00000000000130349", "00050", "00000000000000652"},
       {"00000000000550367", "00000000000088408", "00000000002816462"}},
      {"00000000006919644", "00000000001041322", "00000000000166877", "00000000000035044"},
      {"00000000000550367", "00000000000088408"},
      "00000000001164774",
      "00000000001651688",
      "00000000000000000",
      "00000000001651688",
      "                    "}},
    {"demo",
     7,
     2023,
     20,
     "Octubre",
     false,
     "",
     {"B97169023SUMINISTROS HOSTELEROS PE\xD1"
      "ALVE               1202310",
      {{"00000000002909417", "02100", "00000000000610978"},
       {"00000000003669176", "01000", "00000000000366920"},
       {"00000000000438412", "00400", "00000000000017536"},
       {"00000000000064589", "00520", "00000000000003359"},
       {"00000000000022981", "00140", "00000000000000322"},
       {"00000000000053130", "00050", "00000000000000266"},
       {"00000000000000000", "00000000000000000", "00000000000999381"}},
      {"00000000001931812", "00000000000286111", "00000000000564102", "00000000000118461"},
      {"00000000000000000", "00000000000000000"},
      "00000000000404572",
      "00000000000594809",
      "00000000000000000",
      "00000000000594809",
      "                    "}},
    {"demo",
     7,
     2023,
     21,
     "Noviembre",
     true,
     "57200002",
     {"B97169023SUMINISTROS HOSTELEROS PE\xD1"
      "ALVE               1202311",
      {{"00000000002148381", "02100", "00000000000451160"},
       {"00000000003134021", "01000", "00000000000313405"},
       {"00000000000703114", "00400", "00000000000028124"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000060671", "00000000000002427", "00000000000795116"}},
      {"00000000002385054", "00000000000354483", "00000000000000000", "00000000000000000"},
      {"00000000000060671", "00000000000002427"},
      "00000000000356910",
      "00000000000438206",
      "00000000000000000",
      "00000000000438206",
      "31590023412345678901"}},
    {"demo",
     12,
     2024,
     2,
     "Segundo Trimestre",
     true,
     "57200001",
     {"A50842087CIA. ALIMENTARIA DEL EBRO, S.A               220242T",
      {{"00000000000753797", "02100", "00000000000158298"},
       {"00000000001507803", "01000", "00000000000150783"},
       {"00000000001044305", "00400", "00000000000041772"},
       {"00000000000176823", "00520", "00000000000009195"},
       {"00000000000731780", "00140", "00000000000010246"},
       {"00000000000383858", "00050", "00000000000001919"},
       {"00000000000701050", "00000000000070105", "00000000000442318"}},
      {"00000000004324688", "00000000000606675", "00000000000000000", "00000000000000000"},
      {"00000000000701050", "00000000000070105"},
      "00000000000676780",
      "00000000000234462",
      "00000000000234462",
      "00000000000000000",
      "20850101120330123456"}},
    {"casos",
     1,
     2023,
     1,
     "Primer Trimestre",
     false,
     "",
     {"B46897708U\xD1"
      "A                                          220231T",
      {{"00000000000025000", "01800", "00000000000004500"},
       {"00000000000010000", "00800", "00000000000000800"},
       {"00000000000030000", "00400", "00000000000001200"},
       {"00000000000020000", "00400", "00000000000000800"},
       {"00000000000010000", "00100", "00000000000000100"},
       {"00000000000030000", "00050", "00000000000000150"},
       {"00000000000000000", "00000000000000000", "00000000000007550"}},
      {"00000000000566316", "00000000000118926", "00000000000000000", "00000000000000000"},
      {"00000000000000000", "00000000000000000"},
      "00000000000118926",
      "00000000000111376",
      "00000000000111376",
      "00000000000000000",
      "                    "}},
    {"casos",
     1,
     2023,
     3,
     "Tercer Trimestre",
     false,
     "",
     {"B46897708U\xD1"
      "A                                          220233T",
      {{"00000000000551000", "02100", "00000000000115710"},
       {"00000000000030000", "01000", "00000000000003000"},
       {"00000000000020000", "00400", "00000000000000800"},
       {"00000000000040000", "00520", "00000000000002080"},
       {"00000000000020000", "00050", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000080000", "00000000000016800", "00000000000138390"}},
      {"00000000001160000", "00000000000244100", "00000000000200000", "00000000000042000"},
      {"00000000000080000", "00000000000016800"},
      "00000000000302900",
      "00000000000164510",
      "00000000000164510",
      "00000000000000000",
      "                    "}},
    {"casos",
     1,
     2023,
     3,
     "Tercer Trimestre",
     true,
     "",
     {"B46897708U\xD1"
      "A                                          220233T",
      {{"00000000000551000", "02100", "00000000000115710"},
       {"00000000000030000", "01000", "00000000000003000"},
       {"00000000000020000", "00400", "00000000000000800"},
       {"00000000000040000", "00520", "00000000000002080"},
       {"00000000000020000", "00050", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000080000", "00000000000016800", "00000000000138390"}},
      {"00000000001260000", "00000000000265100", "00000000000200000", "00000000000042000"},
      {"00000000000080000", "00000000000016800"},
      "00000000000323900",
      "00000000000185510",
      "00000000000185510",
      "00000000000000000",
      "                    "}},
    {"casos",
     1,
     2023,
     13,
     "Marzo",
     false,
     "",
     {"B46897708U\xD1"
      "A                                          1202303",
      {{"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000000000000000", "00000000000000000"}},
      {"00000000000025000", "00000000000002500", "00000000000000000", "00000000000000000"},
      {"00000000000000000", "00000000000000000"},
      "00000000000002500",
      "00000000000002500",
      "00000000000002500",
      "00000000000000000",
      "                    "}},
    {"casos",
     1,
     2023,
     22,
     "Diciembre",
     false,
     "",
     {"B46897708U\xD1"
      "A                                          1202312",
      {{"00000000000010000", "02100", "00000000000002100"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000", "00000000000000000"},
       {"00000000000000000", "00000000000000000", "00000000000002100"}},
      {"00000000000010000", "00000000000002100", "00000000000000000", "00000000000000000"},
      {"00000000000000000", "00000000000000000"},
      "00000000000002100",
      "00000000000000000",
      "00000000000000000",
      "00000000000000000",
      "                    "}},
    {"casos",
     2,
     2023,
     1,
     "Primer Trimestre",
     true,
     "",
     {"A08279846DISTRIBUCIONES PE\xD1"
      "ALARA Y ASOC               220231T",
      {{"00000000000850100", "02100", "00000000000178600"},
       {"00000000000000300", "01000", "00000000000000000"},
       {"00000000000001000", "00400", "00000000000000000"},
       {"00000000000350000", "00520", "00000000000018200"},
       {"00000000000000300", "00140", "00000000000000000"},
       {"00000000000001000", "00050", "00000000000000000"},
       {"00000000000000000", "00000000000000000", "00000000000196800"}},
      {"00000000000700200", "00000000000147100", "00000000000000000", "00000000000000000"},
      {"00000000000000000", "00000000000000000"},
      "00000000000147100",
      "00000000000049700",
      "00000000000000000",
      "00000000000049700",
      "                    "}},
};

class Fichero303 : public ::testing::TestWithParam<Caso303> {};

// Each entry of kCasos runs as a test of its own and compares the whole file the export wrote.
TEST_P(Fichero303, EsExacto) {
    const Caso303& c = GetParam();
    pruebas::DirTemporal dir;
    SALTA_SIN_FIXTURE(c.carpeta, dir.Ruta());
    ContextoEmpresa ctx = modelos::SeleccionaEmpresa(dir.Texto(), c.empresa, c.ejercicio);
    Parametros303 p;
    p.CodigoPeriodo = c.periodo;
    p.NombrePeriodo = c.nombrePeriodo;
    p.Ejercicio = std::to_string(c.ejercicio);
    p.NombreEmpresa = ctx.Fila.Nombre;
    p.IvaNoDeducible = c.noDeducible;
    // The bank is the NCC looked up for the chart account the case names. Without one, p.Banco
    // stays unset and both account copies come out as 20 spaces.
    if (*c.cuentaBanco) p.Banco = modelos::NccDeCuenta(*ctx.BaseEmpresa, c.cuentaBanco).value();
    // The export writes into the same temporary folder, so each case's file stays apart from the
    // others.
    p.DirExportacion = dir.Ruta();
    modelos::InformeMudo informe;

    const auto ruta = modelos::Exporta303(ctx, p, informe);

    // The file name comes from the period name and the year, e.g. "Octubre_2023.303", whatever the
    // period code is.
    EXPECT_EQ(ruta, dir.Ruta() / (std::string(c.nombrePeriodo) + "_" + p.Ejercicio + ".303"));
    const std::string esperado = Compone(c.esperado);
    // Checking the length first makes a mistyped constant in kCasos fail here as a size, before
    // the whole-file comparison.
    ASSERT_EQ(esperado.size(), 1353u);
    EXPECT_EQ(pruebas::LeeFichero(ruta), esperado);
}

// Builds a distinct test name for each case, as gtest needs. The two first-quarter demo runs
// become demo_7_2023_p1_banco and demo_7_2023_p1_nodeducible, and the two third-quarter runs
// differ only by _nodeducible.
std::string NombreCaso(const ::testing::TestParamInfo<Caso303>& i) {
    const Caso303& c = i.param;
    return std::string(c.carpeta) + "_" + std::to_string(c.empresa) + "_" +
           std::to_string(c.ejercicio) + "_p" + std::to_string(c.periodo) +
           (c.noDeducible ? "_nodeducible" : "") + (*c.cuentaBanco ? "_banco" : "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Fichero303, ::testing::ValuesIn(kCasos), NombreCaso);

}  // namespace

namespace {

// Each test gets a new temporary folder, an empty company context and default export parameters.
class Fixture303 : public ::testing::Test {
  protected:
    pruebas::DirTemporal dir;
    ContextoEmpresa ctx;
    Parametros303 p;
    modelos::InformeMudo informe;
};

// The scratch table keeps its 29 columns and the two rows of the last export:
// the "E" row first; a free slot is null, the kinds are always set.
TEST_F(Fixture303, LaTablaAuxiliarQuedaConSusDosFilas) {
    if (!pruebas::CopiaFixture("casos", dir.Ruta())) GTEST_SKIP();
    ctx = modelos::SeleccionaEmpresa(dir.Texto(), 1, 2023);
    // The parameters are given by position, in the order of the fields set by name in EsExacto:
    // period code 3, its name, the year, the company name, IvaNoDeducible false, no bank, and the
    // export folder.
    p = {3, "Tercer Trimestre", "2023", ctx.Fila.Nombre, false, "", dir.Ruta()};
    modelos::Exporta303(ctx, p, informe);

    auto& base = *ctx.BaseEmpresa;
    // The columns are read from the table itself, so this checks its layout: 29 columns from TIPO
    // to CBINVERSION, with BORDINAL 20th.
    const auto columnas = base.Columnas(modelos::kAuxiliar303);
    ASSERT_EQ(columnas.size(), 29u);
    EXPECT_EQ(columnas.front(), "TIPO");
    EXPECT_EQ(columnas[19], "BORDINAL");
    EXPECT_EQ(columnas.back(), "CBINVERSION");
    auto q =
        base.Selecciona(std::string("SELECT * FROM ") + modelos::kAuxiliar303 + " ORDER BY rowid");
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto("TIPO"), "E");
    // Every issued line of the quarter at 21 %, with both bases of 000305 (Iva1 =
    // Iva2), the credit note 000308 and the non-deductible 000311 (issued: counts);
    // the intra-community 000309 only in its kind, or its VAT would count twice.
    EXPECT_EQ(q.Doble("BASE1"), 5510);
    EXPECT_EQ(q.Doble("IVA1"), 21);
    EXPECT_EQ(q.Doble("IVA2"), 10);  // TipoOperacion 7: a slot, no kind
    EXPECT_EQ(q.Doble("IVA3"), 4);
    // The surcharge rates fill the slots in the order 5.2 then 0.5, and the second surcharge has
    // no quota.
    EXPECT_EQ(q.Doble("REC1"), 5.2);
    EXPECT_EQ(q.Doble("REC2"), 0.5);
    EXPECT_EQ(q.Doble("IMPREC2"), 0);
    EXPECT_TRUE(q.EsNulo("BASEREC3"));
    // 800.00 is the intra-community base that the third-quarter case above writes as 80000 cents.
    EXPECT_EQ(q.Doble("BINTRACOM"), 800);
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto("TIPO"), "R");
    EXPECT_TRUE(q.EsNulo("BASEREC1"));
    EXPECT_FALSE(q.EsNulo("CARRENDA"));
    EXPECT_EQ(q.Doble("CORDINAL"), 1706);  // 21 + 5 (Base2 0, Imp_Iva2 5) + 1680
    EXPECT_FALSE(q.Siguiente());
}

// July of company 1 has four distinct VAT rates: the return has room for
// three, so the export stops naming them and the previous file stays.
TEST_F(Fixture303, CuatroTiposDeIvaParanLaExportacion) {
    if (!pruebas::CopiaFixture("casos", dir.Ruta())) GTEST_SKIP();
    ctx = modelos::SeleccionaEmpresa(dir.Texto(), 1, 2023);
    p = {17, "Julio", "2023", ctx.Fila.Nombre, false, "", dir.Ruta()};
    const auto destino = dir.Ruta() / "Julio_2023.303";
    // Writes known text to the destination so the check at the end can see whether the failed
    // export touched it.
    std::ofstream(destino) << "anterior";
    try {
        modelos::Exporta303(ctx, p, informe);
        FAIL() << "se esperaba un error";
    } catch (const modelos::Error& e) {
        // The message lists all four rates with two decimals and a comma; there are slots for only
        // three.
        EXPECT_STREQ(e.what(),
                     "En las facturas emitidas del periodo Julio hay más de tres tipos de IVA "
                     "distintos (21,00; 10,00; 4,00; 0,00) y el modelo 303 solo tiene casillas "
                     "para tres. No "
                     "se ha generado el fichero.");
    }
    // The refused export left the earlier file exactly as it was.
    EXPECT_EQ(pruebas::LeeFichero(destino), "anterior");
}

// A run that stops while reading the registers leaves the rows of the last
// good run in the scratch table.
TEST_F(Fixture303, UnFalloAlLeerConservaLaTablaAnterior) {
    if (!pruebas::CopiaFixture("casos", dir.Ruta())) GTEST_SKIP();
    ctx = modelos::SeleccionaEmpresa(dir.Texto(), 1, 2023);
    p = {3, "Tercer Trimestre", "2023", ctx.Fila.Nombre, false, "", dir.Ruta()};
    // A good third-quarter run fills the scratch table, then the July run fails on its four rates.
    modelos::Exporta303(ctx, p, informe);
    p = {17, "Julio", "2023", ctx.Fila.Nombre, false, "", dir.Ruta()};
    EXPECT_THROW(modelos::Exporta303(ctx, p, informe), modelos::Error);

    auto q = ctx.BaseEmpresa->Selecciona(std::string("SELECT TIPO, BASE1 FROM ") +
                                         modelos::kAuxiliar303 + " ORDER BY rowid");
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), "E");
    // 5510 is the third-quarter BASE1, so the failed July run changed neither row.
    EXPECT_EQ(q.Doble(1), 5510);
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(0), "R");
    EXPECT_FALSE(q.Siguiente());
}

TEST_F(Fixture303, SinPeriodoNoHaceNada) {
    if (!pruebas::CopiaFixture("demo", dir.Ruta())) GTEST_SKIP();
    ctx = modelos::SeleccionaEmpresa(dir.Texto(), 7, 2023);
    p = {0, "", "2023", ctx.Fila.Nombre, false, "", dir.Ruta()};
    // Counts the folder's entries, fixture files included, so the check at the end can show the
    // refused export adds none.
    const auto antes = std::distance(std::filesystem::directory_iterator(dir.Ruta()), {});
    try {
        modelos::Exporta303(ctx, p, informe);
        FAIL() << "se esperaba un error";
    } catch (const modelos::Error& e) {
        EXPECT_STREQ(e.what(), "No se ha seleccionado ningún periodo");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Ruta()), {}), antes);
    // Without a period the scratch table is never created, so it does not exist afterwards.
    EXPECT_FALSE(ctx.BaseEmpresa->NombreTabla(modelos::kAuxiliar303).has_value());
}

}  // namespace
