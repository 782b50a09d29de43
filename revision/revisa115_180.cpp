/*
 * Reviews the 115 and 180 returns of withholdings on rents before filing. Both returns check the
 * dates and the declarant, and group the rent lines by recipient. The 115 checks only the NIF of
 * recipients for whom NifLimpio gives an empty result, while the 180 checks every recipient's NIF,
 * name and account province. When EligeDiseno chooses a design for the return, the file is built
 * in memory and checked against it, and for the 180 each landlord's properties are checked as
 * well.
 */
#include <map>

#include "models/115_180/comun115_180.h"
#include "models/115_180/declarante.h"
#include "models/115_180/vigente115.h"
#include "models/115_180/vigente180.h"
#include "models/comun/plan_contable.h"
#include "models/vigentes/eleccion_diseno.h"
#include "revision/comprobaciones.h"
#include "revision/perceptores.h"
#include "revision/prevalidacion.h"
#include "revision/revisa.h"
#include "revision/seguimiento.h"
#include "support/error.h"
#include "support/nif.h"
#include "support/texto.h"

namespace modelos {

Hallazgos Revisa115(ContextoEmpresa& ctx, const Parametros115& p, Informe& informe) {
    Hallazgos h;
    RevisaFechas(p.DFecha, p.HFecha, "periodo", h);
    RevisaDeclarante(ctx, p.Codigo, p.EjercicioValor, p.Ejercicio, h);
    // Direct debit and charge to account both need Banco; only Banco is looked at, and it is
    // trimmed, so spaces alone count as missing.
    const bool conCuenta =
        p.Pago == FormaPago::DomiciliacionBancaria || p.Pago == FormaPago::AdeudoEnCuenta;
    if (conCuenta && Recorta(p.Banco).empty())
        h.push_back({Gravedad::Error,
                     "forma de pago",
                     {},
                     "El pago es por domiciliación o adeudo en cuenta y no hay cuenta bancaria."});
    db::Conexion& empresa = BaseEmpresa(ctx);
    const auto perceptores = Perceptores(empresa, FiltroDe(p), informe);
    RevisaSinLineas(static_cast<long long>(perceptores.size()),
                    "de alquiler entre las fechas elegidas", h);
    for (const Perceptor& perceptor : perceptores) {
        // A recipient for whom NifLimpio gives a non-empty result raises nothing in the 115.
        if (!NifLimpio(perceptor.cif).empty()) continue;
        const std::size_t antes = h.size();
        RevisaNif(perceptor.cif, kAnchoNif, {RegistroDe(perceptor), {}}, h);
        ConFacturas(empresa, perceptor, antes, h);
    }
    // The file is built and checked only when EligeDiseno returns a non-empty design for the year
    // and period.
    if (!EligeDiseno(p.Diseno, "115", p.EjercicioValor, CodigoDeItem(p.ItemPeriodo)).empty())
        PrevalidaDiseno([&] { return Contenido115Vigente(ctx, p, informe); }, Formato115Vigente(),
                        h);
    return h;
}

Hallazgos Revisa180(ContextoEmpresa& ctx, const Parametros180& p, Informe& informe) {
    Hallazgos h;
    RevisaFechas(p.DFecha, p.HFecha, "periodo", h);
    RevisaDeclarante(ctx, p.Codigo, p.EjercicioValor, p.Ejercicio, h);
    db::Conexion& empresa = BaseEmpresa(ctx);
    // The chart of accounts is loaded once and searched by each recipient's account as stored
    // (cuentaPlan).
    const PlanContable plan = PlanContable::Carga(empresa, {});
    const auto perceptores = Perceptores(empresa, FiltroDe(p), informe);
    RevisaSinLineas(static_cast<long long>(perceptores.size()),
                    "de alquiler entre las fechas elegidas", h);
    for (const Perceptor& perceptor : perceptores) {
        const std::size_t antes = h.size();
        const Sujeto s{RegistroDe(perceptor), {}};
        RevisaNif(perceptor.cif, kAnchoNif, s, h);
        RevisaNombre(perceptor.nombre, kAnchoNombre, s, h);
        const CuentaPlan* cuenta = plan.Busca(perceptor.cuentaPlan);
        // An account missing from the chart counts as province 0 and gives the same error as an
        // account without a province.
        const long long provincia = cuenta ? cuenta->Provincia : 0;
        if (provincia <= 0)
            h.push_back({Gravedad::Error,
                         s.registro,
                         {},
                         "La cuenta " + perceptor.cuenta +
                             " no tiene provincia en el plan contable: se escribiría 00."});
        ConFacturas(empresa, perceptor, antes, h);
    }
    if (!EligeDiseno(p.Diseno, "180", p.EjercicioValor, 0).empty()) {
        // The design in force declares each landlord's leased properties.
        for (const std::string& falta : FaltasInmuebles180(Arrendadores180(ctx, p, informe)))
            h.push_back({Gravedad::Error, "inmuebles del modelo 180", {}, falta});
        // The file is built and checked even when properties are missing.
        PrevalidaDiseno(
            [&] {
                std::string fichero;
                for (const std::string& r : Registros180Vigente(ctx, p, informe))
                    fichero += r + "\r\n";
                return fichero;
            },
            Formato180Vigente(), h);
    }
    return h;
}

}  // namespace modelos
