#include <unordered_map>

#include "db/metadatos.h"
#include "models/115_180/comun115_180.h"
#include "models/115_180/declarante.h"
#include "models/115_180/exporta115_180.h"
#include "models/115_180/registros115_180.h"
#include "support/fichero_salida.h"
#include "support/texto.h"

namespace modelos {

namespace {

// Province codes of the chart of accounts by account, exactly as stored (no
// trimming, letter case counts). Empty when the chart has no "COD_PROVINCIA":
// every landlord then gets 00.
std::unordered_map<std::string, long long> CargaProvincias(db::Conexion& empresa) {
    std::unordered_map<std::string, long long> provincias;
    const std::string tabla = empresa.TablaExistente("PlanContable");
    if (!empresa.TieneColumna(tabla, "Cuenta"))
        throw Error("No se encuentra la columna Cuenta en la tabla " + tabla + " de " +
                    empresa.Ruta().string() + ".");
    if (!empresa.TieneColumna(tabla, "COD_PROVINCIA")) return provincias;
    auto q = empresa.Selecciona("SELECT Cuenta, COD_PROVINCIA FROM " + db::Cita(tabla) +
                                " ORDER BY rowid");
    while (q.Siguiente()) provincias.emplace(q.Texto(0), q.Entero(1));  // the first one counts
    return provincias;
}

long long Provincia(const std::unordered_map<std::string, long long>& provincias,
                    const std::string& cuenta) {
    auto it = provincias.find(cuenta);
    return it == provincias.end() ? 0 : it->second;
}

std::string Perceptor(const Declarante& d, const LineaRetencion& l, long long provincia) {
    try {
        return Registro180Perceptor(d, l, provincia);
    } catch (const Error& e) {
        throw Error("No se puede generar el modelo 180: en la línea de alquiler del " +
                    FormatoFecha(l.Dia) + " de la cuenta " + Recorta(l.Cuenta) + " (" + l.Nombre +
                    "): " + e.what());
    }
}

}  // namespace

std::filesystem::path Exporta180(ContextoEmpresa& ctx, const Parametros180& p, Informe& informe) {
    const Declarante d = LocalizaDeclarante(BaseMaestro(ctx), p.Codigo, p.EjercicioValor,
                                            TextoCodigo(p.CodigoTexto, p.Codigo), p.Ejercicio);
    db::Conexion& empresa = BaseEmpresa(ctx);
    const auto provincias = CargaProvincias(empresa);
    const FiltroRetenciones filtro = FiltroDe(p);

    // First pass: the totals of the declarant record.
    const TotalesRetenciones t = SumaRetenciones(empresa, filtro, informe);
    std::string declarante;
    try {
        declarante = Registro180Declarante(d, p, t);
    } catch (const Error& e) {
        throw Error(std::string("No se puede generar el modelo 180: ") + e.what());
    }

    // Second pass: one recipient record per selected line, in the register's order.
    const std::filesystem::path destino = p.DirExportacion / ("RET" + p.Ejercicio + ".180");
    FicheroSalida fichero(destino);
    fichero.Linea(declarante);
    RecorreRetenciones(empresa, filtro, true, informe, [&](const LineaRetencion& l) {
        fichero.Linea(Perceptor(d, l, Provincia(provincias, l.Cuenta)));
    });
    fichero.Confirma();
    return destino;
}

}  // namespace modelos
