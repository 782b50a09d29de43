/*
 * Writes the model 190 file, one line per record from Registros190Vigente, after checking the
 * design; any modelos::Error is prefixed with the target path and nothing is written.
 */
#include "models/111_190/exporta111_190.h"
#include "models/111_190/vigente190.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"
#include "support/fichero_salida.h"

namespace modelos {

std::filesystem::path Exporta190(ContextoEmpresa& ctx, const Parametros190& p, Informe& informe) {
    // The year text goes into the name exactly as typed.
    const auto destino = p.DirExportacion / ("RET" + p.Ejercicio + ".190");
    std::vector<std::string> registros;
    try {
        EligeDiseno(p.Diseno, "190", p.EjercicioValor, 0);
        registros = Registros190Vigente(ctx, p, informe);
    } catch (const Error& e) {
        throw Error("No se ha generado el fichero " + destino.string() + ": " + e.what());
    }
    FicheroSalida fichero(destino);
    for (const std::string& r : registros) fichero.Linea(r);
    fichero.Confirma();
    return destino;
}

}  // namespace modelos
