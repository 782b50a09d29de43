#include "models/vigentes/eleccion_diseno.h"

#include "empresa/periodos.h"
#include "support/error.h"

namespace modelos {
namespace {

// The last month of a period: the one that decides which design applies.
int UltimoMes(int codigo) {
    if (codigo >= 1 && codigo <= 4) return codigo * 3;
    if (codigo >= 11 && codigo <= 22) return codigo - 10;
    return 12;
}

bool Cubre(const DisenoAeat& d, int anio, int mes) {
    const long long clave = anio * 100LL + mes;
    return clave >= d.desdeAnio * 100LL + d.desdeMes && clave <= d.hastaAnio * 100LL + d.hastaMes;
}

}  // namespace

// The periods come from the agency's notes: DR303e24 from 09 and 3T of 2024,
// DR303e26 for 2026; DR115e15 from 2015; the 347 records of the 2014 order,
// with the BDNS field from the fiscal year 2025; the 500-character 180 of the
// 2014 order from the fiscal year 2014; DR111e16 (version 18) from 2019; the
// 500-character 190 of the 2025 design from the fiscal year 2025.
const std::vector<DisenoAeat>& DisenosAeat() {
    static const std::vector<DisenoAeat> disenos = {
        {"DR303e24", "303", 2024, 9, 2025, 12}, {"DR303e26", "303", 2026, 1, 2026, 12},
        {"DR115e15", "115", 2015, 1, 9999, 12}, {"DR347e14", "347", 2014, 1, 2024, 12},
        {"DR347e25", "347", 2025, 1, 9999, 12}, {"DR180e14", "180", 2014, 1, 9999, 12},
        {"DR390e25", "390", 2025, 1, 2025, 12}, {"DR111e16", "111", 2019, 1, 9999, 12},
        {"DR190e25", "190", 2025, 1, 9999, 12},
    };
    return disenos;
}

bool TieneDisenoClasico(std::string_view modelo) {
    return modelo != "111" && modelo != "190" && modelo != "390";
}

std::vector<std::string> EleccionesDiseno(std::string_view modelo) {
    std::vector<std::string> nombres;
    if (TieneDisenoClasico(modelo)) nombres.emplace_back(kClasico);
    nombres.emplace_back(kVigente);
    for (const DisenoAeat& d : DisenosAeat())
        if (d.modelo == modelo) nombres.emplace_back(d.nombre);
    return nombres;
}

std::string DescribePeriodo(int anio, int codigo) {
    if (codigo == 0) return "el ejercicio " + std::to_string(anio);
    return NombrePeriodo(codigo) + " de " + std::to_string(anio);
}

std::string MensajeSinClasico(std::string_view modelo) {
    std::string lista;
    for (const std::string& n : EleccionesDiseno(modelo)) lista += (lista.empty() ? "" : ", ") + n;
    return "El modelo " + std::string(modelo) +
           " no tiene diseño clásico: solo se escribe en los diseños en vigor de la Agencia (" +
           lista + ").";
}

std::string EligeDiseno(std::string_view eleccion, std::string_view modelo, int anio, int codigo) {
    const bool clasico = TieneDisenoClasico(modelo);
    if (eleccion == kClasico) {
        if (!clasico) throw Error(MensajeSinClasico(modelo));
        return {};
    }
    if (eleccion == kVigente) {
        const int mes = UltimoMes(codigo);
        bool posterior = false;  // the period comes after every design of the model
        for (const DisenoAeat& d : DisenosAeat()) {
            if (d.modelo != modelo) continue;
            if (Cubre(d, anio, mes)) return d.nombre;
            posterior = anio * 100LL + mes > d.hastaAnio * 100LL + d.hastaMes;
        }
        if (posterior)
            throw Error("El diseño de registro de la Agencia Tributaria del modelo " +
                        std::string(modelo) + " para " + DescribePeriodo(anio, codigo) +
                        " aún no está en el programa: no se puede escribir el fichero.");
        throw Error("Ningún diseño vigente del modelo " + std::string(modelo) + " cubre " +
                    DescribePeriodo(anio, codigo) +
                    (clasico ? ": elija el diseño clásico o uno de los diseños por su nombre."
                             : ": elija uno de sus diseños por su nombre."));
    }
    for (const DisenoAeat& d : DisenosAeat())
        if (d.modelo == modelo && eleccion == d.nombre) return d.nombre;
    std::string lista;
    for (const std::string& n : EleccionesDiseno(modelo)) lista += (lista.empty() ? "" : ", ") + n;
    throw Error("El diseño \"" + std::string(eleccion) + "\" no es del modelo " +
                std::string(modelo) + "; puede ser " + lista + ".");
}

}  // namespace modelos
