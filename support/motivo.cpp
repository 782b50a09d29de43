/*
 * Turns an operating-system error code into a short Spanish reason for messages. Common errno
 * values are mapped directly; any other code falls back to its number and the system's text.
 */
#include "support/motivo.h"

#include <cerrno>
#include <cstring>

namespace modelos {

std::string MotivoSistema(int codigo) {
    // Codes that mean the same thing to a user share one wording: EACCES and EPERM both give the
    // permission text, and EEXIST and ENOTEMPTY both give "ya existe".
    switch (codigo) {
        case ENOENT:
            return "no existe";
        case ENOTDIR:
            return "una parte de la ruta no es un directorio";
        case EACCES:
        case EPERM:
            return "no hay permiso";
        case EROFS:
            return "el disco es de solo lectura";
        case ENOSPC:
            return "no queda espacio en el disco";
        case EDQUOT:
            return "se ha superado la cuota de disco";
        case EISDIR:
            return "es un directorio";
        case ELOOP:
            return "los enlaces simbólicos forman un bucle";
        case ENAMETOOLONG:
            return "el nombre es demasiado largo";
        case EIO:
            return "error de lectura o escritura en el disco";
        case EBUSY:
        case ETXTBSY:
            return "está en uso";
        case ENOTEMPTY:
        case EEXIST:
            return "ya existe";
        case EMFILE:
        case ENFILE:
            return "hay demasiados ficheros abiertos";
        case ENXIO:
        case ENODEV:
            return "el dispositivo no está disponible";
        default:
            return "error del sistema " + std::to_string(codigo) + " (" + std::strerror(codigo) +
                   ")";
    }
}

std::string MotivoSistema(const std::error_code& codigo) {
    // Only the system and generic categories are read as errno values; a code of any other
    // category gives that category's own message instead.
    if (codigo.category() == std::system_category() || codigo.category() == std::generic_category())
        return MotivoSistema(codigo.value());
    return codigo.message();
}

}  // namespace modelos
