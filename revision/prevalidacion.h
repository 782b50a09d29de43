#pragma once
#include <functional>
#include <string>

#include "revision/hallazgos.h"
#include "support/formato_fichero.h"

// The review of a return about to be written in a design in force: the file
// is built in memory, as the export would write it, and checked field by
// field against its design as the tax agency's validation checks it.
namespace modelos {

// Each field the built file breaks is an error naming field, position and
// rule; a file that cannot be built is one error saying why, as the export
// would say it (unless the review has already found an error).
void PrevalidaDiseno(const std::function<std::string()>& contenido, const FormatoFichero& formato,
                     Hallazgos& hallazgos);

}  // namespace modelos
