/*
 * Registers the 347 annual return on dealings with third parties. Lee turns the options into
 * Parametros347, with a date range that defaults to one tied to the company's closing date.
 * Escribe exports that struct, picks the design for the year of p.Ejercicio and reports the file
 * with those dates.
 */
#include "models/347/disenos347.h"
#include "models/347/fichero347.h"
#include "models/registro/modelos.h"
#include "models/registro/omision.h"
#include "models/registro/opciones.h"
#include "models/vigentes/eleccion_diseno.h"

namespace modelos {
namespace {

ParametrosModelo Lee(const Modelo& m, ContextoEmpresa& ctx, const PeticionExportacion& pet,
                     Informe&) {
    Parametros347 p;
    // By default the range runs from FechaEjercicioAnterior of the closing date to the closing
    // date itself. Either --desde or --hasta replaces only its own end.
    p.DFecha = FechaEjercicioAnterior(ctx.Fila.Cierre);
    p.HFecha = ctx.Fila.Cierre;
    if (auto f = opciones::FechaOpcion(m.Opcion(pet, "desde"), "--desde")) p.DFecha = *f;
    if (auto f = opciones::FechaOpcion(m.Opcion(pet, "hasta"), "--hasta")) p.HFecha = *f;
    opciones::OrdenFechas(p.DFecha, p.HFecha);
    opciones::PonRangos(p, m, pet);
    // Only marked lines are taken unless --todas carries any non-empty value.
    p.SoloMarcadas = m.Opcion(pet, "todas").empty();
    p.Ejercicio = pet.ejercicio;
    const std::string minimo = m.Opcion(pet, "importe-minimo");
    // Without --importe-minimo, Cantidad keeps the struct's own value.
    if (!minimo.empty()) p.Cantidad = opciones::Importe(minimo, "--importe-minimo");
    p.NombreEmpresa = ctx.Fila.Nombre;
    p.DirExportacion = pet.salida;
    p.Diseno = m.Opcion(pet, "diseno");
    p.Telefono = m.Opcion(pet, "telefono");
    p.Persona = m.Opcion(pet, "persona");
    p.NumeroDeclaracion = m.Opcion(pet, "numero");
    p.Tipo = m.Opcion(pet, "tipo");
    p.NumeroAnterior = m.Opcion(pet, "numero-anterior");
    return p;
}

ResultadoExportacion Escribe(ContextoEmpresa& ctx, const ParametrosModelo& parametros,
                             Informe& informe) {
    const auto& p = std::get<Parametros347>(parametros);
    auto ruta = Exporta347(ctx, p, informe);
    // The design year comes from AnioEjercicio347 of the exercise code, not from the dates.
    const std::string diseno = EligeDiseno(p.Diseno, "347", AnioEjercicio347(p.Ejercicio), 0);
    return EscritoEnFechas(std::move(ruta), diseno, p.DFecha, p.HFecha);
}

}  // namespace

Modelo Modelo347() {
    return {"347",
            "Declaración anual de operaciones con terceras personas",
            DisenosDe("347", &Formato347),
            {"desde", "hasta", "centros", "diarios", "importe-minimo", "todas", "diseno"},
            {"persona", "telefono", "numero", "tipo", "numero-anterior"},
            "Proceso de exportación finalizado.",
            false,
            &Lee,
            &Escribe};
}

}  // namespace modelos
