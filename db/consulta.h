#pragma once
#include <SQLiteCpp/Statement.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "db/valor.h"
#include "support/fecha.h"

struct sqlite3;
struct sqlite3_stmt;

namespace modelos::db {

// Forward-only rows of a SELECT. Columns are read by name without regard to
// case; a null reads as 0, false, an empty text or an empty date. A column name
// that the result does not have throws modelos::Error.
//
// The reads go straight to SQLite's statement: the exports read registers of
// a million lines through it.
class Consulta {
  public:
    // Prepares `sql` on the connection and binds the parameters; modelos::Error
    // with `contexto` in front of SQLite's message when it cannot.
    Consulta(sqlite3* db, std::string_view sql, const Parametros& parametros,
             const std::string& contexto);
    Consulta(Consulta&&) noexcept;
    Consulta& operator=(Consulta&&) noexcept;
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;
    ~Consulta();

    bool Siguiente();  // false at the end

    int Columna(std::string_view nombre) const;  // index of a column, modelos::Error when missing
    bool TieneColumna(std::string_view nombre) const;
    int NumColumnas() const;
    std::string NombreColumna(int i) const;

    bool EsNulo(std::string_view c) const { return EsNulo(Columna(c)); }
    long long Entero(std::string_view c) const { return Entero(Columna(c)); }
    double Doble(std::string_view c) const { return Doble(Columna(c)); }
    std::string Texto(std::string_view c) const { return Texto(Columna(c)); }
    Fecha LeeFecha(std::string_view c) const { return LeeFecha(Columna(c)); }
    bool Logico(std::string_view c) const { return Logico(Columna(c)); }
    Valor Lee(std::string_view c) const { return Lee(Columna(c)); }

    bool EsNulo(int i) const;
    long long Entero(int i) const;
    double Doble(int i) const;
    std::string Texto(int i) const;
    Fecha LeeFecha(int i) const;
    bool Logico(int i) const;
    Valor Lee(int i) const;
    // The text of a column without a copy, valid until the next row; a value
    // not stored as text is converted into `apoyo` first.
    std::string_view Vista(int i, std::string& apoyo) const;

  private:
    [[noreturn]] void Falla() const;
    sqlite3_stmt* s_ = nullptr;
    std::string contexto_;
    std::unordered_map<std::string, int> columnas_;  // lower-case name -> index
};

// Binds the parameters in order (1-based placeholders "?").
void Enlaza(SQLite::Statement& s, const Parametros& parametros);

}  // namespace modelos::db
