/*
 * Builds the model 111 text and writes it as 111.txt in the export directory. Contenido111 checks
 * the period index and the design, finds the declarant, gathers the boxes from the company's
 * professional withholdings and the typed boxes, and lays out the page. Exporta111 prefixes any
 * modelos::Error with the target path and opens the output only once the content is complete.
 */
#include "models/111_190/exporta111_190.h"
#include "models/111_190/vigente111.h"
#include "models/115_180/comun115_180.h"
#include "models/115_180/declarante.h"
#include "models/vigentes/eleccion_diseno.h"
#include "models/vigentes/iban.h"
#include "support/fichero_salida.h"

namespace modelos {
namespace {

std::string Iban111(const Parametros111& p) {
    // An IBAN applies only to direct debit; a typed one is checked and wins, otherwise one is
    // built from the bank code, and neither given yields an empty string.
    if (p.Pago != FormaPago::DomiciliacionBancaria) return {};
    if (!p.Iban.empty()) return CompruebaIban(p.Iban);
    return p.Banco.empty() ? std::string() : IbanDeCodigoBanco(p.Banco);
}

}  // namespace

std::string Contenido111(ContextoEmpresa& ctx, const Parametros111& p, Informe& informe) {
    // Indices 0 to 15 cover the quarters and months; anything else means no period was chosen.
    if (p.ItemPeriodo < 0 || p.ItemPeriodo > 15)
        throw Error("No se ha seleccionado ningún periodo");
    // The design is checked first: a period no design covers writes nothing.
    EligeDiseno(p.Diseno, "111", p.EjercicioValor, CodigoDeItem(p.ItemPeriodo));
    const Declarante d = LocalizaDeclarante(BaseMaestro(ctx), p.Codigo, p.EjercicioValor,
                                            TextoCodigo(p.CodigoTexto, p.Codigo), p.Ejercicio);
    const Casillas111 c = Reune111(BaseEmpresa(ctx), FiltroDe(p), p, informe);
    return Fichero111Vigente(d, p, c, Iban111(p), LeeDesarrollador(p.DirPrograma));
}

std::filesystem::path Exporta111(ContextoEmpresa& ctx, const Parametros111& p, Informe& informe) {
    const std::filesystem::path destino = p.DirExportacion / "111.txt";
    std::string contenido;
    try {
        contenido = Contenido111(ctx, p, informe);
    } catch (const Error& e) {
        throw Error("No se ha generado el fichero " + destino.string() + ": " + e.what());
    }
    // Reached only when the content was built in full, so a failed build writes nothing.
    FicheroSalida fichero(destino);
    fichero.Bytes(contenido);
    fichero.Confirma();
    return destino;
}

}  // namespace modelos
