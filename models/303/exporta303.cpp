#include "models/303/exporta303.h"

#include "empresa/periodos.h"
#include "models/303/carga303.h"
#include "models/303/fichero303.h"
#include "models/303/fichero303e.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"

namespace modelos {

void Recoge303(ContextoEmpresa& ctx, const Parametros303& p, Informe& informe) {
    CompruebaPeriodo303(p.CodigoPeriodo);
    EjercicioDe303(p);
    if (!ctx.BaseEmpresa) throw Error("No se ha seleccionado ninguna empresa.");
    db::Conexion& empresa = *ctx.BaseEmpresa;
    const Pasada303 pasada{p.CodigoPeriodo, p.NombrePeriodo, p.IvaNoDeducible,
                           ctx.Empresa.Decimales};

    informe.Inicia(2);
    // The whole scratch table is rebuilt in one transaction: a run that
    // fails while reading the registers leaves the previous table as it was.
    db::Transaccion transaccion(empresa);
    CreaAuxiliar303(empresa, informe);
    CargaAuxiliar303(empresa, "FacturasEmitidas", "E", pasada);
    informe.Avanza();
    CargaAuxiliar303(empresa, "FacturasRecibidas", "R", pasada);
    informe.Avanza();
    transaccion.Confirma();
    AvisaPeriodosInexistentes(empresa, informe);
}

std::filesystem::path Exporta303(ContextoEmpresa& ctx, const Parametros303& p, Informe& informe) {
    // Everything the file needs from the page is checked before the scratch
    // table is touched, so a wrong value costs nothing.
    const int codigo = CompruebaPeriodo303(p.CodigoPeriodo);
    const std::string diseno = EligeDiseno(p.Diseno, "303", EjercicioDe303(p), codigo);
    NombreFichero303(p);
    Recoge303(ctx, p, informe);
    Parametros303 pagina = p;
    if (pagina.NombreEmpresa.empty()) pagina.NombreEmpresa = ctx.Fila.Nombre;
    db::Conexion& empresa = *ctx.BaseEmpresa;
    if (!diseno.empty()) return EscribeFichero303Vigente(empresa, ctx.Empresa, pagina, diseno);
    return EscribeFichero303(empresa, ctx.Empresa, pagina);
}

}  // namespace modelos
