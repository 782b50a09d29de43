// The command line as a firm's script sees it: exit status, standard output
// and standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "comun.h"
#include "ejecuta_cli.h"

namespace {

using Resultado = pruebas::ResultadoCli;

// Every test here goes through the shared runner, so standard error is kept apart from standard
// output.
Resultado Ejecuta(const std::vector<std::string>& args) {
    return pruebas::EjecutaCli(args);
}

// Each test starts from a fresh temporary directory holding newly generated demo data and an empty
// output folder.
class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        datos_ = dir_.Ruta() / "datos";
        salida_ = dir_.Ruta() / "salida";
        std::filesystem::create_directories(salida_);
        ASSERT_EQ(Ejecuta({"demo", datos_.string()}).estado, 0);
    }
    // Positions matter to the tests below: index 3 is the data directory, 5 the company code, 7
    // the year and 9 the output directory, each the value after its option.
    std::vector<std::string> Base(const std::string& modelo) {
        return {"exportar", modelo,        "--datos", datos_.string(), "--empresa",
                "1",        "--ejercicio", "2023",    "--salida",      salida_.string()};
    }
    pruebas::DirTemporal dir_;
    std::filesystem::path datos_, salida_;
};

TEST_F(Cli, UsageErrorsExitWithTwo) {
    // Help exits with 0 and must name on standard output every option in the loop.
    auto ayuda = Ejecuta({"exportar", "--help"});
    EXPECT_EQ(ayuda.estado, 0);
    for (const char* opcion :
         {"--datos", "--centros", "--importe-minimo", "--todas", "--periodo", "--numero-anterior",
          "--pago", "--banco", "--iva-no-deducible", "--fecha", "--programa"})
        EXPECT_NE(ayuda.salida.find(opcion), std::string::npos) << opcion;

    // Exit 2 covers each case where the command line itself is wrong: missing options, an unknown
    // return, a malformed year or date, a return without its required period, or a design or
    // declaration value the return does not take.
    EXPECT_EQ(Ejecuta({"exportar", "347"}).estado, 2);
    auto base = Base("999");
    EXPECT_EQ(Ejecuta(base).estado, 2);
    base = Base("347");
    base[7] = "2023/../x";  // the year becomes part of a file name
    EXPECT_EQ(Ejecuta(base).estado, 2);
    base = Base("347");
    // Day 32 does not exist, so the date is refused as usage.
    base.insert(base.end(), {"--desde", "32/01/2023"});
    EXPECT_EQ(Ejecuta(base).estado, 2);
    base = Base("115");  // 115 needs its period
    EXPECT_EQ(Ejecuta(base).estado, 2);
    // Each pair is one return plus one option value it does not accept; the message streams show
    // which pair failed.
    for (const auto& [modelo, extra] :
         std::vector<std::pair<std::string, std::string>>{{"303", "--diseno=DR115e15"},
                                                          {"340", "--diseno=vigente"},
                                                          {"303", "--declaracion=pago"}}) {
        base = Base(modelo);
        base.push_back(extra);
        EXPECT_EQ(Ejecuta(base).estado, 2) << modelo << " " << extra;
    }
}

// The designs in force: the period decides, a period no design covers is
// refused by name, and the classic file of the period stays beside them.
TEST_F(Cli, DesignsInForce) {
    auto args = Base("303");
    args.insert(args.end(), {"--periodo", "1", "--diseno", "vigente"});
    auto r = Ejecuta(args);
    // The 2023 demo has no design for its first quarter, so this is a data failure (1), not a
    // usage error, and the message names the period.
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.errores.find("Primer Trimestre de 2023"), std::string::npos) << r.errores;

    const auto datos2026 = dir_.Ruta() / "datos2026";
    // A second demo dataset for 2026, whose first quarter does have a design in force.
    ASSERT_EQ(Ejecuta({"demo", datos2026.string(), "--ejercicio", "2026"}).estado, 0);
    args = {"exportar",  "303",         "--datos",  datos2026.string(), "--empresa",
            "1",         "--ejercicio", "2026",     "--salida",         salida_.string(),
            "--periodo", "1",           "--diseno", "vigente"};
    r = Ejecuta(args);
    EXPECT_EQ(r.estado, 0) << r.errores;
    // On success standard output holds only the written path and one newline; the design adds
    // ".vigente" before the extension.
    EXPECT_EQ(r.salida, (salida_ / "Primer Trimestre_2026.vigente.303").string() + "\n");
    const std::string fichero = pruebas::LeeFichero(salida_ / "Primer Trimestre_2026.vigente.303");
    // The opening tag is the first 17 bytes and its closing tag the last 18.
    EXPECT_EQ(fichero.substr(0, 17), "<T303020261T0000>");
    // The file ends with its closing tag: no line break after it.
    EXPECT_EQ(fichero.substr(fichero.size() - 18), "</T303020261T0000>");
}

// Every usage message is Spanish, names the word at fault and, for a typo,
// the word that was probably meant; then it points at the right help.
TEST_F(Cli, UsageMessagesNameTheWordAndSuggest) {
    const std::string ayudaExportar =
        "Use «modelos-cli exportar --help» para ver todas las opciones.\n";
    const std::string ayuda = "Use «modelos-cli --help» para ver todas las opciones.\n";
    // Cut to its first eight entries, the 347 base keeps everything up to the year and drops
    // --salida and its value.
    auto sinSalida = Base("347");
    sinSalida.resize(8);
    // Appends extra arguments to an otherwise complete 347 export.
    auto conExtra = [this](std::vector<std::string> extra) {
        auto args = Base("347");
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    auto empresa = Base("347");
    // Index 5 is the company code, made non-numeric.
    empresa[5] = "abc";
    // Each case pairs arguments with the exact standard error expected, including the pointer to
    // the right help.
    const struct {
        std::vector<std::string> args;
        std::string errores;
    } casos[] = {
        {{"exporta"},
         "«exporta» no es una orden de modelos-cli (exportar, revisar, ver, lote, inmuebles, "
         "subclaves o demo). ¿Quería "
         "decir "
         "«exportar»?\n" +
             ayuda},
        {{},
         "Falta la orden: exportar, revisar, ver, lote, inmuebles, subclaves o demo.\n" + ayuda},
        {sinSalida, "Falta --salida: directorio donde se escribe el fichero.\n" + ayudaExportar},
        {{"exportar", "347"},
         "Faltan:\n  --datos: directorio de datos de Vantora\n  --empresa: código de la "
         "empresa\n  --ejercicio: ejercicio (año, solo dígitos)\n  --salida: directorio donde "
         "se escribe el fichero\n" +
             ayudaExportar},
        {conExtra({"--salid", "/tmp"}),
         "La opción «--salid» no existe. ¿Quería decir «--salida»?\n" + ayudaExportar},
        {conExtra({"--numero-anterio=1"}),
         "La opción «--numero-anterio» no existe. ¿Quería decir «--numero-anterior»?\n" +
             ayudaExportar},
        {conExtra({"sobra"}), "Sobra el argumento «sobra».\n" + ayudaExportar},
        {conExtra({"--todas=si"}), "La opción --todas no lleva valor.\n" + ayudaExportar},
        {{"--versio"}, "La opción «--versio» no existe. ¿Quería decir «--version»?\n" + ayuda},
        {conExtra({"--periodo"}), "La opción --periodo necesita un valor.\n" + ayudaExportar},
        {empresa, "--empresa: «abc» no es un número entero.\n" + ayudaExportar},
        {Base("999"),
         "«999» no es un valor válido para MODELO: 347, 340, 115, 180, 303, 111, 190 o 390.\n" +
             ayudaExportar},
        // A mistyped option is the news even when the option meant is missing.
        {{"exportar", "347", "--datso", "/tmp"},
         "La opción «--datso» no existe. ¿Quería decir «--datos»?\n" + ayudaExportar},
        {{"dmeo", "/tmp/x"},
         "«dmeo» no es una orden de modelos-cli (exportar, revisar, ver, lote, inmuebles, "
         "subclaves o demo). "
         "¿Quería "
         "decir «demo»?\n" +
             ayuda},
        {{"demo", "/tmp/x", "--empresas", "0"},
         "«0» no es un valor válido para --empresas: empresas del ejercicio 2023: la 1 completa, "
         "las demás pequeñas. Se admite: de 1 a 999.\nUse «modelos-cli demo --help» para ver "
         "todas las opciones.\n"},
        {{"lote", "--datos", "/tmp", "--ejercicio", "2023", "--salida", "/tmp", "--modelos",
          "347,349"},
         "«349» no es un valor válido para --modelos: modelos separados por comas: 347,303,115. "
         "Se admite: 347, 340, 115, 180, 303, 111, 190 o 390.\nUse «modelos-cli lote --help» para "
         "ver "
         "todas "
         "las "
         "opciones.\n"},
    };
    // For each case the exit status must be 2, standard error must match exactly and standard
    // output must stay empty.
    for (const auto& c : casos) {
        auto r = Ejecuta(c.args);
        EXPECT_EQ(r.estado, 2) << c.errores;
        EXPECT_EQ(r.errores, c.errores);
        EXPECT_TRUE(r.salida.empty()) << r.salida;
    }
}

// The help groups the options by return and explains what is taken by default.
TEST_F(Cli, HelpIsSpanishAndGroupedByReturn) {
    // The exportar help must contain each Spanish heading, and the wrapped period description with
    // its line break and indentation.
    const std::string ayuda = Ejecuta({"exportar", "--help"}).salida;
    for (const char* texto :
         {"Uso: modelos-cli exportar [OPCIONES] MODELO", "Empresa y salida:", "Modelo 347:",
          "Modelo 340:", "Modelo 115:", "Modelo 303:", "Periodos (--periodo)", ":ZZZZ",
          "Primer Trimestre (del 1 de enero al 31\n            de marzo)"})
        EXPECT_NE(ayuda.find(texto), std::string::npos) << texto << "\n" << ayuda;
    // None of these English words may appear anywhere in the help.
    for (const char* ingles : {"Usage", "OPTIONS", "Options", "REQUIRED", "Print this"})
        EXPECT_EQ(ayuda.find(ingles), std::string::npos) << ingles;
    // The top-level help lists the commands under a Spanish heading.
    const std::string general = Ejecuta({"--help"}).salida;
    EXPECT_NE(general.find("Órdenes:"), std::string::npos) << general;
    EXPECT_EQ(general.find("Subcommands"), std::string::npos) << general;
}

// A default the user did not choose is named on standard error.
TEST_F(Cli, DefaultPeriodsAreSaidAloud) {
    // With no --periodo the 340 still succeeds and says on standard error which period it took.
    auto r = Ejecuta(Base("340"));
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_NE(r.errores.find("Sin --periodo: se toma el primer periodo liquidado, Primer "
                             "Trimestre."),
              std::string::npos)
        << r.errores;
    // The 180 sums up the year: without dates it takes the whole of it.
    r = Ejecuta(Base("180"));
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_NE(r.errores.find("Fechas del modelo 180: del 01/01/2023 al 31/12/2023"),
              std::string::npos)
        << r.errores;
    // The yearly 180 of the demo company has 13 records.
    EXPECT_NE(r.errores.find("Registros: 13"), std::string::npos) << r.errores;
    auto anual = Base("180");
    anual.insert(anual.end(), {"--desde", "01/01/2023", "--hasta", "31/12/2023"});
    r = Ejecuta(anual);
    // Dates given explicitly, even for the same whole year, suppress the notice.
    EXPECT_EQ(r.errores.find("Fechas del modelo 180"), std::string::npos) << r.errores;
}

TEST_F(Cli, DataErrorsExitWithOneAndTheProgramsMessage) {
    auto args = Base("347");
    // Index 3, the data directory, points at a path that does not exist; the message quotes it as
    // given.
    args[3] = (dir_.Ruta() / "no").string();
    auto r = Ejecuta(args);
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores, "El directorio de trabajo de Vantora no existe. Directorio indicado: «" +
                             args[3] + "».\n");
    EXPECT_TRUE(r.salida.empty());

    args = Base("347");
    // Company 9 is absent from the demo master; the message names the master file's full path.
    args[5] = "9";
    r = Ejecuta(args);
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores, "Empresa inexistente. No hay ninguna empresa con el código 9 en «" +
                             (datos_ / "MAESTROS.MDB").string() + "».\n");

    args = Base("347");
    // Index 9, the output directory, points at a path that does not exist.
    args[9] = (dir_.Ruta() / "no").string();
    r = Ejecuta(args);
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores,
              "El directorio a exportar no existe. Directorio indicado: «" + args[9] + "».\n");

    args = Base("303");
    // An unknown bank code gives exit 1 and a message that contains it.
    args.insert(args.end(), {"--banco", "57299999"});
    r = Ejecuta(args);
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.errores.find("57299999"), std::string::npos);

    // A period that is not settled is named with the ones that are.
    args = Base("340");
    args.insert(args.end(), {"--periodo", "Marzo"});  // the demo settles quarters only
    r = Ejecuta(args);
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.errores.find("El periodo Marzo no está liquidado en Vantora. Periodos liquidados: "
                             "Primer Trimestre (1), "),
              std::string::npos)
        << r.errores;

    // An output folder that exists but takes no files is named as such.
    args = Base("347");
    // /proc serves as such a folder; its message differs from the one for a missing folder.
    args[9] = "/proc";
    r = Ejecuta(args);
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores,
              "No se puede escribir en el directorio a exportar (no admite ficheros "
              "nuevos). Directorio indicado: «/proc».\n");

    // A period that is no period lists those that are.
    args = Base("303");
    args.insert(args.end(), {"--periodo", "5"});
    r = Ejecuta(args);
    // A value outside the period set is a usage error (2), unlike a valid period that is not
    // settled (1); the message lists what is accepted.
    EXPECT_EQ(r.estado, 2);
    EXPECT_NE(r.errores.find("los meses 11 a 22"), std::string::npos) << r.errores;
}

TEST_F(Cli, OptionsThatWouldGiveAWrongReturnAreUsageErrors) {
    // Each case is one return, option/value pairs, and the option that the refusal message must
    // name.
    struct Caso {
        const char* modelo;
        std::vector<std::string> opciones;  // replace the base's or are added
        const char* nombrada;               // the option the message names
    };
    // A year with a leading zero is refused for each of the three returns that take it.
    const Caso casos[] = {
        {"340", {"--ejercicio", "02023"}, "--ejercicio"},
        {"303", {"--ejercicio", "02023"}, "--ejercicio"},
        {"347", {"--ejercicio", "02023"}, "--ejercicio"},
        {"340", {"--numero", "340202303000"}, "--numero"},
        {"340", {"--numero", "340202303000A"}, "--numero"},
        {"340",
         {"--tipo", "sustitutiva", "--numero-anterior", "34020230300011"},
         "--numero-anterior"},
        // A complementary or substitute declaration names the one before it.
        {"340", {"--tipo", "complementaria"}, "--numero-anterior"},
        {"340", {"--tipo", "sustitutiva"}, "--numero-anterior"},
        {"347", {"--desde", "01/07/2023", "--hasta", "30/06/2023"}, "--desde"},
        {"347", {"--desde", "01/01/2024"}, "--desde"},  // after the default end of the year
        {"180", {"--desde", "01/07/2023", "--hasta", "30/06/2023"}, "--desde"},
        {"115", {"--periodo", "1", "--desde", "01/04/2023"}, "--desde"},
    };
    for (const auto& c : casos) {
        auto args = Base(c.modelo);
        // Options come in pairs: an option already in the base has its value (the next entry)
        // replaced, and any other is appended with its value.
        for (size_t i = 0; i + 1 < c.opciones.size(); i += 2) {
            auto opcion = std::find(args.begin(), args.end(), c.opciones[i]);
            if (opcion != args.end())
                opcion[1] = c.opciones[i + 1];
            else
                args.insert(args.end(), {c.opciones[i], c.opciones[i + 1]});
        }
        auto r = Ejecuta(args);
        EXPECT_EQ(r.estado, 2) << c.modelo << " " << c.nombrada << ": " << r.errores;
        EXPECT_NE(r.errores.find(c.nombrada), std::string::npos) << r.errores;
    }
    // No refused case may leave a file behind.
    EXPECT_TRUE(std::filesystem::is_empty(salida_));
}

TEST_F(Cli, DirectoriesThatAreNotThereOrAreFilesAreRefused) {
    const auto fichero = dir_.Ruta() / "fichero";
    // A regular file, used below where a directory is expected.
    std::ofstream(fichero) << "x";
    struct Caso {
        const char* opcion;
        std::filesystem::path ruta;
        const char* mensaje;
    } casos[] = {
        {"--salida", fichero, "no es un directorio"},
        {"--programa", dir_.Ruta() / "no", "no existe"},
        {"--programa", fichero, "no es un directorio"},
    };
    // Same replace-or-append as above, one option per case; each must exit 1 with a message that
    // names both the path and the reason.
    for (const auto& c : casos) {
        auto args = Base("340");
        auto opcion = std::find(args.begin(), args.end(), c.opcion);
        if (opcion != args.end())
            opcion[1] = c.ruta.string();
        else
            args.insert(args.end(), {c.opcion, c.ruta.string()});
        auto r = Ejecuta(args);
        EXPECT_EQ(r.estado, 1) << c.opcion;
        EXPECT_NE(r.errores.find(c.ruta.string()), std::string::npos) << r.errores;
        EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
    }
    EXPECT_TRUE(std::filesystem::is_empty(salida_));
}

// The demo writes databases of its own names: never over a data directory.
TEST_F(Cli, DemoRefusesADirectoryWithDatabasesAndLeavesItAsItWas) {
    // Each name is one the demo writes; a file already there under that name must make the demo
    // fail and name it, leaving the file's contents unchanged.
    for (const char* nombre : {"MAESTROS.MDB", "001-2023.mdb", "007-2023.MDB"}) {
        pruebas::DirTemporal otro;
        const auto fichero = otro.Ruta() / nombre;
        std::ofstream(fichero) << "datos de la empresa";
        auto r = Ejecuta({"demo", otro.Ruta().string()});
        EXPECT_EQ(r.estado, 1) << nombre;
        EXPECT_NE(r.errores.find(nombre), std::string::npos) << r.errores;
        EXPECT_EQ(pruebas::LeeFichero(fichero), "datos de la empresa");
        // Exactly one entry means the demo added nothing before refusing.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(otro.Ruta()), {}), 1);
    }
    // The master is read first so the refused second demo can be shown not to touch it.
    const auto maestro = pruebas::LeeFichero(datos_ / "MAESTROS.MDB");
    EXPECT_EQ(Ejecuta({"demo", datos_.string()}).estado, 1);  // a second demo over the first
    EXPECT_EQ(pruebas::LeeFichero(datos_ / "MAESTROS.MDB"), maestro);
}

TEST_F(Cli, ExportsEveryReturnFromTheDemoData) {
    struct Caso {
        const char* modelo;
        std::vector<std::string> extra;
        const char* fichero;
        size_t registro;  // record length without CR LF
    };
    // registro is the fixed record length; the 303 has 0, which skips the length checks after the
    // common ones.
    const Caso casos[] = {
        {"347", {}, "OP2023.347", 500},
        {"340", {}, "Primer Trimestre_2023.340", 500},
        {"115", {"--periodo", "Segundo Trimestre", "--fecha", "20/07/2023"}, "RET2023.115", 751},
        {"180", {"--telefono", "963456789"}, "RET2023.180", 250},
        {"303", {"--periodo", "4", "--banco", "57200001"}, "Cuarto Trimestre_2023.303", 0},
    };
    for (const auto& c : casos) {
        auto args = Base(c.modelo);
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        auto r = Ejecuta(args);
        auto fichero = salida_ / c.fichero;
        EXPECT_EQ(r.estado, 0) << c.modelo << ": " << r.errores;
        // Standard output holds only the written file's path and a newline.
        EXPECT_EQ(r.salida, fichero.string() + "\n");
        std::string bytes = pruebas::LeeFichero(fichero);
        ASSERT_FALSE(bytes.empty()) << c.modelo;
        // The summary follows the end message on standard error.
        EXPECT_NE(r.errores.find("\nFichero: " + fichero.string() + "\n"), std::string::npos)
            << r.errores;
        EXPECT_NE(r.errores.find("\nPeriodo: "), std::string::npos) << r.errores;
        if (c.registro == 0) continue;
        // Each record takes registro + 2 bytes with its CR LF, so a 347 of 3 × 502 = 1506 bytes
        // must report "Registros: 3".
        EXPECT_NE(r.errores.find("\nRegistros: " + std::to_string(bytes.size() / (c.registro + 2)) +
                                 "\n"),
                  std::string::npos)
            << r.errores;
        // The size must be a whole number of records, and each record must end with CR LF at
        // offset registro within it.
        EXPECT_EQ(bytes.size() % (c.registro + 2), 0u) << c.modelo;
        for (size_t i = c.registro; i < bytes.size(); i += c.registro + 2)
            EXPECT_EQ(bytes.substr(i, 2), "\r\n") << c.modelo << " at " << i;
    }
}

// "revisar" writes nothing, lists its findings as text or JSON, and its exit
// status says whether any of them is an error.
TEST_F(Cli, ReviewsEveryReturnWithoutWritingAFile) {
    // Each case is a return plus any options it needs; the 115 pays by direct debit.
    const std::vector<std::vector<std::string>> casos = {
        {"347"}, {"340"}, {"115", "--periodo", "2", "--pago", "domiciliacion"}, {"180"}, {"303"}};
    for (const auto& caso : casos) {
        std::vector<std::string> args = {"revisar",   caso[0], "--datos",     datos_.string(),
                                         "--empresa", "1",     "--ejercicio", "2023",
                                         "--formato", "json"};
        args.insert(args.end(), caso.begin() + 1, caso.end());
        auto r = Ejecuta(args);
        // parse throws if standard output is not valid JSON, failing the test; each finding
        // carries a message and a severity.
        const auto json = nlohmann::json::parse(r.salida);
        bool errores = false;
        for (const auto& h : json) {
            EXPECT_FALSE(h.at("mensaje").get<std::string>().empty()) << caso[0];
            errores = errores || h.at("gravedad") == "error";
        }
        // Exit 1 exactly when some finding has severity "error", otherwise 0.
        EXPECT_EQ(r.estado, errores ? 1 : 0) << caso[0] << ": " << r.errores;
    }
    // Review writes nothing to the output folder.
    EXPECT_TRUE(std::filesystem::is_empty(salida_));

    // The direct debit of the 115 without an account is always an error.
    auto r = Ejecuta({"revisar", "115", "--datos", datos_.string(), "--empresa", "1", "--ejercicio",
                      "2023", "--periodo", "2", "--pago", "domiciliacion"});
    // The same 115 in text form: the finding appears as a line prefixed by its severity and topic.
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.salida.find("error: forma de pago: El pago es por domiciliación o adeudo en "
                            "cuenta y no hay cuenta bancaria.\n"),
              std::string::npos)
        << r.salida;
    // An unknown return and an unknown output format are both usage errors.
    EXPECT_EQ(Ejecuta({"revisar", "999", "--datos", datos_.string(), "--empresa", "1",
                       "--ejercicio", "2023"})
                  .estado,
              2);
    EXPECT_EQ(Ejecuta({"revisar", "347", "--datos", datos_.string(), "--empresa", "1",
                       "--ejercicio", "2023", "--formato", "xml"})
                  .estado,
              2);
}

}  // namespace
