#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "support/registro.h"

// The two records of the model 347 file (500 positions each), as data.
namespace modelos {

// Type 1: the declarant.
const Diseno& DisenoDeclarante347();
// Type 2: one third party and register key.
const Diseno& DisenoDeclarado347();

// Fields whose content never changes, with that content (Windows-1252 bytes of
// exactly the field's length). Fields not listed here or filled by the writer
// stay blank.
using Constantes = std::vector<std::pair<std::string_view, std::string_view>>;
const Constantes& ConstantesDeclarante347();
const Constantes& ConstantesDeclarado347();

// Puts the constant fields into a record being built.
void PonConstantes(Registro& r, const Constantes& constantes);

}  // namespace modelos
