/*
 * Registers the 303 VAT return. Lee reads the settlement period, the compensation amounts, the
 * bank and the page 01 marks into Parametros303. Escribe exports that struct and reports the file
 * under the same period. CompruebaAntes validates --declaracion up front, so a bad kind of
 * declaration fails before Lee runs.
 */
#include "models/303/casillas303.h"
#include "models/303/fichero303.h"
#include "models/registro/modelos.h"
#include "models/registro/opciones.h"
#include "models/vigentes/eleccion_diseno.h"

namespace modelos {
namespace {

// The marks of page 01, "CAMPO=VALOR" each.
std::vector<std::pair<std::string, std::string>> Marcas(const std::vector<std::string>& textos) {
    std::vector<std::pair<std::string, std::string>> marcas;
    for (const std::string& m : textos) {
        // Splits at the first '=', so "A=B=C" gives field A with value "B=C", and "=X" gives an
        // empty field name. A text with no '=' rejects the whole list.
        const auto igual = m.find('=');
        if (igual == std::string::npos)
            throw ErrorParametro("--marca debe tener la forma CAMPO=VALOR.");
        marcas.emplace_back(m.substr(0, igual), m.substr(igual + 1));
    }
    return marcas;
}

ParametrosModelo Lee(const Modelo& m, ContextoEmpresa& ctx, const PeticionExportacion& pet,
                     Informe& informe) {
    Parametros303 p;
    // PeriodoLiquidadoDe resolves --periodo to a code and a name, and both are carried through to
    // Escribe for the result.
    const auto periodo = opciones::PeriodoLiquidadoDe(ctx, m.Opcion(pet, "periodo"), informe);
    p.CodigoPeriodo = periodo.codigo;
    p.NombrePeriodo = periodo.nombre;
    p.Ejercicio = pet.ejercicio;
    p.NombreEmpresa = ctx.Fila.Nombre;
    // Any non-empty value switches the flag on; the text of the value is not inspected.
    p.IvaNoDeducible = !m.Opcion(pet, "iva-no-deducible").empty();
    p.Banco = opciones::CodigoBanco(ctx, m.Opcion(pet, "banco"));
    p.DirExportacion = pet.salida;
    p.Diseno = m.Opcion(pet, "diseno");
    p.Pendiente = opciones::Importe(m.Opcion(pet, "compensar-pendiente"), "--compensar-pendiente");
    p.Aplicada = opciones::Importe(m.Opcion(pet, "compensar-aplicada"), "--compensar-aplicada");
    p.Declaracion = m.Opcion(pet, "declaracion");
    p.Iban = m.Opcion(pet, "iban");
    p.DirPrograma = pet.programa;
    p.Marcas = Marcas(m.Lista(pet, "marca"));
    return p;
}

ResultadoExportacion Escribe(ContextoEmpresa& ctx, const ParametrosModelo& parametros,
                             Informe& informe) {
    const auto& p = std::get<Parametros303>(parametros);
    auto ruta = Exporta303(ctx, p, informe);
    // The year passed is computed by EjercicioDe303(p) rather than taken from a stored field, and
    // it goes with the period code.
    const std::string diseno = EligeDiseno(p.Diseno, "303", EjercicioDe303(p), p.CodigoPeriodo);
    return EscritoEnPeriodo(std::move(ruta), diseno, p.CodigoPeriodo, p.NombrePeriodo);
}

// The kind of declaration is a mistake in the call, found before anything is read.
void CompruebaAntes(const Modelo& m, const PeticionExportacion& pet) {
    try {
        // The parsed value is discarded. The call is made only for its error, which is rethrown as
        // ErrorParametro prefixed with the option name.
        LeeDeclaracion303(m.Opcion(pet, "declaracion"));
    } catch (const Error& e) {
        throw ErrorParametro(std::string("--declaracion: ") + e.what());
    }
}

}  // namespace

Modelo Modelo303() {
    return {"303",
            "Autoliquidación del IVA",
            DisenosDe("303", &Formato303),
            {"periodo", "iva-no-deducible", "banco", "diseno"},
            {"compensar-pendiente", "compensar-aplicada", "declaracion", "iban", "marca"},
            "Proceso de exportación finalizado.",
            true,
            &Lee,
            &Escribe,
            &CompruebaAntes};
}

}  // namespace modelos
