#pragma once
#include "models/registro/registro_modelos.h"

// The entry of each return in the registry (models/registro/modelo*.cpp).
namespace modelos {

Modelo Modelo347();
Modelo Modelo340();
Modelo Modelo115();
Modelo Modelo180();
Modelo Modelo303();

// The classic design and then the designs in force of a return.
std::vector<DisenoModelo> DisenosDe(const std::string& id, const FormatoFichero& (*clasico)());

}  // namespace modelos
