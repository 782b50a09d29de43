/*
 * Registers the 340 register-books return. Lee checks the declaration numbers and type before
 * touching the period, then fills Parametros340. Escribe exports that struct and reports the file
 * under the period, with no design. A complementary or substitute declaration must name the
 * previous one.
 */
#include "models/340/disenos340.h"
#include "models/registro/modelos.h"
#include "models/registro/opciones.h"

namespace modelos {
namespace {

TipoDeclaracion340 Tipo(const std::string& t) {
    if (t == "nueva") return TipoDeclaracion340::Nueva;
    if (t == "complementaria") return TipoDeclaracion340::Complementaria;
    if (t == "sustitutiva") return TipoDeclaracion340::Sustitutiva;
    throw ErrorParametro("--tipo debe ser nueva, complementaria o sustitutiva.");
}

ParametrosModelo Lee(const Modelo& m, ContextoEmpresa& ctx, const PeticionExportacion& pet,
                     Informe& informe) {
    const std::string numero = m.Opcion(pet, "numero");
    const std::string anterior = m.Opcion(pet, "numero-anterior");
    // Both numbers go through NumeroDeclaracion before the type is parsed, so a malformed number
    // is reported first.
    opciones::NumeroDeclaracion(numero, "--numero");
    opciones::NumeroDeclaracion(anterior, "--numero-anterior");
    const std::string texto = m.Opcion(pet, "tipo");
    const TipoDeclaracion340 tipo = Tipo(texto);
    // Only "nueva" may go without --numero-anterior; "complementaria" and "sustitutiva" throw
    // here.
    if (tipo != TipoDeclaracion340::Nueva && anterior.empty())
        throw ErrorParametro("--tipo " + texto +
                             " necesita --numero-anterior, el número de la declaración anterior.");
    Parametros340 p;
    const auto periodo = opciones::PeriodoLiquidadoDe(ctx, m.Opcion(pet, "periodo"), informe);
    p.CodigoPeriodo = periodo.codigo;
    p.NombrePeriodo = periodo.nombre;
    opciones::PonRangos(p, m, pet);
    p.Ejercicio = pet.ejercicio;
    p.NombreEmpresa = ctx.Fila.Nombre;
    p.Persona = m.Opcion(pet, "persona");
    p.Telefono = m.Opcion(pet, "telefono");
    // Without --numero, a number is derived from the company's year and the period code, but only
    // when that code is non-zero. Otherwise the empty text is kept.
    p.Numero = numero.empty() && periodo.codigo
                   ? NumeroDeclaracion340(ctx.Empresa.EjercicioPeriodos, periodo.codigo)
                   : numero;
    p.Tipo = tipo;
    p.NumeroAnterior = anterior;
    p.DirExportacion = pet.salida;
    p.DirPrograma = pet.programa;
    return p;
}

ResultadoExportacion Escribe(ContextoEmpresa& ctx, const ParametrosModelo& parametros,
                             Informe& informe) {
    const auto& p = std::get<Parametros340>(parametros);
    // The empty braces give no design, unlike the returns that call EligeDiseno.
    return EscritoEnPeriodo(Exporta340(ctx, p, informe), {}, p.CodigoPeriodo, p.NombrePeriodo);
}

}  // namespace

Modelo Modelo340() {
    return {"340",
            "Libros registro del IVA",
            DisenosDe("340", &Formato340),
            {"periodo", "centros", "diarios", "persona", "telefono", "numero", "tipo",
             "numero-anterior", "diseno"},
            {},
            "Proceso de exportación finalizado.",
            true,
            &Lee,
            &Escribe};
}

}  // namespace modelos
