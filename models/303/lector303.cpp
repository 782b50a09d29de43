/*
 * Reads the register lines of a pass through a raw SQLite prepared statement whose first parameter
 * is the period. The constructor prepares and binds and throws through Falla, with the database
 * path and SQLite's message, on failure. The destructor finalizes the statement. Siguiente steps
 * forward only, and the typed readers convert the current row's values.
 */
#include "models/303/lector303.h"

#include <cmath>

#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

std::string TextoDe(sqlite3_value* v) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    // sqlite3_value_text comes before sqlite3_value_bytes so the length is that of the text form.
    // The length is passed explicitly, so embedded NULs are kept. A null pointer gives empty text.
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
}

}  // namespace

LectorLineas303::LectorLineas303(db::Conexion& conexion, const std::string& sql, long long periodo)
    : conexion_(conexion) {
    sqlite3* db = conexion_.Sqlite().getHandle();
    // The SQL must have a parameter at index 1, or the bind fails and throws.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK ||
        sqlite3_bind_int64(s_, 1, periodo) != SQLITE_OK)
        Falla();
}

LectorLineas303::~LectorLineas303() {
    sqlite3_finalize(s_);
}

void LectorLineas303::Falla() const {
    throw Error("Error de la base de datos en " + conexion_.Ruta().string() + ": " +
                sqlite3_errmsg(conexion_.Sqlite().getHandle()));
}

bool LectorLineas303::Siguiente() {
    const int r = sqlite3_step(s_);
    if (r == SQLITE_ROW) return true;
    if (r == SQLITE_DONE) return false;
    // Falla is noreturn, so no value is returned after it.
    Falla();
}

double LectorLineas303::Doble(int columna) const {
    sqlite3_value* v = sqlite3_column_value(s_, columna);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_TEXT:
            // Text that does not parse as a number reads as 0. Integers, floats and blobs go
            // through sqlite3_value_double.
            return TextoANumero(TextoDe(v)).value_or(0);
        default:
            return sqlite3_value_double(v);
    }
}

long long LectorLineas303::Entero(int columna) const {
    sqlite3_value* v = sqlite3_column_value(s_, columna);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return sqlite3_value_int64(v);
        case SQLITE_FLOAT:
            // llround rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
            return std::llround(sqlite3_value_double(v));
        default:
            return TextoAEntero(TextoDe(v)).value_or(0);
    }
}

bool LectorLineas303::Logico(int columna) const {
    sqlite3_value* v = sqlite3_column_value(s_, columna);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return false;
        case SQLITE_TEXT: {
            // Only empty text, "0", "FALSE" or "FALSO", in any case, is false. Any other text,
            // such as "no", is true.
            const std::string t = Mayusculas(TextoDe(v));
            return !(t.empty() || t == "0" || t == "FALSE" || t == "FALSO");
        }
        default:
            // A number is true when nonzero.
            return sqlite3_value_double(v) != 0.0;
    }
}

}  // namespace modelos
