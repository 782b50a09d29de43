#include "models/303/exporta303.h"

#include "support/error.h"

namespace modelos {

std::filesystem::path Exporta303(ContextoEmpresa&, const Parametros303&, Informe&) {
    throw Error("El modelo 303 aún no está disponible.");
}

}  // namespace modelos
