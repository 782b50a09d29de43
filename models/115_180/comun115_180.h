#pragma once
#include <string>

#include "db/conexion.h"
#include "empresa/empresa.h"
#include "models/115_180/retenciones.h"
#include "support/error.h"

// What the exports of models 115 and 180 share besides the selection of lines.
namespace modelos {

inline db::Conexion& BaseMaestro(ContextoEmpresa& ctx) {
    if (!ctx.BaseMaestro) throw Error("No se ha abierto la base de datos de empresas.");
    return *ctx.BaseMaestro;
}

inline db::Conexion& BaseEmpresa(ContextoEmpresa& ctx) {
    if (!ctx.BaseEmpresa) throw Error("No se ha abierto la base de datos de la empresa.");
    return *ctx.BaseEmpresa;
}

// The code as the user typed it; its number when the caller did not keep the text.
inline std::string TextoCodigo(const std::string& texto, int codigo) {
    return texto.empty() ? std::to_string(codigo) : texto;
}

// Period code (1-4, 11-22) of an item of the period box (0-15).
inline int CodigoDeItem(int item) {
    return item < 4 ? item + 1 : item + 7;
}

// The page's dates, work centres and journals, from either page's parameters.
template <class Parametros>
FiltroRetenciones FiltroDe(const Parametros& p) {
    return {p.DFecha, p.HFecha, p.DCentro, p.HCentro, p.DDiario, p.HDiario};
}

}  // namespace modelos
