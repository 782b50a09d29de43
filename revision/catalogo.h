#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/formato_fichero.h"

// Every file format the program writes, classic and in force, as the registry
// of returns names them, and the recognition of a written file from its
// content alone.
namespace modelos {

struct FormatoConocido {
    std::string modelo;  // "347", "340", "115", "180", "303"
    std::string diseno;  // "clasico" or the agency's name of the design ("DR303e26")
    const FormatoFichero* formato = nullptr;
};

// In the order recognition tries them: where one design reads the file of
// another, the stricter comes first.
const std::vector<FormatoConocido>& FormatosConocidos();

// "modelo 303, diseño DR303e26", "modelo 347, diseño clásico".
std::string DescribeFormato(const FormatoConocido& formato);

// The known format of a file, or why none fits: the first record and position
// of the format whose reading came furthest.
struct FormatoDeFichero {
    const FormatoConocido* formato = nullptr;
    std::optional<FalloLectura> fallo;
    explicit operator bool() const { return formato != nullptr; }
};
FormatoDeFichero ReconoceModelo(std::string_view bytes, Comprobacion comprobacion);

// The message for a file that no known format reads.
std::string MensajeNoReconocido(const std::filesystem::path& fichero, const FalloLectura& fallo);

}  // namespace modelos
