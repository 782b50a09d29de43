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
        // An error the review has already found is most likely what stops the
        // file: it is not said twice.
        if (!HayErrores(hallazgos))
            hallazgos.push_back({Gravedad::Error, formato.nombre, {}, e.what()});
        return;
    }
    for (const Incumplimiento& i : CompruebaFichero(bytes, formato))
        hallazgos.push_back({Gravedad::Error, formato.nombre + ", " + i.registro, {}, i.Mensaje()});
}

}  // namespace modelos
