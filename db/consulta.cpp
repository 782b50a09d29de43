#include "db/consulta.h"

#include <sqlite3.h>

#include <cmath>

#include "db/motivo_sqlite.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos::db {

namespace {

std::string TextoColumna(sqlite3_stmt* s, int i) {
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

}  // namespace

void Enlaza(SQLite::Statement& s, const Parametros& parametros) {
    for (size_t i = 0; i < parametros.size(); ++i) {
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
    return sqlite3_column_type(s_, i) == SQLITE_NULL;
}

long long Consulta::Entero(int i) const {
    switch (sqlite3_column_type(s_, i)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(s_, i);
        case SQLITE_FLOAT:
            return std::llround(sqlite3_column_double(s_, i));
        default: {
            auto n = TextoAEntero(TextoColumna(s_, i));
            return n ? *n : 0;
        }
    }
}

double Consulta::Doble(int i) const {
    switch (sqlite3_column_type(s_, i)) {
        case SQLITE_NULL:
            return 0.0;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_column_double(s_, i);
        default: {
            auto n = TextoANumero(TextoColumna(s_, i));
            return n ? *n : 0.0;
        }
    }
}

std::string Consulta::Texto(int i) const {
    switch (sqlite3_column_type(s_, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_FLOAT:
            return NumeroATexto(sqlite3_column_double(s_, i));
        default:
            return TextoColumna(s_, i);
    }
}

std::string_view Consulta::Vista(int i, std::string& apoyo) const {
    const int tipo = sqlite3_column_type(s_, i);
    if (tipo != SQLITE_TEXT) {
        apoyo = Texto(i);
        return apoyo;
    }
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
    return {p, static_cast<std::size_t>(sqlite3_column_bytes(s_, i))};
}

Fecha Consulta::LeeFecha(int i) const {
    switch (sqlite3_column_type(s_, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return FechaDesdeSerie(sqlite3_column_double(s_, i));
        default: {
            std::string t = TextoColumna(s_, i);
            auto f = LeeFechaIso(t);
            if (!f) f = modelos::LeeFecha(t);
            return f ? *f : Fecha{};
        }
    }
}

bool Consulta::Logico(int i) const {
    switch (sqlite3_column_type(s_, i)) {
        case SQLITE_NULL:
            return false;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_column_double(s_, i) != 0.0;
        default: {
            std::string t = Mayusculas(Recorta(TextoColumna(s_, i)));
            return !(t.empty() || t == "0" || t == "FALSE" || t == "FALSO");
        }
    }
}

Valor Consulta::Lee(int i) const {
    switch (sqlite3_column_type(s_, i)) {
        case SQLITE_NULL:
            return std::monostate{};
        case SQLITE_INTEGER:
            return static_cast<long long>(sqlite3_column_int64(s_, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(s_, i);
        default:
            return TextoColumna(s_, i);
    }
}

}  // namespace modelos::db
