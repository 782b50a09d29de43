/*
 * Turns the program's start arguments into a ParametrosArranque: the first argument gives the
 * export directory through ParteDirectorio, and the code and year are converted with TextoAEntero.
 */
#include "empresa/parametros.h"

#include "support/numeros.h"

namespace modelos {

std::string ParteDirectorio(const std::string& ruta) {
    // Both kinds of separator and the drive colon count: "C:\datos\e.txt" gives "C:\datos\", and
    // "C:e.txt" gives "C:".
    auto pos = ruta.find_last_of("\\:/");
    return pos == std::string::npos ? std::string() : ruta.substr(0, pos + 1);
}

ParametrosArranque LeeParametrosArranque(const std::vector<std::string>& argumentos,
                                         const std::string& dirPrograma) {
    ParametrosArranque p;
    p.DirPrograma = dirPrograma;
    // Trailing "/" or "\" are dropped, but a one-character value such as "/" is kept whole.
    while (p.DirPrograma.size() > 1 &&
           (p.DirPrograma.back() == '/' || p.DirPrograma.back() == '\\'))
        p.DirPrograma.pop_back();
    if (argumentos.size() != 3) return p;
    p.ParamRuta = argumentos[0];
    p.ParamDirExportacion = ParteDirectorio(argumentos[0]);
    // A failed conversion leaves that value and every later one at 0.
    auto codigo = TextoAEntero(argumentos[1]);
    // A value outside the int range is handled like one that failed to convert.
    if (!codigo || *codigo < INT32_MIN || *codigo > INT32_MAX) return p;
    auto ejercicio = TextoAEntero(argumentos[2]);
    if (!ejercicio || *ejercicio < INT32_MIN || *ejercicio > INT32_MAX) {
        p.ParamCodigo = static_cast<int>(*codigo);
        return p;
    }
    p.ParamCodigo = static_cast<int>(*codigo);
    p.ParamEjercicio = static_cast<int>(*ejercicio);
    return p;
}

}  // namespace modelos
