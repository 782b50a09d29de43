#include "models/347/exporta347.h"

#include <cmath>

#include "db/conexion.h"
#include "models/347/auxiliar347.h"
#include "models/347/carga347.h"
#include "models/347/fichero347.h"
#include "models/347/vigente347.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"

namespace modelos {
namespace {

// What can be known wrong before a single register row is read.
// Returns the design to write: empty for the classic one.
std::string ValidaParametros(const ContextoEmpresa& ctx, const Parametros347& p) {
    if (!ctx.BaseEmpresa) throw Error("No se ha seleccionado ninguna empresa.");
    const std::string diseno = EligeDiseno(p.Diseno, "347", AnioEjercicio347(p.Ejercicio), 0);
    if (!diseno.empty())
        CompruebaDeclaracion347(
            {p.Telefono, p.Persona, p.NumeroDeclaracion, p.Tipo, p.NumeroAnterior});
    if (!std::isfinite(p.Cantidad))
        throw Error("El importe acumulado mínimo no es un número válido.");
    return diseno;
}

void ValidaDirectorio(const Parametros347& p) {
    ValidaDirectorioExportacion(p.DirExportacion.string());
}

}  // namespace

void Recoge347(ContextoEmpresa& ctx, const Parametros347& p, Informe& informe) {
    ValidaParametros(ctx, p);
    db::Conexion& con = *ctx.BaseEmpresa;

    informe.Inicia(1 + con.CuentaFilas("FacturasEmitidas") + con.CuentaFilas("FacturasRecibidas"));
    const PlanContable pgc = CargaPgc347(con);
    pgc.AvisaSiFalta("COD_PROVINCIA",
                     "la provincia de cada declarado se toma de las dos primeras cifras de su "
                     "código postal",
                     informe);
    pgc.AvisaSiFalta("COD_PAIS", "los operadores de otros estados miembros se declaran sin país",
                     informe);

    // The registers are read before the scratch table is touched, and the
    // table is rebuilt in one transaction: a run that fails while reading
    // leaves the previous table as it was.
    Auxiliar347 aux;
    CargaRegistros347(con, p, pgc, aux, informe);
    db::Transaccion transaccion(con);
    CreaAuxiliar347(con, informe);
    GrabaAuxiliar347(con, aux, p.Ejercicio, ctx.Empresa.Nif);
    transaccion.Confirma();
}

std::filesystem::path Exporta347(ContextoEmpresa& ctx, const Parametros347& p, Informe& informe) {
    const std::string diseno = ValidaParametros(ctx, p);
    ValidaDirectorio(p);
    Recoge347(ctx, p, informe);
    db::Conexion& con = *ctx.BaseEmpresa;
    const std::string& nombre = p.NombreEmpresa.empty() ? ctx.Fila.Nombre : p.NombreEmpresa;
    auto ruta = diseno.empty()
                    ? EscribeFichero347(con, p, ctx.Empresa.Nif, nombre, informe)
                    : EscribeFichero347Vigente(con, p, diseno, ctx.Empresa.Nif, nombre,
                                               InmueblesDe(ctx.DirDatos, ctx.Fila.Codigo));
    informe.Avanza(1);
    return ruta;
}

}  // namespace modelos
