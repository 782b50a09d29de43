#pragma once
#include <SQLiteCpp/Exception.h>

#include <string>

namespace modelos::db {

// Why SQLite failed, for the user: a Spanish reason followed by SQLite's own
// English text in parentheses ("no queda espacio en el disco (database or disk
// is full)"). `codigo` may be the primary or the extended result code.
std::string MotivoSqlite(int codigo, const std::string& texto);
std::string MotivoSqlite(const SQLite::Exception& e);

// The file itself is damaged or is not a database (as opposed to a full disk,
// a lock or a missing permission).
bool EsDanoSqlite(const SQLite::Exception& e);

}  // namespace modelos::db
