#pragma once
#include "empresa/empresa.h"
#include "models/registro/registro_modelos.h"
#include "revision/hallazgos.h"
#include "support/informe.h"

namespace modelos {

// The review of a return asked for as text, with the options read as its
// export reads them (the same defaults said, the same mistakes refused).
Hallazgos Revisa(const Modelo& modelo, ContextoEmpresa& ctx, const PeticionExportacion& p,
                 Informe& informe);

}  // namespace modelos
