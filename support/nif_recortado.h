#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace modelos {

// The field routines cut a text to its width without a word; a NIF cut that
// way identifies someone else, so the writers tell the user. The warning for
// `nif` (UTF-8) in a field of `ancho` positions, naming whose NIF it is
// (`titular`, for instance "del declarado X"); nullopt when only blanks would
// be cut.
std::optional<std::string> AvisoNifRecortado(std::string_view nif, int ancho,
                                             std::string_view titular);

}  // namespace modelos
