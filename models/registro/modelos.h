#pragma once
#include "models/registro/registro_modelos.h"

// The entry of each return in the registry (models/registro/modelo*.cpp).
namespace modelos {

Modelo Modelo347();
Modelo Modelo340();
Modelo Modelo115();
Modelo Modelo180();
Modelo Modelo303();
Modelo Modelo111();
Modelo Modelo390();
Modelo Modelo190();

// The classic design (none: `clasico` is null) and then the designs in force
// of a return.
std::vector<DisenoModelo> DisenosDe(const std::string& id, const FormatoFichero& (*clasico)());

// What an export wrote, in `diseno` (empty: the classic design), from the
// lines of some dates or of a settled period.
ResultadoExportacion EscritoEnFechas(std::filesystem::path ruta, const std::string& diseno,
                                     const Fecha& desde, const Fecha& hasta);
ResultadoExportacion EscritoEnPeriodo(std::filesystem::path ruta, const std::string& diseno,
                                      int codigo, const std::string& nombre);

}  // namespace modelos
