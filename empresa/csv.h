#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The CSV of the program's own data (properties, subkeys of the 190): UTF-8,
// ";" between fields, quotes around a field that holds ";", quotes or line
// ends, so that it round-trips through a spreadsheet.
namespace modelos {

// A field as written: quoted only when it must be.
std::string CitaCsv(const std::string& v);

// The fields of each record; a quoted field may hold ";", quotes doubled and
// line ends. Blank lines are left out; a spreadsheet's BOM is skipped.
std::vector<std::vector<std::string>> FilasCsv(std::string_view texto);

// The whole file; modelos::Error naming it when it cannot be read.
std::string LeeCsv(const std::filesystem::path& fichero);

// The header's column names, trimmed and in lower case, joined by ";".
std::string CabeceraCsv(const std::vector<std::vector<std::string>>& filas);

}  // namespace modelos
