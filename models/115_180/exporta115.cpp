/*
 * Exports model 115 in one of two ways. Exporta115 checks the period item, locates the declarant
 * and asks EligeDiseno which design applies. A non-empty design name sends the export to
 * Exporta115Vigente, which gathers the boxes with Reune115 and writes 115.txt. Otherwise the rent
 * withholdings are summed and one classic record goes to RET<year>.115. In both paths the whole
 * content is built before the output file is opened.
 */
#include "models/115_180/comun115_180.h"
#include "models/115_180/declarante.h"
#include "models/115_180/disenos115_180.h"
#include "models/115_180/exporta115_180.h"
#include "models/115_180/registros115_180.h"
#include "models/115_180/vigente115.h"
#include "models/vigentes/eleccion_diseno.h"
#include "models/vigentes/iban.h"
#include "support/fichero_salida.h"

namespace modelos {
namespace {

// An IBAN is written only for direct debit. A typed IBAN takes precedence and goes through
// CompruebaIban; otherwise one is built from the bank code, and with neither the result is empty.
std::string Iban115(const Parametros115& p) {
    if (p.Pago != FormaPago::DomiciliacionBancaria) return {};
    if (!p.Iban.empty()) return CompruebaIban(p.Iban);
    return p.Banco.empty() ? std::string() : IbanDeCodigoBanco(p.Banco);
}

std::string Contenido(ContextoEmpresa& ctx, const Parametros115& p, const Declarante& d,
                      Informe& informe) {
    const Casillas115 c = Reune115(BaseEmpresa(ctx), FiltroDe(p), p.Anteriores, informe);
    return Fichero115Vigente(d, p, c, Iban115(p), LeeDesarrollador(p.DirPrograma));
}

Declarante DeclaranteDe(ContextoEmpresa& ctx, const Parametros115& p) {
    return LocalizaDeclarante(BaseMaestro(ctx), p.Codigo, p.EjercicioValor,
                              TextoCodigo(p.CodigoTexto, p.Codigo), p.Ejercicio);
}

std::filesystem::path Exporta115Vigente(ContextoEmpresa& ctx, const Parametros115& p,
                                        const Declarante& d, Informe& informe) {
    // This name is fixed and does not depend on the year, unlike RET<year>.115 on the classic
    // path.
    const std::filesystem::path destino = p.DirExportacion / "115.txt";
    std::string contenido;
    try {
        contenido = Contenido(ctx, p, d, informe);
    } catch (const Error& e) {
        // Adds the target path to the message so the user knows which file was not produced; at
        // this point the file has not been opened.
        throw Error("No se ha generado el fichero " + destino.string() + ": " + e.what());
    }
    FicheroSalida fichero(destino);
    fichero.Linea(contenido);
    fichero.Confirma();
    return destino;
}

}  // namespace

std::string Contenido115Vigente(ContextoEmpresa& ctx, const Parametros115& p, Informe& informe) {
    return Contenido(ctx, p, DeclaranteDe(ctx, p), informe);
}

std::filesystem::path Exporta115(ContextoEmpresa& ctx, const Parametros115& p, Informe& informe) {
    // This check runs before any database access. The item also supplies the period code given to
    // EligeDiseno: item 5 gives code 12.
    if (p.ItemPeriodo < 0 || p.ItemPeriodo > 15)
        throw Error("No se ha seleccionado ningún periodo");
    const Declarante d = DeclaranteDe(ctx, p);
    const std::string diseno =
        EligeDiseno(p.Diseno, "115", p.EjercicioValor, CodigoDeItem(p.ItemPeriodo));
    if (!diseno.empty()) return Exporta115Vigente(ctx, p, d, informe);
    const TotalesRetenciones t = SumaRetenciones(BaseEmpresa(ctx), FiltroDe(p), informe);

    // The record is complete before the file is touched: a value that does
    // not fit leaves the previous file as it was.
    std::string registro;
    try {
        // An empty FechaHoy means today's date is written.
        registro = Registro115(d, p, t, p.FechaHoy.Vacia() ? Hoy() : p.FechaHoy);
    } catch (const Error& e) {
        throw Error(std::string("No se puede generar el modelo 115: ") + e.what());
    }
    // The year text, as the user typed it, goes between "RET" and ".115".
    const std::filesystem::path destino = p.DirExportacion / ("RET" + p.Ejercicio + ".115");
    SalidaFormateada fichero(Formato115(), destino);
    fichero.Registro(registro);
    return fichero.Confirma();
}

}  // namespace modelos
