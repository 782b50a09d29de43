#include "revision/prevalidacion.h"

#include "support/comprobacion.h"
#include "support/error.h"

namespace modelos {

void PrevalidaDiseno(const std::function<std::string()>& contenido, const FormatoFichero& formato,
                     Hallazgos& hallazgos) {
    std::string bytes;
    try {
        bytes = contenido();
    } catch (const Error& e) {
        hallazgos.push_back({Gravedad::Error, formato.nombre, {}, e.what()});
        return;
    }
    for (const Incumplimiento& i : CompruebaFichero(bytes, formato))
        hallazgos.push_back({Gravedad::Error, formato.nombre + ", " + i.registro, {}, i.Mensaje()});
}

}  // namespace modelos
