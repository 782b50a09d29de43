/*
 * Registers returns 111 and 190, each as a Modelo entry pairing a reader with a writer. Lee111 and
 * Lee190 turn the request's options into Parametros111 or Parametros190 and hand it back inside
 * ParametrosModelo. Escribe111 and Escribe190 take that struct out again with std::get, so each
 * writer must receive what its own reader built, or std::get throws std::bad_variant_access. The
 * option mistakes found here are raised as ErrorParametro while reading, before the export runs.
 * Each writer returns the exported path with the chosen design and the date range the return
 * covers.
 */
#include "models/111_190/exporta111_190.h"
#include "models/111_190/vigente111.h"
#include "models/115_180/comun115_180.h"
#include "models/registro/modelos.h"
#include "models/registro/opciones.h"
#include "models/vigentes/eleccion_diseno.h"

namespace modelos {
namespace {

// Maps the --pago text to a payment form. Any other text throws ErrorParametro naming the four
// accepted words.
FormaPago Pago(const std::string& t) {
    if (t == "efectivo") return FormaPago::Efectivo;
    if (t == "adeudo") return FormaPago::AdeudoEnCuenta;
    if (t == "cct") return FormaPago::CuentaCorrienteTributaria;
    if (t == "domiciliacion") return FormaPago::DomiciliacionBancaria;
    throw ErrorParametro("--pago debe ser efectivo, adeudo, cct o domiciliacion.");
}

// A box as --casilla gives it; a malformed one is a mistake in the options.
std::pair<std::string, double> Casilla(const std::string& texto) {
    // An Error from the box parser is rethrown as ErrorParametro with a "--casilla: " prefix, so
    // the message names the option at fault.
    try {
        return LeeCasilla111(texto);
    } catch (const Error& e) {
        throw ErrorParametro(std::string("--casilla: ") + e.what());
    }
}

ParametrosModelo Lee111(const Modelo& m, ContextoEmpresa& ctx, const PeticionExportacion& pet,
                        Informe&) {
    // The period is checked first, so a request without it fails before any other option is
    // parsed.
    if (m.Opcion(pet, "periodo").empty()) throw ErrorParametro("El modelo 111 necesita --periodo.");
    Parametros111 p;
    p.Codigo = pet.empresa;
    p.EjercicioValor = ctx.Empresa.EjercicioPeriodos;
    p.Ejercicio = pet.ejercicio;
    opciones::PonPeriodoFijo(p, m, pet, ctx.Empresa.EjercicioPeriodos, &p.ItemPeriodo);
    opciones::PonRangos(p, m, pet);
    p.Pago = Pago(m.Opcion(pet, "pago"));
    p.Banco = opciones::CodigoBanco(ctx, m.Opcion(pet, "banco"));
    p.Iban = m.Opcion(pet, "iban");
    p.DirExportacion = pet.salida;
    p.DirPrograma = pet.programa;
    p.Diseno = m.Opcion(pet, "diseno");
    // Boxes are keyed by name, so two --casilla options naming the same box keep the value of the
    // later one.
    for (const std::string& c : m.Lista(pet, "casilla")) {
        const auto [nombre, valor] = Casilla(c);
        p.Casillas[nombre] = valor;
    }
    p.Anteriores = opciones::Importe(m.Opcion(pet, "resultado-anterior"), "--resultado-anterior");
    p.JustificanteAnterior = m.Opcion(pet, "numero-anterior");
    opciones::NumeroDeclaracion(p.JustificanteAnterior, "--numero-anterior");
    return p;
}

ResultadoExportacion Escribe111(ContextoEmpresa& ctx, const ParametrosModelo& parametros,
                                Informe& informe) {
    const auto& p = std::get<Parametros111>(parametros);
    auto ruta = Exporta111(ctx, p, informe);
    // The design depends on the year and on the code of the period item that PonPeriodoFijo stored
    // in ItemPeriodo.
    const std::string diseno =
        EligeDiseno(p.Diseno, "111", p.EjercicioValor, CodigoDeItem(p.ItemPeriodo));
    // The dates reported are the ones the option helpers left in p.
    return EscritoEnFechas(std::move(ruta), diseno, p.DFecha, p.HFecha);
}

ParametrosModelo Lee190(const Modelo& m, ContextoEmpresa& ctx, const PeticionExportacion& pet,
                        Informe& informe) {
    Parametros190 p;
    const int anio = ctx.Empresa.EjercicioPeriodos;
    p.Codigo = pet.empresa;
    p.EjercicioValor = anio;
    p.Ejercicio = pet.ejercicio;
    // The 190 sums up the year: without dates it takes the whole of it.
    p.DFecha = Fecha{anio, 1, 1};
    p.HFecha = Fecha{anio, 12, 31};
    // An explicit --desde or --hasta replaces only its own end. With only --hasta, for example,
    // the range still starts on the year's first day.
    if (auto f = opciones::FechaOpcion(m.Opcion(pet, "desde"), "--desde")) p.DFecha = *f;
    if (auto f = opciones::FechaOpcion(m.Opcion(pet, "hasta"), "--hasta")) p.HFecha = *f;
    opciones::OrdenFechas(p.DFecha, p.HFecha);
    // The warning fires when either end was left to its default, and tells the user the range
    // actually used.
    if (m.Opcion(pet, "desde").empty() || m.Opcion(pet, "hasta").empty())
        informe.Aviso("Fechas del modelo 190: del " + FormatoFecha(p.DFecha) + " al " +
                      FormatoFecha(p.HFecha) +
                      " (las que no se indican son las del ejercicio entero).");
    opciones::PonRangos(p, m, pet);
    p.Persona = m.Opcion(pet, "persona");
    p.Telefono = m.Opcion(pet, "telefono");
    p.DirExportacion = pet.salida;
    p.Diseno = m.Opcion(pet, "diseno");
    p.NumeroDeclaracion = m.Opcion(pet, "numero");
    p.Tipo = m.Opcion(pet, "tipo");
    p.NumeroAnterior = m.Opcion(pet, "numero-anterior");
    return p;
}

ResultadoExportacion Escribe190(ContextoEmpresa& ctx, const ParametrosModelo& parametros,
                                Informe& informe) {
    const auto& p = std::get<Parametros190>(parametros);
    auto ruta = Exporta190(ctx, p, informe);
    // The 190 has no period item, so it passes item code 0 where the 111 passes its period's code.
    const std::string diseno = EligeDiseno(p.Diseno, "190", p.EjercicioValor, 0);
    return EscritoEnFechas(std::move(ruta), diseno, p.DFecha, p.HFecha);
}

}  // namespace

// Its end message has no full stop, like those of 115 and 180.
Modelo Modelo111() {
    return {"111",
            "Retenciones sobre rendimientos del trabajo y actividades profesionales (trimestral "
            "o mensual)",
            DisenosDe("111", nullptr),
            {"periodo", "desde", "hasta", "centros", "diarios", "pago", "banco", "iban", "diseno",
             "casilla", "resultado-anterior", "numero-anterior"},
            {},
            "Proceso de exportación finalizado",
            true,
            &Lee111,
            &Escribe111};
}

// The 190 takes no --periodo option, so its range comes only from --desde, --hasta and the
// whole-year defaults.
Modelo Modelo190() {
    return {"190",
            "Resumen anual de retenciones sobre actividades profesionales (clave G)",
            DisenosDe("190", nullptr),
            {"desde", "hasta", "centros", "diarios", "persona", "telefono", "diseno", "numero",
             "tipo", "numero-anterior"},
            {},
            "Proceso de exportación finalizado",
            false,
            &Lee190,
            &Escribe190};
}

}  // namespace modelos
