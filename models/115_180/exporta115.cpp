#include "models/115_180/comun115_180.h"
#include "models/115_180/declarante.h"
#include "models/115_180/disenos115_180.h"
#include "models/115_180/exporta115_180.h"
#include "models/115_180/registros115_180.h"

namespace modelos {

std::filesystem::path Exporta115(ContextoEmpresa& ctx, const Parametros115& p, Informe& informe) {
    if (p.ItemPeriodo < 0 || p.ItemPeriodo > 15)
        throw Error("No se ha seleccionado ningún periodo");
    const Declarante d = LocalizaDeclarante(BaseMaestro(ctx), p.Codigo, p.EjercicioValor,
                                            TextoCodigo(p.CodigoTexto, p.Codigo), p.Ejercicio);
    const TotalesRetenciones t = SumaRetenciones(BaseEmpresa(ctx), FiltroDe(p), informe);

    // The record is complete before the file is touched: a value that does
    // not fit leaves the previous file as it was.
    std::string registro;
    try {
        registro = Registro115(d, p, t, p.FechaHoy.Vacia() ? Hoy() : p.FechaHoy);
    } catch (const Error& e) {
        throw Error(std::string("No se puede generar el modelo 115: ") + e.what());
    }
    const std::filesystem::path destino = p.DirExportacion / ("RET" + p.Ejercicio + ".115");
    SalidaFormateada fichero(Formato115(), destino);
    fichero.Registro(registro);
    return fichero.Confirma();
}

}  // namespace modelos
