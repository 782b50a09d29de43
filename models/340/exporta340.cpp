#include "models/340/exporta340.h"

#include "support/error.h"

namespace modelos {

std::filesystem::path Exporta340(ContextoEmpresa&, const Parametros340&, Informe&) {
    throw Error("El modelo 340 aún no está disponible.");
}

}  // namespace modelos
