#include "models/340/exporta340.h"

#include "db/conexion.h"
#include "empresa/periodos.h"
#include "models/340/carga340.h"
#include "models/340/fichero340.h"
#include "support/error.h"

namespace modelos {
namespace {

// The page's values, with what the caller left empty taken from the company.
Parametros340 Completa(const Parametros340& p, const ContextoEmpresa& ctx) {
    Parametros340 r = p;
    if (r.Ejercicio.empty() && ctx.Fila.Ejercicio != 0)
        r.Ejercicio = std::to_string(ctx.Fila.Ejercicio);
    if (r.NombreEmpresa.empty()) r.NombreEmpresa = ctx.Fila.Nombre;
    if (r.NombrePeriodo.empty()) r.NombrePeriodo = NombrePeriodo(r.CodigoPeriodo);
    return r;
}

}  // namespace

Parametros340 Recoge340(ContextoEmpresa& ctx, const Parametros340& pagina, Informe& informe) {
    // Nothing is touched without a period: the scratch table keeps its rows and
    // no file is written.
    if (pagina.CodigoPeriodo == 0) throw Error(kSinPeriodo340);
    if (!ctx.BaseEmpresa) throw Error("No se ha seleccionado ninguna empresa.");
    const Parametros340 p = Completa(pagina, ctx);
    AnioEjercicio340(p.Ejercicio);  // a year that is not a number stops the run before any work
    db::Conexion& empresa = *ctx.BaseEmpresa;

    informe.Inicia(1 + empresa.CuentaFilas("FacturasEmitidas") +
                   empresa.CuentaFilas("FacturasRecibidas"));
    const PlanContable340 plan = CargaPlanContable340(empresa);
    {
        // The whole scratch table is rebuilt in one transaction: a run that
        // fails while reading the registers leaves the previous table as it was.
        db::Transaccion transaccion(empresa);
        CreaAuxiliar340(empresa, informe);
        Ids340 ids;
        Carga340 carga{empresa, p, p.Ejercicio, ctx.Empresa.Nif, plan, ids, informe};
        CargaAuxiliar340(carga, "FacturasEmitidas", "E");
        CargaAuxiliar340(carga, "FacturasRecibidas", "R");
        transaccion.Confirma();
    }
    return p;
}

std::filesystem::path Exporta340(ContextoEmpresa& ctx, const Parametros340& pagina,
                                 Informe& informe) {
    const Parametros340 p = Recoge340(ctx, pagina, informe);
    db::Conexion& empresa = *ctx.BaseEmpresa;
    auto ruta = EscribeFichero340(empresa, p, ctx.Empresa, informe);
    informe.Avanza(1);
    return ruta;
}

}  // namespace modelos
