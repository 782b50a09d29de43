/*
 * Both exports stop at once: each throws an Error saying the model is not yet available, and
 * nothing is written.
 */
#include "models/115_180/exporta115_180.h"

#include "support/error.h"

namespace modelos {

std::filesystem::path Exporta115(ContextoEmpresa&, const Parametros115&, Informe&) {
    throw Error("El modelo 115 aún no está disponible.");
}

std::filesystem::path Exporta180(ContextoEmpresa&, const Parametros180&, Informe&) {
    throw Error("El modelo 180 aún no está disponible.");
}

}  // namespace modelos
