#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "empresa/inmuebles.h"

// The register of properties as CSV: UTF-8, ";" between fields, one header
// line with the column names of kCabeceraInmuebles, so that it round-trips
// through a spreadsheet.
namespace modelos {

extern const char* const kCabeceraInmuebles;

// The column names of the header ("cuenta", "rol"...), which the checks also
// use to name a wrong field.
const std::vector<std::string>& ColumnasInmueble();

std::string InmueblesACsv(const std::vector<Inmueble>& inmuebles);

// Every line read and checked; modelos::Error naming each wrong line and field
// (and each account whose shares do not add up to 100) when any is wrong.
std::vector<Inmueble> CsvAInmuebles(std::string_view texto);

// The file read and checked as a whole, then the properties of the accounts it
// names replaced in one transaction: all or nothing. Returns how many were stored.
std::size_t ImportaInmuebles(const std::filesystem::path& datos, int empresa,
                             const std::filesystem::path& fichero);

// The company's properties to `fichero` (replaced only when written whole).
std::size_t ExportaInmuebles(const std::filesystem::path& datos, int empresa,
                             const std::filesystem::path& fichero);

}  // namespace modelos
