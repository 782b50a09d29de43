/*
 * Builds the single table of export options that the help of "exportar" shows and that the
 * registry reads defaults from. Three groups (period and ranges, each return's own options,
 * options of the designs in force) are concatenated once into a static vector and returned by
 * reference. Each entry gives the name, help text, help group, value name, default as text,
 * whether the help shows the default, and its kind; trailing fields keep their struct defaults
 * when omitted.
 */
#include <string>

#include "models/registro/omision.h"
#include "models/registro/registro_modelos.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/numeros.h"

namespace modelos {
namespace {

// Help group titles; entries that carry the same title appear under one heading.
constexpr const char* kPeriodo = "Periodo, fechas y rangos";
constexpr const char* k347 = "Modelo 347";
constexpr const char* kContacto = "Modelos 340, 115 y 180 (y 347 en vigor)";
constexpr const char* k340 = "Modelo 340";
constexpr const char* k115 = "Modelo 115";
constexpr const char* kBanco = "Modelos 115, 111 y 303";
constexpr const char* k303 = "Modelo 303";
constexpr const char* kVigentes = "Diseños en vigor (303, 115, 180, 347 y 390)";
constexpr const char* k111 = "Modelo 111";

// The default range of centres and journals: an empty start and kHastaCodigo as the end, which
// Rango splits into "" and the upper code.
const std::string kTodos = std::string(":") + kHastaCodigo;

std::vector<ParametroModelo> Periodo() {
    // The dates have no default, so an unset --desde or --hasta reads as empty and FechaOpcion
    // gives nullopt; the two ranges show their default in the help.
    return {
        {"periodo",
         "340 303 115 180 111: periodo por nombre (\"Primer Trimestre\", \"Marzo\") o código (1-4, "
         "11-22); véase abajo",
         kPeriodo, "PERIODO"},
        {"desde", "347 180: fecha inicial", kPeriodo, "DD/MM/AAAA"},
        {"hasta", "347 180: fecha final", kPeriodo, "DD/MM/AAAA"},
        {"centros", "347 340 115 180 111: centros de trabajo", kPeriodo, "DESDE:HASTA", kTodos,
         true},
        {"diarios", "347 340 115 180 111: diarios", kPeriodo, "DESDE:HASTA", kTodos, true},
    };
}

std::vector<ParametroModelo> Propios() {
    // The 347 minimum shown in the help is printed from the same constant that serves as the
    // default, so the two cannot differ.
    const std::string minimo = NumeroATexto(kImporteMinimo347);
    // Marks (todas, iva-no-deducible) have no value name and no default; the Lista entry (casilla)
    // keeps every occurrence instead of only the last.
    return {
        {"importe-minimo", "Imp. acumulado mayor de (por omisión " + minimo + ")", k347, "IMPORTE",
         minimo},
        {"todas", "también las facturas no marcadas para terceros", k347, "", "", false,
         ClaseParametro::Marca},
        {"persona", "persona de contacto", kContacto, "TEXTO"},
        {"telefono", "teléfono de contacto", kContacto, "TEXTO"},
        {"numero",
         "número de declaración, también del 347 y el 180 en vigor (por omisión el propuesto: "
         "340, el año, el último mes del periodo y 0001; 347 o 180, el año y 000001)",
         k340, "NÚMERO"},
        {"tipo", "nueva, complementaria o sustitutiva", k340, "TIPO", "nueva", true},
        {"numero-anterior",
         "número de la declaración anterior (obligatorio en una complementaria o sustitutiva; "
         "111: el justificante de la declaración que se complementa)",
         k340, "NÚMERO"},
        {"administracion", "código de administración", k115, "CÓDIGO"},
        {"pago", "efectivo, adeudo, cct o domiciliacion (también del 111)", k115, "FORMA",
         "efectivo", true},
        {"fecha", "fecha al final del registro (por omisión hoy)", k115, "DD/MM/AAAA"},
        {"banco", "cuenta bancaria del plan contable", kBanco, "CUENTA"},
        {"iva-no-deducible", "incluir registros de iva no deducible (también en el 390)", k303, "",
         "", false, ClaseParametro::Marca},
        {"casilla",
         "111: NN=IMPORTE, una casilla que los registros no dan ([01]-[06], [10]-[27]: "
         "nóminas, especie, premios...); sin ella, 0. 390: una casilla que los registros no dan "
         "o que se quiere corregir (95=1234,56: volumen de operaciones por clase, resultados de "
         "las autoliquidaciones del año, compensaciones); sustituye a la de los registros",
         k111, "NN=IMPORTE", "", false, ClaseParametro::Lista},
    };
}

std::string NombresAeat() {
    // Joins the names of every design from DisenosAeat with ", " in table order, for the help of
    // --diseno.
    std::string nombres;
    for (const DisenoAeat& d : DisenosAeat())
        nombres += (nombres.empty() ? "" : ", ") + std::string(d.nombre);
    return nombres;
}

std::vector<ParametroModelo> Vigentes() {
    // --diseno defaults to kClasico with the default shown; Modelo::Opcion replaces it with
    // "vigente" for a return without a classic design.
    return {
        {"diseno",
         "clasico, vigente (el del periodo) o el nombre de un diseño (" + NombresAeat() +
             "); el 111 no tiene diseño clásico y toma el vigente",
         kVigentes, "DISEÑO", kClasico, true},
        {"compensar-pendiente", "303: cuotas a compensar de periodos anteriores [110]", kVigentes,
         "IMPORTE"},
        {"compensar-aplicada", "303: cuotas a compensar aplicadas en este periodo [78]", kVigentes,
         "IMPORTE"},
        {"declaracion",
         "303: ingreso, domiciliacion, compensacion, devolucion o sin-actividad (por omisión "
         "según el resultado)",
         kVigentes, "TIPO"},
        {"iban", "303 115 111: IBAN de la domiciliación o devolución (por omisión el de --banco)",
         kVigentes, "IBAN"},
        {"marca",
         "303: CAMPO=VALOR, una marca de las posiciones 109-130 de la página 01 (Sii=1, "
         "Exonerado390=1...); sin ella, el \"no\" del diseño. 390: un campo de la página 01 "
         "(Modelo347=1, Actividad=TEXTO, Epigrafe=6731...)",
         kVigentes, "CAMPO=VALOR", "", false, ClaseParametro::Lista},
        {"resultado-anterior",
         "115: resultado de anteriores declaraciones del periodo [04]; 111: [29]", kVigentes,
         "IMPORTE"},
    };
}

}  // namespace

const std::vector<ParametroModelo>& ParametrosExportacion() {
    // A function static initialised by a lambda on the first call; later calls return the same
    // vector, so references into it stay valid.
    static const std::vector<ParametroModelo> parametros = [] {
        std::vector<ParametroModelo> todos = Periodo();
        // Groups are appended in help order: period first, then the returns' own options, then the
        // options of the designs in force.
        for (auto grupo : {Propios(), Vigentes()})
            todos.insert(todos.end(), grupo.begin(), grupo.end());
        return todos;
    }();
    return parametros;
}

}  // namespace modelos
