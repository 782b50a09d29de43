#pragma once
#include <filesystem>

#include "db/conexion.h"

namespace modelos::db {

// The tables of the accounting application, empty, in a native store: the
// master database (Empresas, Divisas) and a company database (the two VAT
// registers, the chart of accounts, work centres and journals), with the same
// columns and indexes as the application's own files.
void CreaTablasMaestro(Conexion& con);
void CreaTablasEmpresa(Conexion& con);

// Writes a small, realistic data directory as native stores: MAESTROS.MDB with
// company 1 of `anio`, and 001-AAAA.MDB with a year of invoices of every kind the
// returns care about (the same amounts whatever the year). With more `empresas`,
// companies 2, 3... of that year follow, each with a few invoices a month. A
// directory that already holds any .MDB (those files, or another company's) is
// refused with modelos::Error and left untouched.
void GeneraDemo(const std::filesystem::path& directorio, int empresas = 1, int anio = 2023);

}  // namespace modelos::db
