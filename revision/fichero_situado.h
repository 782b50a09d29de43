#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "revision/catalogo.h"
#include "support/comprobacion.h"

// A return file held for a viewer: its format and where each record lies, its
// fields decoded only when they are asked for, so that a big file shows at
// once and takes little more memory than its bytes.
namespace modelos {

struct FicheroSituado {
    std::filesystem::path ruta;
    std::string bytes;
    const FormatoConocido* formato = nullptr;
    std::vector<RegistroSituado> registros;  // their bytes are views of `bytes`
    // A design in force: every field that breaks it, as "ver" lists them.
    std::vector<Incumplimiento> errores;

    FicheroSituado() = default;
    FicheroSituado(const FicheroSituado&) = delete;
    FicheroSituado& operator=(const FicheroSituado&) = delete;
};

// The file read and checked whole, as "ver" checks it. modelos::Error when it
// cannot be read or no known format reads it.
std::unique_ptr<FicheroSituado> SituaFichero(const std::filesystem::path& ruta);

// The names of every field of the format's layouts, each once, in the order of
// the groups and of their positions: the columns of a table of its records.
std::vector<std::string> ColumnasDe(const FormatoFichero& formato);

// The value of one field of a placed record as the program shows it.
// modelos::Error when its bytes do not hold what the field holds.
std::string TextoDeCampo(const RegistroSituado& registro, const Campo& campo);

// The field's bytes as they are written (UTF-8).
std::string BytesDeCampo(const RegistroSituado& registro, const Campo& campo);

}  // namespace modelos
