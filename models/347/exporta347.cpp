#include "models/347/exporta347.h"

#include <cmath>

#include "db/conexion.h"
#include "models/347/auxiliar347.h"
#include "models/347/carga347.h"
#include "models/347/fichero347.h"
#include "support/error.h"

namespace modelos {
namespace {

// What can be known wrong before a single register row is read.
void ValidaParametros(const ContextoEmpresa& ctx, const Parametros347& p) {
    if (!ctx.BaseEmpresa) throw Error("No se ha seleccionado ninguna empresa.");
    AnioEjercicio347(p.Ejercicio);
    if (!std::isfinite(p.Cantidad))
        throw Error("El importe acumulado mínimo no es un número válido.");
    ValidaDirectorioExportacion(p.DirExportacion.string());
}

}  // namespace

std::filesystem::path Exporta347(ContextoEmpresa& ctx, const Parametros347& p, Informe& informe) {
    ValidaParametros(ctx, p);
    db::Conexion& con = *ctx.BaseEmpresa;

    informe.Inicia(1 + con.CuentaFilas("FacturasEmitidas") + con.CuentaFilas("FacturasRecibidas"));
    const PlanContable pgc = CargaPgc347(con);

    // The whole scratch table is rebuilt in one transaction: a run that fails
    // while reading the registers leaves the previous table as it was.
    db::Transaccion transaccion(con);
    CreaAuxiliar347(con, informe);
    Auxiliar347 aux;
    CargaAuxiliar347(con, "FacturasEmitidas", "B", p, pgc, aux, informe);
    CargaAuxiliar347(con, "FacturasRecibidas", "A", p, pgc, aux, informe);
    GrabaAuxiliar347(con, aux, p.Ejercicio, ctx.Empresa.Nif);
    transaccion.Confirma();

    const std::string& nombre = p.NombreEmpresa.empty() ? ctx.Fila.Nombre : p.NombreEmpresa;
    auto ruta = EscribeFichero347(con, p, ctx.Empresa.Nif, nombre, informe);
    informe.Avanza(1);
    return ruta;
}

}  // namespace modelos
