// modelos-cli: the exports of the window without the window, for firms that
// file for many companies, and the generator of the built-in demo data.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "cli/ayuda.h"
#include "cli/informe_consola.h"
#include "cli/lote.h"
#include "cli/opciones.h"
#include "db/demo.h"
#include "support/error.h"

namespace {

std::filesystem::path Ejecutable(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::absolute(argv0) : p;
}

std::string DirectorioEjecutable(const char* argv0) {
    return Ejecutable(argv0).parent_path().string();
}

// The options grouped as the help shows them: what every return needs, the
// period and ranges, then each return's own data. "revisar" shares them; a
// review writes nothing, so there the output directory may be left out.
void OpcionesDeExportar(CLI::App& sub, modelos::OpcionesExportar& o, bool salidaObligatoria) {
    sub.add_option("MODELO", o.modelo, "347, 340, 115, 180 o 303")
        ->required()
        ->type_name("")
        ->check(CLI::IsMember({"347", "340", "115", "180", "303"}).description(""));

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
    sub.add_option("--salida", o.salida, "directorio donde se escribe el fichero")
        ->required(salidaObligatoria)
        ->type_name("DIR")
        ->group(empresa);
    sub.add_option("--programa", o.programa,
                   "hace de directorio del programa para Modelos.ini y QUELDAR.CFG")
        ->type_name("DIR")
        ->group(empresa);

    const std::string periodo = "Periodo, fechas y rangos";
    sub.add_option("--periodo", o.periodo,
                   "340 303 115 180: periodo por nombre (\"Primer Trimestre\", \"Marzo\") o "
                   "código (1-4, 11-22); véase abajo")
        ->type_name("PERIODO")
        ->group(periodo);
    sub.add_option("--desde", o.desde, "347 180: fecha inicial")
        ->type_name("DD/MM/AAAA")
        ->group(periodo);
    sub.add_option("--hasta", o.hasta, "347 180: fecha final")
        ->type_name("DD/MM/AAAA")
        ->group(periodo);
    sub.add_option("--centros", o.centros, "347 340 115 180: centros de trabajo")
        ->type_name("DESDE:HASTA")
        ->capture_default_str()
        ->group(periodo);
    sub.add_option("--diarios", o.diarios, "347 340 115 180: diarios")
        ->type_name("DESDE:HASTA")
        ->capture_default_str()
        ->group(periodo);

    const std::string m347 = "Modelo 347";
    sub.add_option("--importe-minimo", o.importeMinimo,
                   "Imp. acumulado mayor de (por omisión 3005,06)")
        ->type_name("IMPORTE")
        ->group(m347);
    sub.add_flag("--todas", o.todas, "también las facturas no marcadas para terceros")->group(m347);

    const std::string contacto = "Modelos 340, 115 y 180 (y 347 en vigor)";
    sub.add_option("--persona", o.persona, "persona de contacto")
        ->type_name("TEXTO")
        ->group(contacto);
    sub.add_option("--telefono", o.telefono, "teléfono de contacto")
        ->type_name("TEXTO")
        ->group(contacto);

    const std::string m340 = "Modelo 340";
    sub.add_option("--numero", o.numero,
                   "número de declaración, también del 347 en vigor (por omisión el propuesto: "
                   "340, el año, el último "
                   "mes del periodo y 0001)")
        ->type_name("NÚMERO")
        ->group(m340);
    sub.add_option("--tipo", o.tipo, "nueva, complementaria o sustitutiva")
        ->type_name("TIPO")
        ->capture_default_str()
        ->group(m340);
    sub.add_option("--numero-anterior", o.numeroAnterior, "número de la declaración anterior")
        ->type_name("NÚMERO")
        ->group(m340);

    const std::string m115 = "Modelo 115";
    sub.add_option("--administracion", o.administracion, "código de administración")
        ->type_name("CÓDIGO")
        ->group(m115);
    sub.add_option("--pago", o.pago, "efectivo, adeudo, cct o domiciliacion")
        ->type_name("FORMA")
        ->capture_default_str()
        ->group(m115);
    sub.add_option("--fecha", o.fecha, "fecha al final del registro (por omisión hoy)")
        ->type_name("DD/MM/AAAA")
        ->group(m115);

    const std::string banco = "Modelos 115 y 303";
    sub.add_option("--banco", o.banco, "cuenta bancaria del plan contable")
        ->type_name("CUENTA")
        ->group(banco);

    const std::string m303 = "Modelo 303";
    sub.add_flag("--iva-no-deducible", o.ivaNoDeducible, "incluir registros de iva no deducible")
        ->group(m303);

    const std::string vigente = "Diseños en vigor (303, 115 y 347)";
    sub.add_option("--diseno", o.diseno,
                   "clasico, vigente (el del periodo) o el nombre de un diseño "
                   "(DR303e24, DR303e26, DR115e15, DR347e14, DR347e25)")
        ->type_name("DISEÑO")
        ->capture_default_str()
        ->group(vigente);
    sub.add_option("--compensar-pendiente", o.compensarPendiente,
                   "303: cuotas a compensar de periodos anteriores [110]")
        ->type_name("IMPORTE")
        ->group(vigente);
    sub.add_option("--compensar-aplicada", o.compensarAplicada,
                   "303: cuotas a compensar aplicadas en este periodo [78]")
        ->type_name("IMPORTE")
        ->group(vigente);
    sub.add_option("--declaracion", o.declaracion,
                   "303: ingreso, domiciliacion, compensacion, devolucion o sin-actividad "
                   "(por omisión según el resultado)")
        ->type_name("TIPO")
        ->group(vigente);
    sub.add_option("--iban", o.iban,
                   "303 115: IBAN de la domiciliación o devolución (por omisión el de --banco)")
        ->type_name("IBAN")
        ->group(vigente);
    sub.add_option("--marca", o.marcas,
                   "303: CAMPO=VALOR, una marca de las posiciones 109-130 de la página 01 "
                   "(Sii=1, Exonerado390=1...); sin ella, el \"no\" del diseño")
        ->type_name("CAMPO=VALOR")
        ->group(vigente);
    sub.add_option("--resultado-anterior", o.resultadoAnterior,
                   "115: resultado de anteriores declaraciones del periodo [04]")
        ->type_name("IMPORTE")
        ->group(vigente);
    sub.footer(modelos::PieDeExportar());
}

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
    sub.add_option("--modelos", o.modelos, "modelos separados por comas: 347,303,115")
        ->required()
        ->delimiter(',')
        ->type_name("MODELOS")
        ->check(CLI::IsMember({"347", "340", "115", "180", "303"}).description(""));
    sub.add_option("--periodo", o.periodo, "340 303 115: periodo por nombre o código (1-4, 11-22)")
        ->type_name("PERIODO");
    sub.add_option("--programa", o.programa,
                   "hace de directorio del programa para Modelos.ini y QUELDAR.CFG")
        ->type_name("DIR");
    sub.add_option("--diseno", o.diseno,
                   "clasico, vigente (el del periodo, en 303, 115 y 347) o el nombre de un diseño, "
                   "que vale para su modelo")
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
    sub.add_option("-j", o.procesos, "empresas a la vez (por omisión, una por núcleo)")
        ->type_name("N")
        ->check(CLI::PositiveNumber.description(""));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Exportación Modelos de Hacienda desde la línea de órdenes", "modelos-cli"};
    modelos::PreparaAyuda(app);
    app.set_version_flag("--version", std::string("modelos-cli ") + MODELOS_VERSION,
                         "muestra la versión y termina");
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
        ->check(CLI::IsMember({"texto", "json"}).description(""))
        ->capture_default_str();

    modelos::OpcionesLote lote;
    auto* subLote = modelos::AnadeOrden(
        app, "lote",
        "escribe los modelos de todas las empresas de un ejercicio, cada una en su carpeta");
    OpcionesDeLote(*subLote, lote);

    // The batch runs each company in a process of its own through this hidden subcommand.
    int empresaLote = 0;
    auto* trabajador = app.add_subcommand("lote-empresa", "")->group("");
    OpcionesComunesDeLote(*trabajador, lote);
    trabajador->add_option("--empresa", empresaLote)->required();

    std::string dirDemo;
    auto* demo = modelos::AnadeOrden(app, "demo", "escribe un directorio de datos de demostración");
    demo->add_option("DIR", dirDemo, "directorio de destino")->required()->type_name("");
    int empresasDemo = 1;
    demo->add_option("--empresas", empresasDemo,
                     "empresas del ejercicio 2023: la 1 completa, las demás pequeñas")
        ->type_name("N")
        ->check(CLI::Range(1, 999).description(""));
    int anioDemo = 2023;
    demo->add_option("--ejercicio", anioDemo, "año de las facturas de demostración")
        ->type_name("AÑO")
        ->capture_default_str()
        ->check(CLI::Range(2000, 2099).description(""));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int r = app.exit(e);
        return r == 0 ? 0 : 2;
    }

    try {
        if (*demo) {
            modelos::db::GeneraDemo(dirDemo, empresasDemo, anioDemo);
            std::cout << dirDemo << "\n";
            return 0;
        }
        if (*trabajador) return modelos::TrabajaEmpresa(lote, empresaLote);
        if (*subLote) {
            if (lote.programa.empty()) lote.programa = DirectorioEjecutable(argv[0]);
            return modelos::EjecutaLote(lote, Ejecutable(argv[0]).string());
        }
        if (*revisar) {
            if (revision.programa.empty()) revision.programa = DirectorioEjecutable(argv[0]);
            modelos::InformeConsola informe;
            const modelos::Hallazgos hallazgos = modelos::Revisar(revision, informe);
            std::cout << (formato == "json" ? modelos::HallazgosEnJson(hallazgos)
                                            : modelos::HallazgosEnTexto(hallazgos));
            return modelos::HayErrores(hallazgos) ? 1 : 0;
        }
        if (opciones.programa.empty()) opciones.programa = DirectorioEjecutable(argv[0]);
        modelos::InformeConsola informe;
        std::string escrito = modelos::Exportar(opciones, informe);
        std::cout << escrito << "\n";
        return 0;
    } catch (const modelos::ErrorUso& e) {
        std::cerr << e.mensaje << "\n";
        return 2;
    } catch (const modelos::Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << "\n";
        return 1;
    }
}
