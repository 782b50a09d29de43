// Start-up arguments, company selection and settlement periods.
#include <gtest/gtest.h>

#include "comun.h"
#include "db/demo.h"
#include "empresa/empresa.h"
#include "empresa/parametros.h"
#include "empresa/periodos.h"
#include "support/error.h"

using namespace modelos;

namespace {

// Each case runs LeeParametrosArranque on an argument list. The export directory is expected to
// follow the first argument: kept whole when it ends in a backslash or is a bare drive like "D:",
// cut after the last backslash otherwise ("C:\DATOS\ARCHIVOS" gives "C:\DATOS\"), and empty when
// it has no backslash at all.
TEST(Arranque, ThreeArgumentsExactly) {
    struct Caso {
        std::vector<std::string> args;
        std::string ruta, dirExportacion;
        int codigo, ejercicio;
    };
    // With other than three arguments (the last two rows) every field stays empty or zero. A code
    // or year that does not parse zeroes that field and any field after it, but the path fields
    // are kept.
    const Caso casos[] = {
        {{"C:\\DATOS\\ARCHIVOS\\", "7", "2023"},
         "C:\\DATOS\\ARCHIVOS\\",
         "C:\\DATOS\\ARCHIVOS\\",
         7,
         2023},
        {{"C:\\DATOS\\ARCHIVOS", "7", "2023"}, "C:\\DATOS\\ARCHIVOS", "C:\\DATOS\\", 7, 2023},
        {{"D:", "7", "2023"}, "D:", "D:", 7, 2023},
        {{"SINDIR", "7", "2023"}, "SINDIR", "", 7, 2023},
        {{"C:\\D\\", "X", "2023"}, "C:\\D\\", "C:\\D\\", 0, 0},  // a failed code stops the rest
        {{"C:\\D\\", "7", "20X3"}, "C:\\D\\", "C:\\D\\", 7, 0},
        {{"C:\\D\\", "7"}, "", "", 0, 0},
        {{"C:\\D\\", "7", "2023", "x"}, "", "", 0, 0},
    };
    for (const auto& c : casos) {
        // DirPrograma is expected without the trailing "/" of the program directory passed here,
        // whatever the arguments are.
        auto p = LeeParametrosArranque(c.args, "/opt/modelos/");
        EXPECT_EQ(p.ParamRuta, c.ruta);
        // Streaming args[0] labels a failing case by its path; every row has at least one
        // argument, so the index is in range.
        EXPECT_EQ(p.ParamDirExportacion, c.dirExportacion) << c.args[0];
        EXPECT_EQ(p.ParamCodigo, c.codigo) << c.args[0];
        EXPECT_EQ(p.ParamEjercicio, c.ejercicio) << c.args[0];
        EXPECT_EQ(p.DirPrograma, "/opt/modelos");
    }
}

// The function takes a fiscal year's closing date and returns the day after the same date one year
// earlier. 2024-06-30 gives 2023-07-01. 2024-02-29 has no match in 2023, so it gives 2023-03-01.
// 2025-02-28 gives 2024-03-01, skipping 2024-02-29.
TEST(Empresa, FirstDayOfTheFiscalYear) {
    EXPECT_EQ(FechaEjercicioAnterior({2023, 12, 31}), (Fecha{2023, 1, 1}));
    EXPECT_EQ(FechaEjercicioAnterior({2024, 6, 30}), (Fecha{2023, 7, 1}));
    EXPECT_EQ(FechaEjercicioAnterior({2025, 2, 28}), (Fecha{2024, 3, 1}));
    EXPECT_EQ(FechaEjercicioAnterior({2024, 2, 29}), (Fecha{2023, 3, 1}));
}

// The bounds are "572" padded to the given width, with zeros for the low bound and nines for the
// high one: 8 gives 57200000..57299999. A width of 3 or less gives 572..572, and the 12 case
// expects only ten-digit bounds.
TEST(Empresa, BankAccountFilter) {
    EXPECT_EQ(FiltroCuentasBanco(8), "Cuenta>=57200000 and Cuenta<=57299999");
    EXPECT_EQ(FiltroCuentasBanco(3), "Cuenta>=572 and Cuenta<=572");
    EXPECT_EQ(FiltroCuentasBanco(1), "Cuenta>=572 and Cuenta<=572");
    EXPECT_EQ(FiltroCuentasBanco(12), "Cuenta>=5720000000 and Cuenta<=5729999999");
    // The code is padded to three digits and joined to the year with a hyphen.
    EXPECT_EQ(NombreBaseEmpresa(7, 2023), "007-2023.MDB");
}

TEST(Empresa, SelectionOnTheAccessFixtures) {
    pruebas::DirTemporal dir;
    SALTA_SIN_FIXTURE("demo", dir.Ruta());
    // The directory is passed without a final separator, and DirDatos is expected to have "/"
    // appended.
    auto ctx = SeleccionaEmpresa(dir.Ruta().string(), 7, 2023);  // no final separator
    EXPECT_EQ(ctx.DirDatos, dir.Ruta().string() + "/");
    EXPECT_EQ(ctx.Empresa.Nif, "B97169023");
    EXPECT_EQ(ctx.Empresa.Decimales, 2);
    EXPECT_EQ(ctx.Fila.Nombre, "Suministros Hosteleros Peñalver, S.L.");
    EXPECT_EQ(FechaEjercicioAnterior(ctx.Fila.Cierre), (Fecha{2023, 1, 1}));
    EXPECT_EQ(ctx.BaseEmpresa->Ruta().filename(), "007-2023.MDB");
    EXPECT_EQ(NccDeCuenta(*ctx.BaseEmpresa, "57200001"), "00810216730001234567");
    // A seven-digit account that is not in the plan yields a false value rather than an NCC.
    EXPECT_FALSE(NccDeCuenta(*ctx.BaseEmpresa, "5720000"));

    // dir.Texto() is passed here instead of Ruta().string(); selection accepts either form.
    auto doce = SeleccionaEmpresa(dir.Texto(), 12, 2024);
    EXPECT_EQ(FechaEjercicioAnterior(doce.Fila.Cierre), (Fecha{2023, 7, 1}));

    // Quarters of both registers, then October and November, each once; the
    // same when a later run opens the store again and reuses what was found.
    for (int vez = 0; vez < 2; ++vez) {
        // Period codes are 1 to 4 for quarters and month plus 10 for months, so 20 and 21 are
        // October and November.
        auto empresa = SeleccionaEmpresa(dir.Texto(), 7, 2023);
        std::vector<int> codigos;
        for (const auto& p : CargaPeriodos(*empresa.BaseEmpresa)) codigos.push_back(p.codigo);
        // Codes come out ascending, and a code found in both registers is listed once.
        EXPECT_EQ(codigos, (std::vector<int>{1, 2, 3, 20, 21})) << vez;
    }
}

// The fixed sentence stays first; what follows tells why no row matched.
TEST(Empresa, AnUnknownCompanyNamesWhatThereIs) {
    pruebas::DirTemporal dir;
    SALTA_SIN_FIXTURE("demo", dir.Ruta());
    // Only the third message quotes this master store path between « and ».
    const std::string maestro = (dir.Ruta() / "MAESTROS.MDB").string();
    const struct {
        int codigo, ejercicio;
        std::string mensaje;
    } casos[] = {
        {7, 2022,
         "Empresa inexistente. La empresa 7 no tiene el ejercicio 2022; sus ejercicios son 2023 "
         "y 2024."},
        {12, 2023,
         "Empresa inexistente. La empresa 12 no tiene el ejercicio 2023; su único ejercicio es "
         "2024."},
        {9, 2023,
         "Empresa inexistente. No hay ninguna empresa con el código 9 en «" + maestro + "»."},
    };
    // A company that exists but lacks the year names its years, with a plural and a singular
    // wording. An unknown code names the master file instead.
    for (const auto& c : casos) {
        try {
            SeleccionaEmpresa(dir.Texto(), c.codigo, c.ejercicio);
            // This line is reached only when SeleccionaEmpresa returns instead of throwing Error.
            ADD_FAILURE() << c.codigo;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), c.mensaje);
        }
    }
}

TEST(Empresa, CurrencyDecimalsAndMissingFiles) {
    pruebas::DirTemporal dir;
    SALTA_SIN_FIXTURE("casos", dir.Ruta());
    // In the "casos" set, company 2 is expected to use a currency with no decimals.
    EXPECT_EQ(SeleccionaEmpresa(dir.Texto(), 2, 2023).Empresa.Decimales, 0);
    std::string d = dir.Texto();
    auto maestro = AbreBaseMaestro(d);
    // Currency code 99 is expected to give 2 decimals.
    EXPECT_EQ(DecimalesDivisa(*maestro, 99), 2);

    std::vector<int> codigos;
    auto ctx = SeleccionaEmpresa(dir.Texto(), 1, 2023);
    for (const auto& p : CargaPeriodos(*ctx.BaseEmpresa)) codigos.push_back(p.codigo);
    // Here the registers hold all four quarters plus March (13), July (17) and December (22).
    EXPECT_EQ(codigos, (std::vector<int>{1, 2, 3, 4, 13, 17, 22}));

    // Appending "no" to the temporary directory gives a path that does not exist.
    std::string inexistente = dir.Texto() + "no";
    try {
        AbreBaseMaestro(inexistente);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.what(),
                  "El directorio de trabajo de Vantora no existe. Directorio indicado: «" +
                      inexistente + "».");
    }
    try {
        ValidaDirectorioExportacion(inexistente);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.what(), "El directorio a exportar no existe. Directorio indicado: «" +
                                inexistente + "».");
    }
    // With the company's store file gone, selection throws even though the master still lists the
    // company.
    std::filesystem::remove(dir.Ruta() / "001-2023.MDB");
    EXPECT_THROW(SeleccionaEmpresa(dir.Texto(), 1, 2023), Error);
}

TEST(Periodos, NamesDatesAndDeclarationNumber) {
    // Month codes are the month plus 10, so 13 is March and 22 is December.
    EXPECT_EQ(NombrePeriodo(1), "Primer Trimestre");
    EXPECT_EQ(NombrePeriodo(13), "Marzo");
    EXPECT_EQ(NombrePeriodo(22), "Diciembre");
    // CodigoPeriodo takes a lowercase month name or a quarter digit; "5" is neither and gives
    // nullopt.
    EXPECT_EQ(CodigoPeriodo("marzo"), 13);
    EXPECT_EQ(CodigoPeriodo("4"), 4);
    EXPECT_EQ(CodigoPeriodo("5"), std::nullopt);
    // Code 12 is February. Its end follows the leap rules: 2024 and 2000 (divisible by 400) end on
    // the 29th, while 2023 and 1900 (divisible by 100 but not 400) end on the 28th.
    EXPECT_EQ(FechasPeriodo(12, 2024), std::make_pair(Fecha{2024, 2, 1}, Fecha{2024, 2, 29}));
    EXPECT_EQ(FechasPeriodo(12, 2023).second, (Fecha{2023, 2, 28}));
    EXPECT_EQ(FechasPeriodo(12, 2000).second, (Fecha{2000, 2, 29}));
    EXPECT_EQ(FechasPeriodo(12, 1900).second, (Fecha{1900, 2, 28}));
    EXPECT_EQ(FechasPeriodo(3, 2023), std::make_pair(Fecha{2023, 7, 1}, Fecha{2023, 9, 30}));
    // The number is "340", then the year, then the two-digit last month of the period, then
    // "0001". Quarter 2 gives 06, March (13) gives 03 and quarter 4 gives 12.
    EXPECT_EQ(NumeroDeclaracion340(2023, 2), "3402023060001");
    EXPECT_EQ(NumeroDeclaracion340(2023, 13), "3402023030001");
    EXPECT_EQ(NumeroDeclaracion340(2023, 4), "3402023120001");
}

TEST(Periodos, IssuedAndReceivedAreMergedInCodeOrder) {
    pruebas::DirTemporal dir;
    // A native store is created in the temporary directory, and CreaTablasEmpresa gives it both
    // invoice registers.
    auto con = db::Conexion::CreaNativa(dir.Ruta() / "001-2023.MDB");
    db::CreaTablasEmpresa(*con);
    con->Ejecuta(
        "INSERT INTO FacturasEmitidas(registroi, LiqTrimestre) VALUES('1',2),('2',1),('3',0)");
    con->Ejecuta("INSERT INTO FacturasRecibidas(registroi, LiqTrimestre) VALUES('1',13),('2',2)");
    std::vector<std::string> nombres;
    for (const auto& p : CargaPeriodos(*con)) nombres.push_back(p.nombre);
    EXPECT_EQ(nombres,
              (std::vector<std::string>{"Primer Trimestre", "Segundo Trimestre", "Marzo"}));
    // A native store's registers may change: a new period shows at once.
    con->Ejecuta("INSERT INTO FacturasEmitidas(registroi, LiqTrimestre) VALUES('4',22)");
    // Code 22 sorts after 1, 2 and 13, so the new December period is last.
    EXPECT_EQ(CargaPeriodos(*con).back().nombre, "Diciembre");
}

}  // namespace
