/*
 * Holds a return file for a viewer. SituaFichero copies its bytes, recognises the format, keeps
 * each record in file order and runs the design's check. The field functions then slice and decode
 * a located record's field only when they are asked for it.
 */
#include "revision/fichero_situado.h"

#include <algorithm>

#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"
#include "support/fichero_mapeado.h"
#include "support/texto.h"

namespace modelos {
namespace {

// Positions count from 1: a field at posicion 3 with longitud 4 takes offsets 2 to 5 of the
// record.
std::string_view Trozo(const RegistroSituado& r, const Campo& c) {
    return r.bytes.substr(static_cast<std::size_t>(c.posicion - 1),
                          static_cast<std::size_t>(c.longitud));
}

}  // namespace

std::unique_ptr<FicheroSituado> SituaFichero(const std::filesystem::path& ruta) {
    auto f = std::make_unique<FicheroSituado>();
    f->ruta = ruta;
    // A copy: the table may stay open while the file is replaced or cut.
    f->bytes = std::string(FicheroMapeado(ruta).Bytes());
    const FormatoDeFichero reconocido = ReconoceModelo(f->bytes, Comprobacion::Campos);
    if (!reconocido) throw Error(MensajeNoReconocido(ruta, *reconocido.fallo));
    f->formato = reconocido.formato;
    // The records view f->bytes, the object's own copy, so `bytes` must not be reassigned after
    // this walk.
    RecorreFichero(f->bytes, *f->formato->formato, Comprobacion::Forma,
                   [&f](const RegistroSituado& r) { f->registros.push_back(r); });
    // The classic design is checked for its totals only; any other design is checked field by
    // field.
    f->errores = f->formato->diseno == kClasico ? CompruebaTotales(f->bytes, *f->formato->formato)
                                                : CompruebaFichero(f->bytes, *f->formato->formato);
    return f;
}

std::vector<std::string> ColumnasDe(const FormatoFichero& formato) {
    std::vector<std::string> columnas;
    // A name shared by several layouts makes one column, placed where its first layout puts it.
    for (const GrupoRegistros& g : formato.grupos)
        for (const Diseno* d : g.disenos)
            for (const Campo& c : d->Campos())
                if (std::find(columnas.begin(), columnas.end(), c.nombre) == columnas.end())
                    columnas.push_back(c.nombre);
    return columnas;
}

std::string TextoDeCampo(const RegistroSituado& r, const Campo& c) {
    // Only a field whose sign is kept apart reads a sign, taken from the named sign field of the
    // same layout; any other field passes an empty sign.
    const std::string_view signo = c.signo == ReglaSigno::Aparte
                                       ? Trozo(r, r.diseno->Busca(c.campoSigno))
                                       : std::string_view{};
    return TextoDeValor(c, DecodificaCampo(c, Trozo(r, c), signo));
}

std::string BytesDeCampo(const RegistroSituado& r, const Campo& c) {
    return Cp1252Visible(Trozo(r, c));
}

}  // namespace modelos
