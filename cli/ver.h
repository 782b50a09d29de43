#pragma once
#include <ostream>
#include <string>

// "modelos-cli ver": a return file read back field by field, or its summary.
namespace modelos {

struct OpcionesVer {
    std::string fichero;
    bool resumen = false;           // the totals only
    std::string formato = "texto";  // "texto" or "json"
};

// Recognises the return and design of the file from its content and prints
// it to `salida`. modelos::Error when the file cannot be read or no known
// layout reads it (the message names the first record and position at fault).
void Ver(const OpcionesVer& opciones, std::ostream& salida);

}  // namespace modelos
