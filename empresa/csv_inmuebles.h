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

// The columns of a property, in the order of the header: the CSV and the
// window's table both read and write them through these.
inline constexpr int kColumnasInmueble = 22, kColumnaSituacion = 3, kColumnaPorcentaje = 21;
// The column names of the header ("cuenta", "rol"...), which the checks also
// use to name a wrong field.
const std::vector<std::string>& ColumnasInmueble();
// The field that holds each column as text; nullptr for the situation and the
// share, which are numbers.
std::vector<std::string*> TextosDeInmueble(Inmueble& i);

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
