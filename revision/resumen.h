#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// What an accountant checks once a return file is written: where it went, how
// many records it has, the period, and the main totals, read back from the file.
namespace modelos {

struct Resumen {
    std::filesystem::path fichero;
    long long registros = 0;
    std::string periodo;
    std::vector<std::pair<std::string, std::string>> totales;  // label, value as shown
};

// The summary of the file written for `modelo` ("347", "340", "115", "180",
// "303"). `periodo` names the dates or period used; when empty, the year or
// period recorded in the file is shown. modelos::Error when the file cannot be
// read or does not have the return's layout.
Resumen ResumenFichero(const std::string& modelo, const std::filesystem::path& fichero,
                       const std::string& periodo = {});

// One "label: value" line each, the file first.
std::string ResumenEnTexto(const Resumen& resumen);

}  // namespace modelos
