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
// it to `salida`, then, for a design in force, every field that breaks its
// design (field, position, rule). Returns 1 when there is one, 0 otherwise.
// modelos::Error when the file cannot be read or no known layout reads it
// (the message names the first record and position at fault).
int Ver(const OpcionesVer& opciones, std::ostream& salida);

}  // namespace modelos
