#pragma once
#include <SQLiteCpp/Database.h>

#include <filesystem>

// Reading of Access (Jet 3/4, ACE) files with libmdb. The file is only read.
namespace modelos::db {

enum class TipoFichero { Access, Sqlite, Desconocido };

// The kind of a database file by its content (its first bytes).
// Throws modelos::Error naming the file when it does not exist or cannot be read.
TipoFichero TipoDeFichero(const std::filesystem::path& ruta);

// Copies every user table of the Access file into `destino`: columns with their
// types, the rows in the file's natural order (rowid order), every value exact
// (doubles bit for bit, dates as "yyyy-mm-dd[ hh:mm:ss]", booleans 0/1, nulls,
// text as UTF-8), and the index definitions (through RegistraIndice). Each
// table is marked read-only. Runs inside one transaction of `destino`. The
// file is read on a second thread when SegundoHiloPermitido() (support/hilos.h).
// Throws modelos::Error naming the file when it is damaged or not readable.
void ImportaAccess(const std::filesystem::path& mdb, SQLite::Database& destino);

}  // namespace modelos::db
