#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "revision/catalogo.h"

// What an accountant checks once a return file is written: where it went,
// which return and design it is, how many records it has, the period, and the
// main totals, read back from the file.
namespace modelos {

struct Resumen {
    std::filesystem::path fichero;
    std::string formato;  // "modelo 303, diseño DR303e26"
    long long registros = 0;
    std::string periodo;
    std::vector<std::pair<std::string, std::string>> totales;  // label, value as shown
};

// The summary of a file of a known format (`bytes` read with that format).
// modelos::Error when a record the totals need cannot be read.
Resumen ResumeFichero(std::string_view bytes, const FormatoConocido& formato);

// The summary of the file written for `modelo` ("347", "340", "115", "180",
// "303"), in whichever of its designs. `periodo` names the dates or period
// used; when empty, the year or period recorded in the file is shown.
// modelos::Error when the file cannot be read or has no design of the return.
Resumen ResumenFichero(const std::string& modelo, const std::filesystem::path& fichero,
                       const std::string& periodo = {});

// One "label: value" line each, the file first.
std::string ResumenEnTexto(const Resumen& resumen);

}  // namespace modelos
