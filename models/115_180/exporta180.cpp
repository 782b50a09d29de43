/*
 * Exports model 180. When EligeDiseno names a design in force, the work goes to Exporta180Vigente.
 * Otherwise the declarant is located, the chart of accounts is loaded for province codes, and the
 * withholding register is read twice with the same filter. SumaRetenciones supplies the declarant
 * totals, then RecorreRetenciones appends one recipient record per selected line to RET<year>.180.
 */
#include "models/115_180/comun115_180.h"
#include "models/115_180/declarante.h"
#include "models/115_180/disenos115_180.h"
#include "models/115_180/exporta115_180.h"
#include "models/115_180/registros115_180.h"
#include "models/115_180/vigente180.h"
#include "models/comun/plan_contable.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/texto.h"

namespace modelos {

namespace {

// The chart of accounts, for the landlords' province codes: accounts exactly
// as stored (no trimming, letter case counts). Without "COD_PROVINCIA" every
// landlord gets 00.
PlanContable CargaProvincias(db::Conexion& empresa) {
    return PlanContable::Carga(empresa, {});
}

// An account that is not in the chart, or not found with its exact stored spelling, gets province
// 0.
long long Provincia(const PlanContable& plan, const std::string& cuenta) {
    const CuentaPlan* c = plan.Busca(cuenta);
    return c ? c->Provincia : 0;
}

std::string Perceptor(const Declarante& d, const LineaRetencion& l, long long provincia) {
    try {
        return Registro180Perceptor(d, l, provincia);
    } catch (const Error& e) {
        // Names the failing line by its date, trimmed account and name, so the user can find it in
        // the register.
        throw Error("No se puede generar el modelo 180: en la línea de alquiler del " +
                    FormatoFecha(l.Dia) + " de la cuenta " + Recorta(l.Cuenta) + " (" + l.Nombre +
                    "): " + e.what());
    }
}

}  // namespace

std::filesystem::path Exporta180(ContextoEmpresa& ctx, const Parametros180& p, Informe& informe) {
    // Model 180 passes 0 as the period to EligeDiseno, so the choice depends on the year and the
    // design text only.
    if (!EligeDiseno(p.Diseno, "180", p.EjercicioValor, 0).empty())
        return Exporta180Vigente(ctx, p, informe);
    const Declarante d = LocalizaDeclarante(BaseMaestro(ctx), p.Codigo, p.EjercicioValor,
                                            TextoCodigo(p.CodigoTexto, p.Codigo), p.Ejercicio);
    db::Conexion& empresa = BaseEmpresa(ctx);
    // The chart is loaded once, before either pass, and then looked up for each line.
    const auto provincias = CargaProvincias(empresa);
    provincias.AvisaSiFalta("COD_PROVINCIA", "la provincia de cada arrendador se escribe 00",
                            informe);
    const FiltroRetenciones filtro = FiltroDe(p);

    // First pass: the totals of the declarant record.
    const TotalesRetenciones t = SumaRetenciones(empresa, filtro, informe);
    std::string declarante;
    try {
        // The declarant record is built before the file is opened, so a value it cannot hold stops
        // the export before the file is touched.
        declarante = Registro180Declarante(d, p, t);
    } catch (const Error& e) {
        throw Error(std::string("No se puede generar el modelo 180: ") + e.what());
    }

    // Second pass: one recipient record per selected line, in the register's order.
    const std::filesystem::path destino = p.DirExportacion / ("RET" + p.Ejercicio + ".180");
    SalidaFormateada fichero(Formato180(), destino);
    fichero.Registro(declarante);
    // The filter is the same as in the first pass, so these records cover the lines that were
    // summed into the declarant totals.
    RecorreRetenciones(empresa, filtro, true, informe, [&](const LineaRetencion& l) {
        fichero.Registro(Perceptor(d, l, Provincia(provincias, l.Cuenta)));
    });
    return fichero.Confirma();
}

}  // namespace modelos
