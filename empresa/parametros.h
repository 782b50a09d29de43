#pragma once
#include <string>
#include <vector>

namespace modelos {

// The three values with which the accounting application starts the program,
// and the program's own directory.
struct ParametrosArranque {
    std::string ParamRuta;            // first argument as passed
    std::string ParamDirExportacion;  // its directory part, up to its last "\" or ":"
    int ParamCodigo = 0;              // company code
    int ParamEjercicio = 0;           // fiscal year
    std::string DirPrograma;          // directory of the program file, no trailing separator
};

// Reads the arguments (without the program name). With any number other than
// three nothing is read. A code or year that is not a whole number leaves it,
// and every later value, at 0.
ParametrosArranque LeeParametrosArranque(const std::vector<std::string>& argumentos,
                                         const std::string& dirPrograma);

// Everything up to and including the last "\" or ":" (or "/", the separator of
// this platform); empty when there is none.
std::string ParteDirectorio(const std::string& ruta);

}  // namespace modelos
