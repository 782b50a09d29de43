// "modelos-cli lote" as a firm runs it over a data directory of many companies.
#include <gtest/gtest.h>

#include <fstream>

#include "ejecuta_cli.h"

namespace fs = std::filesystem;
using pruebas::EjecutaCli;
using pruebas::LeeFichero;

namespace {

// Builds a lote command line over the given data directory and year; the extra options go last.
std::vector<std::string> Lote(const fs::path& datos, const std::string& ejercicio,
                              const fs::path& salida, const std::string& modelos,
                              std::vector<std::string> extra = {}) {
    std::vector<std::string> a = {"lote",          "--datos",   datos.string(),
                                  "--ejercicio",   ejercicio,   "--salida",
                                  salida.string(), "--modelos", modelos};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

// Each search restarts one character past the previous match, so overlapping occurrences count
// too; an empty text gives 0.
size_t Cuenta(const std::string& texto, const std::string& buscado) {
    size_t n = 0;
    for (auto p = texto.find(buscado); p != std::string::npos; p = texto.find(buscado, p + 1)) ++n;
    return n;
}

// The file a single export of the return writes, read back; its name in `nombre`.
std::string ExportacionSuelta(const fs::path& datos, int empresa, const std::string& ejercicio,
                              const std::string& modelo, const std::string& periodo,
                              const fs::path& salida, std::string& nombre) {
    // Exports one return of one company on its own, so its bytes can be compared with the batch's
    // copy.
    fs::create_directories(salida);
    std::vector<std::string> a = {
        "exportar",    modelo,    "--datos",  datos.string(), "--empresa", std::to_string(empresa),
        "--ejercicio", ejercicio, "--salida", salida.string()};
    // The 347 and 180 are given no period; the 180 gets the whole year as explicit dates instead.
    if (modelo != "347" && modelo != "180") a.insert(a.end(), {"--periodo", periodo});
    if (modelo == "180")
        a.insert(a.end(), {"--desde", "01/01/" + ejercicio, "--hasta", "31/12/" + ejercicio});
    auto r = EjecutaCli(a);
    EXPECT_EQ(r.estado, 0) << modelo << ": " << r.errores;
    // Standard output is the written path plus a newline; dropping the last character leaves the
    // path.
    auto escrito = fs::path(r.salida.substr(0, r.salida.size() - 1));
    nombre = escrito.filename().string();
    return LeeFichero(escrito);
}

TEST(Lote, EachCompanyWritesWhatSingleExportsWriteAndADamagedOneFailsAlone) {
    pruebas::DirTemporal dir;
    auto datos = dir.Ruta() / "datos", salida = dir.Ruta() / "salida";
    fs::create_directories(datos);
    SALTA_SIN_FIXTURE("demo", datos);
    // Company 12's 2024 database is cut to its first third so that reading it fails.
    auto danado = datos / "012-2024.MDB";
    std::string entero = LeeFichero(danado);
    std::ofstream(danado, std::ios::binary | std::ios::trunc)
        << entero.substr(0, entero.size() / 3);
    // A good file from an earlier run stays when the company fails this time.
    auto previo = salida / "012-2024" / "2T" / "Segundo Trimestre_2024.303";
    fs::create_directories(previo.parent_path());
    std::ofstream(previo, std::ios::binary) << "de una ejecución anterior\r\n";

    // Five returns for the second period; the damaged company makes the whole batch exit 1.
    auto r = EjecutaCli(Lote(datos, "2024", salida, "347,340,303,115,180", {"--periodo", "2"}));
    EXPECT_EQ(r.estado, 1) << r.errores;

    for (std::string modelo : {"347", "340", "303", "115", "180"}) {
        std::string nombre;
        // Company 7's files from the batch must equal its single exports byte for byte.
        auto suelto = ExportacionSuelta(datos, 7, "2024", modelo, "2",
                                        dir.Ruta() / "sueltos" / modelo, nombre);
        bool periodico = modelo == "340" || modelo == "303" || modelo == "115";
        // Periodic returns sit in a period folder ("2T" here) under the company folder; yearly
        // ones sit directly in it.
        auto enLote = salida / "007-2024" / (periodico ? "2T" : "") / nombre;
        EXPECT_EQ(LeeFichero(enLote), suelto) << enLote;
    }
    // The failed company's file from the earlier run must be left untouched.
    EXPECT_EQ(LeeFichero(previo), "de una ejecución anterior\r\n");
    // Company 12 gets one result line per return, and the message names its damaged database.
    EXPECT_EQ(Cuenta(r.salida, "\n012 "), 5u) << r.salida;
    EXPECT_NE(r.salida.find("012-2024.MDB"), std::string::npos) << r.salida;  // its message
    auto json = LeeFichero(salida / "resumen.json");
    // The JSON summary must record five written returns, and company 12's 303 with a null file.
    EXPECT_EQ(Cuenta(json, "\"estado\": \"escrito\""), 5u) << json;
    EXPECT_EQ(Cuenta(json, "\"empresa\": 12, \"modelo\": \"303\", \"fichero\": null"), 1u) << json;
    // The CSV summary must hold 11 lines ending in CR LF.
    EXPECT_EQ(Cuenta(LeeFichero(salida / "resumen.csv"), "\r\n"), 11u);
}

// Two batches run at once on the same data with the returns in opposite orders; both must exit 0
// and write the same bytes as single exports.
TEST(Lote, TwoRunsAtOnceOnOneDataDirectoryTakeTurnsOnEachStore) {
    pruebas::DirTemporal dir;
    auto datos = dir.Ruta() / "datos";
    fs::create_directories(datos);
    SALTA_SIN_FIXTURE("demo", datos);
    auto uno = dir.Ruta() / "uno", dos = dir.Ruta() / "dos";
    fs::create_directories(uno);
    fs::create_directories(dos);
    auto r =
        pruebas::EjecutaCliALaVez({Lote(datos, "2023", uno, "347,340,303", {"--periodo", "1"}),
                                   Lote(datos, "2023", dos, "303,340,347", {"--periodo", "1"})});
    for (const auto& x : r) EXPECT_EQ(x.estado, 0) << x.salida << x.errores;
    for (std::string modelo : {"347", "340", "303"}) {
        std::string nombre;
        auto suelto =
            ExportacionSuelta(datos, 7, "2023", modelo, "1", dir.Ruta() / "sueltos", nombre);
        // The 347 is yearly and sits in the company folder; the others sit in "1T".
        auto relativa = fs::path("007-2023") / (modelo == "347" ? "" : "1T") / nombre;
        EXPECT_EQ(LeeFichero(uno / relativa), suelto) << relativa;
        EXPECT_EQ(LeeFichero(dos / relativa), suelto) << relativa;
    }
}

// The batch makes its output folder, however deep, when it is not there.
TEST(Lote, EveryCompanyAndPeriodHasAFolderOfItsOwn) {
    pruebas::DirTemporal dir;
    auto datos = dir.Ruta() / "datos", salida = dir.Ruta() / "salida" / "nueva";
    // Three demo companies, and an output folder two levels deep that does not exist yet.
    ASSERT_EQ(EjecutaCli({"demo", datos.string(), "--empresas", "3"}).estado, 0);
    // A quarter ("1" gives 1T) and a month ("Febrero" gives 02) each get their own folder, run
    // with two jobs.
    for (std::string periodo : {"1", "Febrero"}) {
        auto r =
            EjecutaCli(Lote(datos, "2023", salida, "115,347", {"--periodo", periodo, "-j", "2"}));
        EXPECT_EQ(r.estado, 0) << r.salida << r.errores;
    }
    for (std::string empresa : {"001-2023", "002-2023", "003-2023"}) {
        for (std::string relativa : {"1T/RET2023.115", "02/RET2023.115", "OP2023.347"})
            EXPECT_TRUE(fs::is_regular_file(salida / empresa / relativa)) << empresa << relativa;
        // The quarterly and monthly 115 must differ, and so must the 347s of two companies.
        EXPECT_NE(LeeFichero(salida / empresa / "1T/RET2023.115"),
                  LeeFichero(salida / empresa / "02/RET2023.115"));
    }
    EXPECT_NE(LeeFichero(salida / "001-2023/OP2023.347"),
              LeeFichero(salida / "002-2023/OP2023.347"));

    // A listed company that the master does not have fails alone.
    auto r = EjecutaCli(Lote(datos, "2023", salida, "347", {"--empresas", "9,2"}));
    // Company 9 is not in the master: its line says so, company 2's return is written, and the
    // batch exits 1.
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(Cuenta(r.salida, "Empresa inexistente."), 1u) << r.salida;
    EXPECT_EQ(Cuenta(r.salida, "escrito"), 1u) << r.salida;
}

// --revisar: a return whose review finds errors is not exported and its
// findings make its message; the others are exported as usual. --diseno
// applies a design in force to the returns that have one.
TEST(Lote, ReviewStopsOnlyTheReturnsWithErrorsAndTheDesignGoesToItsReturns) {
    pruebas::DirTemporal dir;
    auto datos = dir.Ruta() / "datos", salida = dir.Ruta() / "salida";
    auto vigente = dir.Ruta() / "vigente";
    for (const auto& d : {datos, salida, vigente}) fs::create_directories(d);
    SALTA_SIN_FIXTURE("demo", datos);
    // Under --revisar, company 7's 340 has a review error and is skipped, while its other returns
    // are exported.
    auto r = EjecutaCli(Lote(datos, "2023", salida, "347,115,340",
                             {"--periodo", "1", "--empresas", "7", "--revisar"}));
    EXPECT_EQ(r.estado, 1) << r.salida << r.errores;
    // The 340 of company 7 has a line without NIF: it alone is not exported.
    // The 347, whose cash above the limit is written with its year, is.
    EXPECT_TRUE(fs::exists(salida / "007-2023" / "OP2023.347"));
    EXPECT_EQ(Cuenta(r.salida, "no exportado"), 1u) << r.salida;
    EXPECT_NE(r.salida.find("La revisión ha encontrado 1 error; no se exporta | declarado sin NIF "
                            "VENTAS MOSTRADOR: El NIF está vacío."),
              std::string::npos)
        << r.salida;
    std::string nombre;
    // The 115 passes review and must match its single export.
    auto suelto = ExportacionSuelta(datos, 7, "2023", "115", "1", dir.Ruta() / "suelto", nombre);
    EXPECT_EQ(LeeFichero(salida / "007-2023" / "1T" / nombre), suelto);
    EXPECT_NE(r.salida.find("Perceptores: "), std::string::npos) << r.salida;

    // With --diseno vigente the 347 is written under its design name, equal to a single export
    // with the same design; the 340 keeps its classic name.
    r = EjecutaCli(Lote(datos, "2023", vigente, "347,340",
                        {"--periodo", "1", "--empresas", "7", "--diseno", "vigente"}));
    EXPECT_EQ(r.estado, 0) << r.salida << r.errores;
    auto sueltos = dir.Ruta() / "sueltos";
    fs::create_directories(sueltos);
    auto s =
        EjecutaCli({"exportar", "347", "--datos", datos.string(), "--empresa", "7", "--ejercicio",
                    "2023", "--salida", sueltos.string(), "--diseno", "vigente"});
    ASSERT_EQ(s.estado, 0) << s.errores;
    EXPECT_EQ(LeeFichero(vigente / "007-2023" / "OP2023.vigente.347"),
              LeeFichero(sueltos / "OP2023.vigente.347"));
    EXPECT_TRUE(fs::exists(vigente / "007-2023" / "1T" / "Primer Trimestre_2023.340"));
}

// The 390 is yearly: no period, a file in each company's folder, the same
// bytes as a single export, its review run first.
TEST(Lote, The390IsYearly) {
    pruebas::DirTemporal dir;
    auto datos = dir.Ruta() / "datos", salida = dir.Ruta() / "salida", suelto = dir.Ruta() / "s";
    ASSERT_EQ(EjecutaCli({"demo", datos.string(), "--empresas", "2", "--ejercicio", "2025"}).estado,
              0);
    // Yearly 390 under review for two companies: the text "Resultado [86]" must appear twice in
    // the output.
    auto r = EjecutaCli(Lote(datos, "2025", salida, "390", {"--revisar"}));
    EXPECT_EQ(r.estado, 0) << r.salida << r.errores;
    EXPECT_EQ(Cuenta(r.salida, "Resultado [86]"), 2u) << r.salida;
    fs::create_directories(suelto);
    auto s = EjecutaCli({"exportar", "390", "--datos", datos.string(), "--empresa", "2",
                         "--ejercicio", "2025", "--salida", suelto.string()});
    ASSERT_EQ(s.estado, 0) << s.errores;
    // Company 2's batch file must equal its single export; company 1's must exist too.
    EXPECT_EQ(LeeFichero(salida / "002-2025" / "IVA2025.390"), LeeFichero(suelto / "IVA2025.390"));
    EXPECT_TRUE(fs::exists(salida / "001-2025" / "IVA2025.390"));
}

// The 111 goes into the period's folder like the 115, the 190 into the
// company's; the 190 of a company whose professional at an odd rate has no
// subkey fails alone, naming the recipient.
TEST(Lote, The111IsPeriodicAndThe190Yearly) {
    pruebas::DirTemporal dir;
    auto datos = dir.Ruta() / "datos", salida = dir.Ruta() / "salida", suelto = dir.Ruta() / "s";
    ASSERT_EQ(EjecutaCli({"demo", datos.string(), "--empresas", "2", "--ejercicio", "2025"}).estado,
              0);
    // Gives account 41000004 of company 1 a subclave; company 2 gets none.
    const auto csv = dir.Ruta() / "subclaves.csv";
    { std::ofstream(csv) << "cuenta;subclave\n41000004;04\n"; }
    ASSERT_EQ(EjecutaCli({"subclaves", "importar", csv.string(), "--datos", datos.string(),
                          "--empresa", "1"})
                  .estado,
              0);
    // The 111 for period 2 and the yearly 190, under review; the batch exits 1 because company 2's
    // 190 fails.
    auto r = EjecutaCli(Lote(datos, "2025", salida, "111,190", {"--periodo", "2", "--revisar"}));
    EXPECT_EQ(r.estado, 1) << r.salida << r.errores;
    // The 111 goes to each company's 2T folder.
    EXPECT_TRUE(fs::exists(salida / "001-2025" / "2T" / "111.txt"));
    EXPECT_TRUE(fs::exists(salida / "002-2025" / "2T" / "111.txt"));
    // Company 2's 190 is not written, and the message names the 19 % rate.
    EXPECT_FALSE(fs::exists(salida / "002-2025" / "RET2025.190"));
    EXPECT_NE(r.salida.find("retención al 19 %"), std::string::npos) << r.salida;
    fs::create_directories(suelto);
    auto s = EjecutaCli({"exportar", "190", "--datos", datos.string(), "--empresa", "1",
                         "--ejercicio", "2025", "--salida", suelto.string()});
    ASSERT_EQ(s.estado, 0) << s.errores;
    // Company 1's 190 must match its single export.
    EXPECT_EQ(LeeFichero(salida / "001-2025" / "RET2025.190"), LeeFichero(suelto / "RET2025.190"));
}

// Each case is refused as usage: an unknown or duplicated return, a periodic one without a valid
// period, zero jobs, a non-numeric or out-of-range company, a design for a return not listed, or
// vigente for the 340.
TEST(Lote, UsageErrorsExitWithTwo) {
    pruebas::DirTemporal dir;
    const std::vector<std::vector<std::string>> casos = {
        {"--modelos", "347,999"},
        {"--modelos", "303"},  // a periodic return needs its period
        {"--modelos", "115", "--periodo", "Trimestre"},
        {"--modelos", "347,347"},
        {"--modelos", "347", "-j", "0"},
        {"--modelos", "347", "--empresas", "7,x"},
        {"--modelos", "347", "--empresas", "1000"},
        {"--modelos", "347,340", "--periodo", "1", "--diseno", "DR303e24"},  // no 303 here
        {"--modelos", "340", "--periodo", "1", "--diseno", "vigente"},
    };
    for (const auto& extra : casos) {
        // One temporary directory serves as both data and output; every case must still exit 2.
        std::vector<std::string> a = {"lote",      "--datos",     dir.Texto(), "--salida",
                                      dir.Texto(), "--ejercicio", "2023"};
        a.insert(a.end(), extra.begin(), extra.end());
        auto r = EjecutaCli(a);
        EXPECT_EQ(r.estado, 2) << extra[1] << ": " << r.errores;
    }
}

}  // namespace
