// modelos-cli: the exports of the window without the window, for firms that
// file for many companies, and the generator of the built-in demo data.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "cli/ayuda.h"
#include "cli/informe_consola.h"
#include "cli/inmuebles.h"
#include "cli/lote.h"
#include "cli/opciones.h"
#include "cli/ver.h"
#include "db/demo.h"
#include "empresa/demo_inmuebles.h"
#include "models/registro/registro_modelos.h"
#include "support/error.h"

namespace {

// /proc/self/exe names the running binary even when it was started through PATH or a link; when it
// cannot be read, argv[0] resolved against the current directory is used.
std::filesystem::path Ejecutable(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::absolute(argv0) : p;
}

// The default of --programa for exportar, revisar and lote: the directory that holds the binary.
std::string DirectorioEjecutable(const char* argv0) {
    return Ejecutable(argv0).parent_path().string();
}

// In the registry's order; used both to check MODELO and --modelos and, through ListaIds, to name
// the valid returns in messages.
std::vector<std::string> IdsModelos() {
    std::vector<std::string> ids;
    for (const modelos::Modelo& m : modelos::Modelos()) ids.push_back(m.id);
    return ids;
}

// "347, 340, 115, 180 o 303": every return the program writes.
std::string ListaIds() {
    const auto ids = IdsModelos();
    std::string texto;
    // With ids 347, 340 and 303: i=0 adds nothing before, i=1 adds ", ", i=2 is the last and adds
    // " o ", giving "347, 340 o 303". One id gives just itself; none gives an empty text.
    for (std::size_t i = 0; i < ids.size(); ++i)
        texto += (i == 0 ? "" : i + 1 == ids.size() ? " o " : ", ") + ids[i];
    return texto;
}

// One option of the returns, kept by name in `o`, under its group of the help.
// Returns the option.
CLI::Option* OpcionDeModelo(CLI::App& sub, modelos::OpcionesExportar& o,
                            const modelos::ParametroModelo& p) {
    const std::string nombre = "--" + p.nombre;
    CLI::Option* opcion = nullptr;
    // Each kind is bound to its own map of `o` under the parameter's name: flags to banderas,
    // lists to listas, values to textos.
    switch (p.clase) {
        case modelos::ClaseParametro::Marca:
            opcion = sub.add_flag(nombre, o.banderas[p.nombre], p.ayuda);
            break;
        case modelos::ClaseParametro::Lista:
            opcion = sub.add_option(nombre, o.listas[p.nombre], p.ayuda);
            break;
        case modelos::ClaseParametro::Valor:
            // The return's default goes into the map before binding, so it is there when the
            // option is left out and capture_default_str can show it in the help.
            o.textos[p.nombre] = p.porOmision;
            opcion = sub.add_option(nombre, o.textos[p.nombre], p.ayuda);
            break;
    }
    if (!p.valor.empty()) opcion->type_name(p.valor);
    if (p.muestraOmision) opcion->capture_default_str();
    opcion->group(p.grupo);
    return opcion;
}

// The options grouped as the help shows them: what every return needs, then
// the period, ranges and each return's own data, as the registry lists them. "revisar" shares them;
// a review writes nothing, so there the output directory may be left out.
void OpcionesDeExportar(CLI::App& sub, modelos::OpcionesExportar& o, bool salidaObligatoria) {
    // The check's empty description and readable name make a wrong return's message list the valid
    // ones; the empty type name hides the placeholder in the help.
    sub.add_option("MODELO", o.modelo, modelos::ListaModelos())
        ->required()
        ->type_name("")
        ->check(CLI::IsMember(IdsModelos()).description("").name(ListaIds()));

    const std::string empresa = "Empresa y salida";
    sub.add_option("--datos", o.datos, "directorio de datos de Vantora")
        ->required()
        ->type_name("DIR")
        ->group(empresa);
    sub.add_option("--empresa", o.empresa, "código de la empresa")
        ->required()
        ->type_name("CÓDIGO")
        ->group(empresa);
    sub.add_option("--ejercicio", o.ejercicio, "ejercicio (año, solo dígitos)")
        ->required()
        ->type_name("AÑO")
        ->group(empresa);
    // exportar passes true and revisar false, since a review writes no file.
    sub.add_option("--salida", o.salida, "directorio donde se escribe el fichero")
        ->required(salidaObligatoria)
        ->type_name("DIR")
        ->group(empresa);
    sub.add_option("--programa", o.programa,
                   "hace de directorio del programa para Modelos.ini y QUELDAR.CFG")
        ->type_name("DIR")
        ->group(empresa);

    // Only value parameters are collected, because only they carry a default that could be
    // mistaken for a typed value.
    std::vector<std::pair<std::string, CLI::Option*>> valores;
    for (const modelos::ParametroModelo& p : modelos::ParametrosExportacion()) {
        CLI::Option* opcion = OpcionDeModelo(sub, o, p);
        if (p.clase == modelos::ClaseParametro::Valor) valores.emplace_back(p.nombre, opcion);
    }
    // The values left out take the return's default, which is the help's
    // default but for the design of a return that has no classic one.
    sub.parse_complete_callback([&o, valores] {
        for (const auto& [nombre, opcion] : valores)
            if (opcion->count() == 0) o.sinDar.insert(nombre);
    });
    sub.footer(modelos::PieDeExportar());
}

// Shared by lote and the hidden worker lote-empresa, so the worker accepts the same options as the
// batch and fills the same OpcionesLote.
void OpcionesComunesDeLote(CLI::App& sub, modelos::OpcionesLote& o) {
    sub.add_option("--datos", o.datos, "directorio de datos de Vantora")
        ->required()
        ->type_name("DIR");
    sub.add_option("--ejercicio", o.ejercicio, "ejercicio (año, solo dígitos)")
        ->required()
        ->type_name("AÑO");
    sub.add_option("--salida", o.salida, "directorio bajo el que se escribe cada empresa")
        ->required()
        ->type_name("DIR");
    // The delimiter splits "347,303" into separate values, and each piece is checked against the
    // known ids on its own.
    sub.add_option("--modelos", o.modelos, "modelos separados por comas: 347,303,115")
        ->required()
        ->delimiter(',')
        ->type_name("MODELOS")
        ->check(CLI::IsMember(IdsModelos()).description("").name(ListaIds()));
    sub.add_option("--periodo", o.periodo, "340 303 115: periodo por nombre o código (1-4, 11-22)")
        ->type_name("PERIODO");
    sub.add_option("--programa", o.programa,
                   "hace de directorio del programa para Modelos.ini y QUELDAR.CFG")
        ->type_name("DIR");
    // Its default, "clasico" from OpcionesLote, is shown in the help.
    sub.add_option("--diseno", o.diseno,
                   "clasico, vigente (el del periodo, en " + modelos::ListaModelosVigentes() +
                       ") o el nombre de un diseño, que vale para su modelo")
        ->type_name("DISEÑO")
        ->capture_default_str();
    sub.add_flag("--revisar", o.revisar,
                 "revisa antes cada modelo; el de una empresa con errores no se exporta");
}

void OpcionesDeLote(CLI::App& sub, modelos::OpcionesLote& o) {
    OpcionesComunesDeLote(sub, o);
    sub.add_option("--empresas", o.empresas,
                   "códigos separados por comas (por omisión, todas las del ejercicio)")
        ->delimiter(',')
        ->type_name("CÓDIGOS");
    // Left out, it keeps the 0 of OpcionesLote, which stands for one process per core; a value
    // typed must be greater than 0.
    sub.add_option("-j", o.procesos, "empresas a la vez (por omisión, una por núcleo)")
        ->type_name("N")
        ->check(CLI::Validator(CLI::PositiveNumber)
                    .description("")
                    .name("un número entero mayor que 0"));
}

// An order on one of the program's own registers: an action, a CSV file, the
// data directory and the company.
CLI::App* OrdenDatosPropios(CLI::App& app, const std::string& nombre,
                            const std::string& descripcion, modelos::OpcionesInmuebles& o) {
    auto* sub = modelos::AnadeOrden(app, nombre, descripcion);
    // The check's name lists the three actions, so a wrong one gets a readable message.
    sub->add_option("ACCION", o.accion, "listar, importar o exportar")
        ->required()
        ->type_name("")
        ->check(CLI::IsMember({"listar", "importar", "exportar"})
                    .description("")
                    .name("listar, importar o exportar"));
    sub->add_option("FICHERO", o.fichero, "fichero CSV (importar y exportar)")->type_name("");
    sub->add_option("--datos", o.datos, "directorio de datos de Vantora")
        ->required()
        ->type_name("DIR");
    sub->add_option("--empresa", o.empresa, "código de la empresa")
        ->required()
        ->type_name("CÓDIGO");
    return sub;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Exportación Modelos de Hacienda desde la línea de órdenes", "modelos-cli"};
    modelos::PreparaAyuda(app);
    app.set_version_flag("--version", std::string("modelos-cli ") + MODELOS_VERSION,
                         "muestra la versión y termina");
    // Exactly one subcommand must be given, so one of the branches below always runs; exportar has
    // no test of its own and is reached last.
    app.require_subcommand(1);

    modelos::OpcionesExportar opciones;
    auto* exportar = modelos::AnadeOrden(app, "exportar", "escribe el fichero de un modelo");
    OpcionesDeExportar(*exportar, opciones, true);

    modelos::OpcionesExportar revision;
    std::string formato = "texto";
    auto* revisar = modelos::AnadeOrden(
        app, "revisar",
        "comprueba los datos de un modelo sin escribir el fichero (estado 1 si hay errores)");
    OpcionesDeExportar(*revisar, revision, false);
    revisar->add_option("--formato", formato, "texto o json")
        ->type_name("FORMATO")
        ->check(CLI::IsMember({"texto", "json"}).description("").name("texto o json"))
        ->capture_default_str();

    modelos::OpcionesVer ver;
    auto* subVer =
        modelos::AnadeOrden(app, "ver", "muestra un fichero escrito, campo a campo, o su resumen");
    subVer->add_option("FICHERO", ver.fichero, "fichero de un modelo")->required()->type_name("");
    subVer->add_flag("--resumen", ver.resumen, "solo el resumen: registros, periodo y totales");
    subVer->add_option("--formato", ver.formato, "texto o json")
        ->type_name("FORMATO")
        ->check(CLI::IsMember({"texto", "json"}).description("").name("texto o json"))
        ->capture_default_str();
    subVer->footer(modelos::PieDeVer());

    modelos::OpcionesLote lote;
    auto* subLote = modelos::AnadeOrden(
        app, "lote",
        "escribe los modelos de todas las empresas de un ejercicio, cada una en su carpeta");
    OpcionesDeLote(*subLote, lote);

    // The batch runs each company in a process of its own through this hidden subcommand.
    int empresaLote = 0;
    // Its group is empty, so the help does not list it and the usage messages leave it out of the
    // orders they suggest.
    auto* trabajador = app.add_subcommand("lote-empresa", "")->group("");
    OpcionesComunesDeLote(*trabajador, lote);
    // The worker takes a single company, where lote takes a list in --empresas.
    trabajador->add_option("--empresa", empresaLote)->required();

    modelos::OpcionesInmuebles inmuebles;
    auto* subInmuebles = OrdenDatosPropios(
        app, "inmuebles",
        "registro de inmuebles arrendados de una empresa: listar, importar o exportar en CSV",
        inmuebles);
    // A second options object, so that inmuebles and subclaves each fill their own.
    modelos::OpcionesInmuebles subclaves;
    auto* subSubclaves = OrdenDatosPropios(
        app, "subclaves",
        "subclaves de la clave G del 190 asignadas a cuentas: listar, importar o exportar en CSV",
        subclaves);

    std::string dirDemo;
    auto* demo = modelos::AnadeOrden(app, "demo", "escribe un directorio de datos de demostración");
    demo->add_option("DIR", dirDemo, "directorio de destino")->required()->type_name("");
    // Company 1 gets the full demo data, the rest small ones; 1 to 999 companies.
    int empresasDemo = 1;
    demo->add_option("--empresas", empresasDemo,
                     "empresas del ejercicio 2023: la 1 completa, las demás pequeñas")
        ->type_name("N")
        ->check(CLI::Range(1, 999).description("").name("de 1 a 999"));
    int anioDemo = 2023;
    demo->add_option("--ejercicio", anioDemo, "año de las facturas de demostración")
        ->type_name("AÑO")
        ->capture_default_str()
        ->check(CLI::Range(2000, 2099).description("").name("de 2000 a 2099"));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help, the version or the parser's error and returns CLI11's status;
        // zero, for help and --version, stays 0, and any parse error becomes 2, the status of a
        // usage mistake.
        int r = app.exit(e);
        return r == 0 ? 0 : 2;
    }

    try {
        if (*demo) {
            modelos::db::GeneraDemo(dirDemo, empresasDemo, anioDemo);
            // The demo directory also gets its leased-property data; its path is printed when both
            // are written.
            modelos::EscribeInmueblesDemo(dirDemo);
            std::cout << dirDemo << "\n";
            return 0;
        }
        if (*subInmuebles) return modelos::Inmuebles(inmuebles, std::cout);
        if (*subSubclaves) return modelos::Subclaves(subclaves, std::cout);
        if (*subVer) {
            return modelos::Ver(ver, std::cout);
        }
        if (*trabajador) return modelos::TrabajaEmpresa(lote, empresaLote);
        if (*subLote) {
            if (lote.programa.empty()) lote.programa = DirectorioEjecutable(argv[0]);
            // The batch gets the full path of this binary, the `programa` it starts a worker
            // process of for each company.
            return modelos::EjecutaLote(lote, Ejecutable(argv[0]).string());
        }
        if (*revisar) {
            // As with exportar and lote, the program directory defaults to the binary's own.
            if (revision.programa.empty()) revision.programa = DirectorioEjecutable(argv[0]);
            modelos::InformeConsola informe;
            const modelos::Hallazgos hallazgos = modelos::Revisar(revision, informe);
            std::cout << (formato == "json" ? modelos::HallazgosEnJson(hallazgos)
                                            : modelos::HallazgosEnTexto(hallazgos));
            // Exit status 1 when the review found errors, as the help of revisar announces; the
            // findings are printed either way.
            return modelos::HayErrores(hallazgos) ? 1 : 0;
        }
        if (opciones.programa.empty()) opciones.programa = DirectorioEjecutable(argv[0]);
        modelos::InformeConsola informe;
        // Prints the path of the written file.
        std::string escrito = modelos::Exportar(opciones, informe);
        std::cout << escrito << "\n";
        return 0;
    } catch (const modelos::ErrorUso& e) {
        std::cerr << e.mensaje << "\n";
        return 2;
    } catch (const modelos::ErrorParametro& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const modelos::Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << "\n";
        return 1;
    }
}
