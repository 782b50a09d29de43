/*
 * Registers returns 115 and 180 in the same shape as the other withholding returns. Lee115 and
 * Lee180 turn the request's options into Parametros115 or Parametros180 inside ParametrosModelo.
 * Escribe115 and Escribe180 take that struct back with std::get, export it, pick a design and
 * report the file with its date range. A writer must get the struct its own reader built, or
 * std::get throws std::bad_variant_access. Option mistakes are raised as ErrorParametro while
 * reading, before any export.
 */
#include "models/115_180/comun115_180.h"
#include "models/115_180/disenos115_180.h"
#include "models/registro/modelos.h"
#include "models/registro/opciones.h"
#include "models/vigentes/eleccion_diseno.h"

namespace modelos {
namespace {

// Accepts the same four words as --pago of the 111. Any other text throws ErrorParametro.
FormaPago Pago(const std::string& t) {
    if (t == "efectivo") return FormaPago::Efectivo;
    if (t == "adeudo") return FormaPago::AdeudoEnCuenta;
    if (t == "cct") return FormaPago::CuentaCorrienteTributaria;
    if (t == "domiciliacion") return FormaPago::DomiciliacionBancaria;
    throw ErrorParametro("--pago debe ser efectivo, adeudo, cct o domiciliacion.");
}

ParametrosModelo Lee115(const Modelo& m, ContextoEmpresa& ctx, const PeticionExportacion& pet,
                        Informe&) {
    // The quarterly or monthly 115 cannot run without a period, and this is checked before
    // anything else is read.
    if (m.Opcion(pet, "periodo").empty()) throw ErrorParametro("El modelo 115 necesita --periodo.");
    Parametros115 p;
    p.Codigo = pet.empresa;
    p.EjercicioValor = ctx.Empresa.EjercicioPeriodos;
    p.Ejercicio = pet.ejercicio;
    opciones::PonPeriodoFijo(p, m, pet, ctx.Empresa.EjercicioPeriodos, &p.ItemPeriodo);
    opciones::PonRangos(p, m, pet);
    p.Persona = m.Opcion(pet, "persona");
    p.Telefono = m.Opcion(pet, "telefono");
    p.Administracion = m.Opcion(pet, "administracion");
    p.Pago = Pago(m.Opcion(pet, "pago"));
    p.Banco = opciones::CodigoBanco(ctx, m.Opcion(pet, "banco"));
    // Today's date is the default. When FechaOpcion yields a date from --fecha, that date replaces
    // it.
    p.FechaHoy = Hoy();
    if (auto f = opciones::FechaOpcion(m.Opcion(pet, "fecha"), "--fecha")) p.FechaHoy = *f;
    p.DirExportacion = pet.salida;
    p.Diseno = m.Opcion(pet, "diseno");
    p.Anteriores = opciones::Importe(m.Opcion(pet, "resultado-anterior"), "--resultado-anterior");
    p.Iban = m.Opcion(pet, "iban");
    p.DirPrograma = pet.programa;
    return p;
}

ParametrosModelo Lee180(const Modelo& m, ContextoEmpresa& ctx, const PeticionExportacion& pet,
                        Informe& informe) {
    Parametros180 p;
    const int anio = ctx.Empresa.EjercicioPeriodos;
    p.Codigo = pet.empresa;
    p.EjercicioValor = anio;
    p.Ejercicio = pet.ejercicio;
    // The 180 sums up the year: without a period or dates it takes the whole of it.
    p.DFecha = Fecha{anio, 1, 1};
    p.HFecha = Fecha{anio, 12, 31};
    // PonPeriodoFijo runs after the whole-year defaults are set, so whatever it writes into the
    // dates wins over them. The 180 keeps no period item, so it passes nullptr.
    opciones::PonPeriodoFijo(p, m, pet, anio, nullptr);
    // The warning is given only when no period was asked for and at least one end of the range was
    // left out. It names the range then held in p.
    if (m.Opcion(pet, "periodo").empty() &&
        (m.Opcion(pet, "desde").empty() || m.Opcion(pet, "hasta").empty()))
        informe.Aviso("Fechas del modelo 180: del " + FormatoFecha(p.DFecha) + " al " +
                      FormatoFecha(p.HFecha) +
                      " (sin --periodo, las que no se indican son las del ejercicio entero).");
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

ResultadoExportacion Escribe115(ContextoEmpresa& ctx, const ParametrosModelo& parametros,
                                Informe& informe) {
    const auto& p = std::get<Parametros115>(parametros);
    auto ruta = Exporta115(ctx, p, informe);
    // The 115 design is chosen by year and by period item code, whereas the 180 below passes 0.
    const std::string diseno =
        EligeDiseno(p.Diseno, "115", p.EjercicioValor, CodigoDeItem(p.ItemPeriodo));
    return EscritoEnFechas(std::move(ruta), diseno, p.DFecha, p.HFecha);
}

ResultadoExportacion Escribe180(ContextoEmpresa& ctx, const ParametrosModelo& parametros,
                                Informe& informe) {
    const auto& p = std::get<Parametros180>(parametros);
    auto ruta = Exporta180(ctx, p, informe);
    const std::string diseno = EligeDiseno(p.Diseno, "180", p.EjercicioValor, 0);
    return EscritoEnFechas(std::move(ruta), diseno, p.DFecha, p.HFecha);
}

}  // namespace

// Their end message has no full stop, as their pages have always shown it.
Modelo Modelo115() {
    // The options Lee115 reads are split between the two lists, with resultado-anterior and iban
    // in the second.
    return {"115",
            "Retenciones sobre arrendamientos de inmuebles urbanos (trimestral o mensual)",
            DisenosDe("115", &Formato115),
            {"periodo", "desde", "hasta", "centros", "diarios", "persona", "telefono",
             "administracion", "pago", "banco", "fecha", "diseno"},
            {"resultado-anterior", "iban"},
            "Proceso de exportación finalizado",
            true,
            &Lee115,
            &Escribe115};
}

Modelo Modelo180() {
    // Unlike the 190, the 180 accepts --periodo. Its numero, tipo and numero-anterior options sit
    // in the second list.
    return {"180",
            "Resumen anual de retenciones sobre arrendamientos de inmuebles urbanos",
            DisenosDe("180", &Formato180),
            {"periodo", "desde", "hasta", "centros", "diarios", "persona", "telefono", "diseno"},
            {"numero", "tipo", "numero-anterior"},
            "Proceso de exportación finalizado",
            false,
            &Lee180,
            &Escribe180};
}

}  // namespace modelos
