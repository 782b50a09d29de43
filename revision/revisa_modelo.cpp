/*
 * Sends a review request to the review of its return. Revisa has the model check the request,
 * reads it into its parameter variant, and std::visit picks the Revision overload for that
 * alternative, passing along the shared context and report.
 */
#include "revision/revisa_modelo.h"

#include "revision/revisa.h"

namespace modelos {
namespace {

// One overload per parameter type, each forwarding to its review. std::visit requires every
// alternative of the variant to have a matching overload.
struct Revision {
    ContextoEmpresa& ctx;
    Informe& informe;
    Hallazgos operator()(const Parametros347& p) const { return Revisa347(ctx, p, informe); }
    Hallazgos operator()(const Parametros340& p) const { return Revisa340(ctx, p, informe); }
    Hallazgos operator()(const Parametros115& p) const { return Revisa115(ctx, p, informe); }
    Hallazgos operator()(const Parametros180& p) const { return Revisa180(ctx, p, informe); }
    Hallazgos operator()(const Parametros303& p) const { return Revisa303(ctx, p, informe); }
    Hallazgos operator()(const Parametros111& p) const { return Revisa111(ctx, p, informe); }
    Hallazgos operator()(const Parametros390& p) const { return Revisa390(ctx, p, informe); }
    Hallazgos operator()(const Parametros190& p) const { return Revisa190(ctx, p, informe); }
};

}  // namespace

Hallazgos Revisa(const Modelo& modelo, ContextoEmpresa& ctx, const PeticionExportacion& p,
                 Informe& informe) {
    modelo.CompruebaPeticion(p);
    return std::visit(Revision{ctx, informe}, modelo.lee(modelo, ctx, p, informe));
}

}  // namespace modelos
