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
// company 1 of 2023, and 001-2023.MDB with a year of invoices of every kind the
// returns care about. With more `empresas`, companies 2, 3... of 2023 follow,
// each with a few invoices a month. A directory that already holds any .MDB
// (those files, or another company's) is refused with modelos::Error and left
// untouched.
void GeneraDemo(const std::filesystem::path& directorio, int empresas = 1);

}  // namespace modelos::db
