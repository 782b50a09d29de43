#pragma once
#include <string>
#include <string_view>
#include <vector>

// Which record design a return is written in: the classic design of the
// program, the design in force for the period declared, or one design by name.
namespace modelos {

inline constexpr const char* kClasico = "clasico";
inline constexpr const char* kVigente = "vigente";

// A design in force of the tax agency and the periods it covers: from
// (year, month) to (year, month), both inclusive.
struct DisenoAeat {
    const char* nombre;
    const char* modelo;  // "303", "115", "347"
    int desdeAnio, desdeMes, hastaAnio, hastaMes;
};

// Every design in force the program writes, oldest first within a model.
const std::vector<DisenoAeat>& DisenosAeat();

// Whether the program writes a return in a classic design of its own as well
// as in the agency's designs in force. The returns added after the agency's
// designs replaced the old ones (111, 190, 390) have only designs in force.
bool TieneDisenoClasico(std::string_view modelo);

// The names a user may choose for a model: "clasico" when it has a classic
// design, "vigente" and the designs of that model.
std::vector<std::string> EleccionesDiseno(std::string_view modelo);

// Why "clasico" is refused to a return without a classic design, with what
// it may choose instead.
std::string MensajeSinClasico(std::string_view modelo);

// The design to write: empty for the classic one (a return without one refuses
// it, modelos::Error); for "vigente" the design
// whose periods cover the last month of the period declared (`codigo`: 1-4
// quarters, 11-22 months, 0 the whole year); a design's own name as it is.
// An unknown name or a period no design covers throws modelos::Error naming it;
// a period after the last design of the model says that the agency's design
// for it is not in the program yet.
std::string EligeDiseno(std::string_view eleccion, std::string_view modelo, int anio, int codigo);

// The period as the messages name it: "Primer Trimestre de 2026", "Marzo de
// 2026", "el ejercicio 2026".
std::string DescribePeriodo(int anio, int codigo);

}  // namespace modelos
