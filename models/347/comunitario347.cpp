/*
 * Rewrites a declared record of a design in force when the party's identifier is classed as
 * foreign. The NIF field is blanked, the province becomes the non-resident code "99", the country
 * is taken from the row, and the cleaned identifier goes into the community operator's field.
 * Records of any other party pass through unchanged.
 */
#include "models/347/comunitario347.h"

#include <algorithm>

#include "support/nif.h"
#include "support/texto.h"

namespace modelos {
namespace {

// Positions of the declared record, from 0.
constexpr std::size_t kNifDeclarado = 17, kAnchoNif = 9;
// These are offsets from 0, so kProvincia 76 is position 77 and kPais 78 is position 79.
constexpr std::size_t kProvincia = 76, kPais = 78;
constexpr std::size_t kNifComunitario = 263, kAnchoNifComunitario = 17;
constexpr const char* kNoResidente = "99";

}  // namespace

bool EsOperadorComunitario347(std::string_view nif) {
    return CompruebaNif(NifLimpio(nif)).clase == ClaseNif::Extranjero;
}

std::string PaisDeclarado347(const FilaAuxiliar347& f) {
    const std::string pais = Mayusculas(Recorta(f.Pais));
    // The country is trimmed and upper-cased first, so " de" gives "DE". "D1" or "DEU" gives an
    // empty string.
    const bool letras = pais.size() == 2 && std::all_of(pais.begin(), pais.end(), [](char c) {
                            return c >= 'A' && c <= 'Z';
                        });
    return letras ? pais : std::string();
}

std::string SituaOperadorComunitario347(std::string r, const FilaAuxiliar347& f) {
    if (!EsOperadorComunitario347(f.Nif)) return r;
    // The replacement puts kAnchoNif spaces over kAnchoNif positions, so the record keeps its
    // length.
    r.replace(kNifDeclarado, kAnchoNif, kAnchoNif, ' ');
    r.replace(kProvincia, 2, kNoResidente);
    r.replace(kPais, 2, AjustaTexto(PaisDeclarado347(f), 2));
    // The scratch table keeps NIFs of up to 15 characters: the field has room.
    r.replace(kNifComunitario, kAnchoNifComunitario,
              AjustaTexto(NifLimpio(f.Nif), static_cast<int>(kAnchoNifComunitario)));
    return r;
}

}  // namespace modelos
