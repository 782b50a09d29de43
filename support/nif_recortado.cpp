/*
 * Decides whether writing a NIF into a fixed-width field would lose characters other than blanks,
 * and words the warning.
 */
#include "support/nif_recortado.h"

#include "support/texto.h"

namespace modelos {

std::optional<std::string> AvisoNifRecortado(std::string_view nif, int ancho,
                                             std::string_view titular) {
    const std::string bytes = Utf8ACp1252(nif);
    const auto cabe = static_cast<std::size_t>(ancho < 0 ? 0 : ancho);
    // Lengths are counted in Windows-1252 bytes, as the file is written; a NIF whose overflow is
    // all blanks loses nothing.
    if (bytes.size() <= cabe || bytes.find_first_not_of(' ', cabe) == std::string::npos)
        return std::nullopt;
    return "El NIF " + std::string(nif) + " " + std::string(titular) + " tiene más de " +
           std::to_string(ancho) + " caracteres y se escribe recortado.";
}

}  // namespace modelos
