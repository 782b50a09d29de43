#pragma once
#include <SQLiteCpp/Database.h>

#include <string>
#include <vector>

#include "db/valor.h"

// Bookkeeping tables of a store, kept beside the data:
//  _modelos_indices  index definitions as the accounting application names them
//                    (Jet index names belong to their table, SQLite's to the file)
//  _modelos_origen   for a working store, which Access file it was read from
//  _modelos_solo_lectura  tables that came from an Access file and are never written
namespace modelos::db {

bool EsTablaInterna(const std::string& nombre);
void CreaMetadatos(SQLite::Database& db);
// Records the definition and creates the matching SQLite index (named table + "__" + index).
void RegistraIndice(SQLite::Database& db, const std::string& tabla, const DefIndice& indice);
void OlvidaTabla(SQLite::Database& db, const std::string& tabla);
void MarcaSoloLectura(SQLite::Database& db, const std::string& tabla);
std::vector<DefIndice> IndicesRegistrados(SQLite::Database& db, const std::string& tabla);

// Quotes an identifier for SQL ("a""b").
std::string Cita(const std::string& identificador);

// Registers the collation JET on the connection: Jet's general sort order for
// text (case and accents count only to break ties: Almería < Ávila < Zaragoza).
void RegistraColacionJet(SQLite::Database& db);

}  // namespace modelos::db
