/*
 * Wraps one prepared SQLite statement for reading rows forward with forgiving typed reads. The
 * constructor prepares the SQL, binds each Valor by its variant alternative and maps every
 * lower-cased column name to its index. Siguiente then steps the rows, and each read converts
 * whatever storage class the current cell holds, reading a null as zero, false or empty. Every
 * SQLite failure goes through Falla, which puts contexto_ in front of the connection's message.
 */
#include "db/consulta.h"

#include <sqlite3.h>

#include <cmath>

#include "db/motivo_sqlite.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos::db {

namespace {

// Each read takes the column's value once and asks it for its type and
// contents: every sqlite3_column_* call looks the column up again and checks
// the connection's error state, which a register of a million lines pays for
// several times per value.
sqlite3_value* ValorColumna(sqlite3_stmt* s, int i) {
    // The value belongs to the statement and is good only until it steps, resets or is finalized,
    // so each read uses it at once.
    return sqlite3_column_value(s, i);
}

// The value as text, valid until the next row.
std::string_view VistaValor(sqlite3_value* v) {
    // Text is asked for before the byte count so that the count is the length of the UTF-8 form
    // just produced; a null pointer, as for a NULL cell, gives an empty view.
    auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
}

std::string TextoValor(sqlite3_value* v) {
    return std::string(VistaValor(v));
}

}  // namespace

void Enlaza(SQLite::Statement& s, const Parametros& parametros) {
    for (size_t i = 0; i < parametros.size(); ++i) {
        // Bound positions start at 1: the first parameter fills the first "?". Monostate, the one
        // alternative left, binds NULL.
        int n = static_cast<int>(i + 1);
        const Valor& v = parametros[i];
        if (std::holds_alternative<long long>(v))
            s.bind(n, static_cast<int64_t>(std::get<long long>(v)));
        else if (std::holds_alternative<double>(v))
            s.bind(n, std::get<double>(v));
        else if (std::holds_alternative<std::string>(v))
            s.bind(n, std::get<std::string>(v));
        else
            s.bind(n);
    }
}

Consulta::Consulta(sqlite3* db, std::string_view sql, const Parametros& parametros,
                   const std::string& contexto)
    : contexto_(contexto) {
    // The explicit length lets a string_view without a terminating null be compiled; only the
    // first statement of the text is prepared.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s_, nullptr) !=
        SQLITE_OK) {
        std::string m = MotivoSqlite(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
        sqlite3_finalize(s_);
        s_ = nullptr;
        throw Error(contexto_ + m);
    }
    for (size_t i = 0; i < parametros.size(); ++i) {
        int n = static_cast<int>(i + 1);
        const Valor& v = parametros[i];
        int r = SQLITE_OK;
        if (auto p = std::get_if<long long>(&v))
            r = sqlite3_bind_int64(s_, n, *p);
        else if (auto p = std::get_if<double>(&v))
            r = sqlite3_bind_double(s_, n, *p);
        else if (auto p = std::get_if<std::string>(&v))
            r = sqlite3_bind_text(s_, n, p->data(), static_cast<int>(p->size()), SQLITE_TRANSIENT);
        else
            r = sqlite3_bind_null(s_, n);
        if (r != SQLITE_OK) Falla();
    }
    // emplace keeps the first index of a repeated name: in "SELECT a.id, b.id" both columns are
    // "id", and Columna("ID") gives 0.
    for (int i = 0; i < sqlite3_column_count(s_); ++i)
        columnas_.emplace(Minusculas(sqlite3_column_name(s_, i)), i);
}

Consulta::Consulta(Consulta&& o) noexcept
    : s_(o.s_), contexto_(std::move(o.contexto_)), columnas_(std::move(o.columnas_)) {
    o.s_ = nullptr;
}

Consulta& Consulta::operator=(Consulta&& o) noexcept {
    if (this != &o) {
        sqlite3_finalize(s_);
        s_ = o.s_;
        o.s_ = nullptr;
        contexto_ = std::move(o.contexto_);
        columnas_ = std::move(o.columnas_);
    }
    return *this;
}

Consulta::~Consulta() {
    sqlite3_finalize(s_);
}

void Consulta::Falla() const {
    sqlite3* db = sqlite3_db_handle(s_);
    throw Error(contexto_ + MotivoSqlite(sqlite3_extended_errcode(db), sqlite3_errmsg(db)));
}

bool Consulta::Siguiente() {
    // Any result other than a row or the end, such as SQLITE_BUSY or a constraint error, throws
    // through Falla, which never returns.
    int r = sqlite3_step(s_);
    if (r == SQLITE_ROW) return true;
    if (r == SQLITE_DONE) return false;
    Falla();
}

int Consulta::Columna(std::string_view nombre) const {
    auto it = columnas_.find(Minusculas(nombre));
    if (it == columnas_.end())
        throw Error("No se encuentra la columna " + std::string(nombre) + ".");
    return it->second;
}

bool Consulta::TieneColumna(std::string_view nombre) const {
    return columnas_.count(Minusculas(nombre)) > 0;
}
int Consulta::NumColumnas() const {
    return sqlite3_column_count(s_);
}
std::string Consulta::NombreColumna(int i) const {
    return sqlite3_column_name(s_, i);
}

bool Consulta::EsNulo(int i) const {
    return sqlite3_value_type(ValorColumna(s_, i)) == SQLITE_NULL;
}

long long Consulta::Entero(int i) const {
    sqlite3_value* v = ValorColumna(s_, i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return sqlite3_value_int64(v);
        case SQLITE_FLOAT:
            // Floats round to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
            return std::llround(sqlite3_value_double(v));
        default: {
            // Text and blobs are parsed; text that is not a number reads as 0, as a null does.
            auto n = TextoAEntero(TextoValor(v));
            return n ? *n : 0;
        }
    }
}

double Consulta::Doble(int i) const {
    sqlite3_value* v = ValorColumna(s_, i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return 0.0;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        default: {
            auto n = TextoANumero(TextoValor(v));
            return n ? *n : 0.0;
        }
    }
}

std::string Consulta::Texto(int i) const {
    sqlite3_value* v = ValorColumna(s_, i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_FLOAT:
            // Floats are formatted by NumeroATexto rather than by SQLite; integers, text and blobs
            // take SQLite's own text form.
            return NumeroATexto(sqlite3_value_double(v));
        default:
            return TextoValor(v);
    }
}

std::string_view Consulta::Vista(int i, std::string& apoyo) const {
    sqlite3_value* v = ValorColumna(s_, i);
    // Only a cell stored as text can be viewed in place; any other is converted into apoyo, and
    // the view then lasts as long as apoyo is left unchanged.
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        apoyo = Texto(i);
        return apoyo;
    }
    return VistaValor(v);
}

Fecha Consulta::LeeFecha(int i) const {
    sqlite3_value* v = ValorColumna(s_, i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return FechaDesdeSerie(sqlite3_value_double(v));
        default: {
            const std::string_view t = VistaValor(v);  // ISO text, most often
            auto f = LeeFechaIso(t);
            // The qualified name reaches the free function, which the member of the same name
            // would otherwise hide; when neither parser accepts the text the date is empty.
            if (!f) f = modelos::LeeFecha(t);
            return f ? *f : Fecha{};
        }
    }
}

bool Consulta::Logico(int i) const {
    sqlite3_value* v = ValorColumna(s_, i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return false;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(v) != 0.0;
        default: {
            // Trimmed and upper-cased before comparing, so " false " reads as false while "no" or
            // "N" reads as true.
            std::string t = Mayusculas(Recorta(TextoValor(v)));
            return !(t.empty() || t == "0" || t == "FALSE" || t == "FALSO");
        }
    }
}

Valor Consulta::Lee(int i) const {
    sqlite3_value* v = ValorColumna(s_, i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::monostate{};
        case SQLITE_INTEGER:
            // Lee keeps the storage class in the Valor variant instead of converting; blobs come
            // back as std::string.
            return static_cast<long long>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        default:
            return TextoValor(v);
    }
}

}  // namespace modelos::db
