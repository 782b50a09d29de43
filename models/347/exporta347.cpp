#include "models/347/exporta347.h"

#include "support/error.h"

namespace modelos {

std::filesystem::path Exporta347(ContextoEmpresa&, const Parametros347&, Informe&) {
    throw Error("El modelo 347 aún no está disponible.");
}

}  // namespace modelos
