/*
 * Registers the 390 annual VAT summary. Lee gathers the option texts, the --casilla boxes and the
 * --marca marks into Parametros390. Escribe exports that struct and reports the whole year that
 * EjercicioDe390 gives. CompruebaAntes parses the boxes and marks early, only so that their
 * mistakes fail the call before any reading; Lee then parses them again.
 */
#include "models/390/disenos390.h"
#include "models/390/exporta390.h"
#include "models/registro/modelos.h"
#include "models/registro/opciones.h"

namespace modelos {
namespace {

// "CAMPO=VALOR" each.
std::vector<std::pair<std::string, std::string>> Marcas(const std::vector<std::string>& textos) {
    // Parses the same way as the 303 marks: each text is split at the first '=', and any text
    // without one rejects the list.
    std::vector<std::pair<std::string, std::string>> marcas;
    for (const std::string& m : textos) {
        const auto igual = m.find('=');
        if (igual == std::string::npos)
            throw ErrorParametro("--marca debe tener la forma CAMPO=VALOR.");
        marcas.emplace_back(m.substr(0, igual), m.substr(igual + 1));
    }
    return marcas;
}

std::map<std::string, double> Casillas(const std::vector<std::string>& textos) {
    std::map<std::string, double> casillas;
    for (const std::string& t : textos) {
        try {
            // Because of insert_or_assign, a box repeated in --casilla keeps the later value.
            casillas.insert_or_assign(LeeCasilla390(t).first, LeeCasilla390(t).second);
        } catch (const Error& e) {
            throw ErrorParametro(std::string("--casilla: ") + e.what());
        }
    }
    return casillas;
}

ParametrosModelo Lee(const Modelo& m, ContextoEmpresa& ctx, const PeticionExportacion& pet,
                     Informe&) {
    Parametros390 p;
    p.Ejercicio = pet.ejercicio;
    p.NombreEmpresa = ctx.Fila.Nombre;
    p.IvaNoDeducible = !m.Opcion(pet, "iva-no-deducible").empty();
    p.DirExportacion = pet.salida;
    p.Diseno = m.Opcion(pet, "diseno");
    p.DirPrograma = pet.programa;
    p.Casillas = Casillas(m.Lista(pet, "casilla"));
    p.Marcas = Marcas(m.Lista(pet, "marca"));
    return p;
}

ResultadoExportacion Escribe(ContextoEmpresa& ctx, const ParametrosModelo& parametros,
                             Informe& informe) {
    const auto& p = std::get<Parametros390>(parametros);
    auto ruta = Exporta390(ctx, p, informe);
    const int anio = EjercicioDe390(p);
    // The range is always the full calendar year of EjercicioDe390(p), whatever the options, and
    // the design comes from Diseno390.
    return EscritoEnFechas(std::move(ruta), Diseno390(p), Fecha{anio, 1, 1}, Fecha{anio, 12, 31});
}

// The boxes and marks are mistakes in the call, found before anything is read.
void CompruebaAntes(const Modelo& m, const PeticionExportacion& pet) {
    // The return values are dropped; only the exceptions matter here.
    Casillas(m.Lista(pet, "casilla"));
    Marcas(m.Lista(pet, "marca"));
}

}  // namespace

Modelo Modelo390() {
    return {"390",
            "Declaración-resumen anual del IVA",
            DisenosDe("390", nullptr),
            {"iva-no-deducible", "diseno", "casilla", "marca"},
            {},
            "Proceso de exportación finalizado.",
            false,
            &Lee,
            &Escribe,
            &CompruebaAntes};
}

}  // namespace modelos
