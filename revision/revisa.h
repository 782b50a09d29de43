#pragma once
#include "empresa/empresa.h"
#include "models/111_190/exporta111_190.h"
#include "models/115_180/exporta115_180.h"
#include "models/303/exporta303.h"
#include "models/340/exporta340.h"
#include "models/347/exporta347.h"
#include "models/390/exporta390.h"
#include "revision/hallazgos.h"
#include "support/informe.h"

// The check before filing: each review gathers exactly as its export does
// (the scratch tables are rebuilt), writes no file, and lists what the tax
// agency would reject and what is worth a look. The gauge runs through
// `informe`. A failure that would stop the export (a missing column, a
// company not found) is thrown as modelos::Error, like the export throws it.
namespace modelos {

Hallazgos Revisa347(ContextoEmpresa& ctx, const Parametros347& p, Informe& informe);
Hallazgos Revisa340(ContextoEmpresa& ctx, const Parametros340& p, Informe& informe);
Hallazgos Revisa303(ContextoEmpresa& ctx, const Parametros303& p, Informe& informe);
Hallazgos Revisa115(ContextoEmpresa& ctx, const Parametros115& p, Informe& informe);
Hallazgos Revisa180(ContextoEmpresa& ctx, const Parametros180& p, Informe& informe);
Hallazgos Revisa111(ContextoEmpresa& ctx, const Parametros111& p, Informe& informe);
// The 390: the checks of each settled period's 303, the lines settled in a
// period other than that of their date, and its totals against the sum of
// the year's 303.
Hallazgos Revisa390(ContextoEmpresa& ctx, const Parametros390& p, Informe& informe);
Hallazgos Revisa190(ContextoEmpresa& ctx, const Parametros190& p, Informe& informe);

}  // namespace modelos
