#pragma once
#include <sqlite3.h>

#include <string>

#include "db/conexion.h"

namespace modelos {

// Forward-only reading of the register lines of a pass straight from the
// store's statement. db::Consulta does the same through a column object per
// value; on a million lines that costs more than the whole of the pass, so the
// passes read through this small reader, which keeps Consulta's conversions
// (null as 0 or false, numbers in text read with TextoANumero).
class LectorLineas303 {
  public:
    LectorLineas303(db::Conexion& conexion, const std::string& sql, long long periodo);
    ~LectorLineas303();
    LectorLineas303(const LectorLineas303&) = delete;
    LectorLineas303& operator=(const LectorLineas303&) = delete;

    bool Siguiente();  // false at the end; modelos::Error on a database error
    double Doble(int columna) const;
    long long Entero(int columna) const;
    bool Logico(int columna) const;

  private:
    [[noreturn]] void Falla() const;
    db::Conexion& conexion_;
    sqlite3_stmt* s_ = nullptr;
};

}  // namespace modelos
