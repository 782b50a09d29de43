#include "db/consulta.h"

#include <SQLiteCpp/Column.h>

#include <cmath>

#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos::db {

namespace {
std::string Minusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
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

Consulta::Consulta(std::unique_ptr<SQLite::Statement> sentencia) : s_(std::move(sentencia)) {
    for (int i = 0; i < s_->getColumnCount(); ++i)
        columnas_.emplace(Minusculas(s_->getColumnName(i)), i);
}
Consulta::Consulta(Consulta&&) noexcept = default;
Consulta& Consulta::operator=(Consulta&&) noexcept = default;
Consulta::~Consulta() = default;

bool Consulta::Siguiente() {
    try {
        return s_->executeStep();
    } catch (const SQLite::Exception& e) {
        throw Error(std::string("Error de la base de datos: ") + e.what());
    }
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
    return s_->getColumnCount();
}
std::string Consulta::NombreColumna(int i) const {
    return s_->getColumnName(i);
}

bool Consulta::EsNulo(int i) const {
    return s_->getColumn(i).isNull();
}

long long Consulta::Entero(int i) const {
    auto c = s_->getColumn(i);
    if (c.isNull()) return 0;
    if (c.isInteger()) return c.getInt64();
    if (c.isFloat()) return std::llround(c.getDouble());
    auto n = TextoAEntero(c.getString());
    return n ? *n : 0;
}

double Consulta::Doble(int i) const {
    auto c = s_->getColumn(i);
    if (c.isNull()) return 0.0;
    if (c.isText()) {
        auto n = TextoANumero(c.getString());
        return n ? *n : 0.0;
    }
    return c.getDouble();
}

std::string Consulta::Texto(int i) const {
    auto c = s_->getColumn(i);
    if (c.isNull()) return {};
    if (c.isFloat()) return NumeroATexto(c.getDouble());
    return c.getString();
}

Fecha Consulta::LeeFecha(int i) const {
    auto c = s_->getColumn(i);
    if (c.isNull()) return {};
    if (c.isText()) {
        auto f = LeeFechaIso(c.getString());
        if (!f) f = modelos::LeeFecha(c.getString());
        return f ? *f : Fecha{};
    }
    return FechaDesdeSerie(c.getDouble());
}

bool Consulta::Logico(int i) const {
    auto c = s_->getColumn(i);
    if (c.isNull()) return false;
    if (c.isText()) {
        std::string t = Mayusculas(c.getString());
        return !(t.empty() || t == "0" || t == "FALSE" || t == "FALSO");
    }
    return c.getDouble() != 0.0;
}

Valor Consulta::Lee(int i) const {
    auto c = s_->getColumn(i);
    if (c.isNull()) return std::monostate{};
    if (c.isInteger()) return static_cast<long long>(c.getInt64());
    if (c.isFloat()) return c.getDouble();
    return c.getString();
}

}  // namespace modelos::db
