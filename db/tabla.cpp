/*
 * Opens a table as a record set over a Conexion. Carga keeps in filas_ the rowids of the rows that
 * pass the filter, in the chosen order, and pos_ indexes that list; the current row is read only
 * when a column is asked for, and cached by rowid. Agrega or Edita start a mode in which Pon
 * gathers pending values in cambios_; Graba turns them into one INSERT or UPDATE and Cancela drops
 * them. Changing the order, index or filter of an open table reloads it, which resets the position
 * and drops pending changes.
 */
#include "db/tabla.h"

#include <algorithm>

#include "db/filtro.h"
#include "db/metadatos.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos::db {

namespace {}  // namespace

Tabla::Tabla(std::shared_ptr<Conexion> conexion, std::string nombre)
    : con_(std::move(conexion)), nombre_(std::move(nombre)) {}

// An index and a column order exclude each other: whichever is set last wins.
void Tabla::Indice(std::string_view indice) {
    indice_ = indice;
    orden_.clear();
    if (abierta_) Carga();
}

void Tabla::Orden(std::string_view columnas) {
    orden_ = columnas;
    indice_.clear();
    if (abierta_) Carga();
}

void Tabla::OrdenNatural() {
    orden_.clear();
    indice_.clear();
    if (abierta_) Carga();
}

// Only the text is kept here; Carga translates it, so a malformed filter throws from here when the
// table is open, or else from Abre.
void Tabla::Filtro(std::string_view expresion) {
    filtro_ = Recorta(expresion);
    filtroSql_.clear();
    filtroParams_.clear();
    if (abierta_) Carga();
}

void Tabla::Abre() {
    // The name is replaced by the one TablaExistente returns.
    nombre_ = con_->TablaExistente(nombre_);
    columnas_ = con_->Columnas(nombre_);
    indiceColumna_.clear();
    // Keys are lower case, so every column lookup ignores case; of two names that differ only in
    // case, emplace keeps the first.
    for (size_t i = 0; i < columnas_.size(); ++i)
        indiceColumna_.emplace(Minusculas(columnas_[i]), static_cast<int>(i));
    abierta_ = true;
    Carga();
}

// Order, index and filter are kept, so a later Abre reuses them.
void Tabla::Cierra() {
    abierta_ = false;
    filas_.clear();
    pos_ = 0;
    filaCargada_ = -1;
    modo_ = Modo::Consulta;
    cambios_.clear();
}

std::string Tabla::Donde() const {
    return filtroSql_.empty() ? "" : " WHERE (" + filtroSql_ + ")";
}

// rowid always closes the order, so rows with equal keys keep a fixed order. For "Cuenta;Nif" this
// gives ORDER BY Cita(Cuenta) COLLATE JET, Cita(Nif) COLLATE JET, rowid; empty pieces such as in
// "A;;B" are skipped.
std::string Tabla::OrdenSql() const {
    if (!indice_.empty()) return con_->OrdenIndice(nombre_, indice_);
    if (orden_.empty()) return " ORDER BY rowid";
    std::string sql = " ORDER BY ";
    std::string columna;
    auto cierra = [&] {
        std::string c = Recorta(columna);
        if (c.empty()) return;
        ColumnaFila(c);  // unknown columns fail here
        sql += Cita(c) + " COLLATE JET, ";
        columna.clear();
    };
    for (char ch : orden_) {
        if (ch == ';' || ch == ',')
            cierra();
        else
            columna += ch;
    }
    cierra();
    return sql + "rowid";
}

void Tabla::Carga() {
    // The translation is cached until Filtro clears it.
    if (!filtro_.empty() && filtroSql_.empty()) {
        auto f = TraduceFiltro(filtro_, columnas_);
        filtroSql_ = f.sql;
        filtroParams_ = f.parametros;
    }
    filas_.clear();
    // All matching rowids are read at once; the row values are not.
    auto q = con_->Selecciona("SELECT rowid FROM " + Cita(nombre_) + Donde() + OrdenSql(),
                              filtroParams_);
    while (q.Siguiente()) filas_.push_back(q.Entero(0));
    pos_ = 0;
    filaCargada_ = -1;
    modo_ = Modo::Consulta;
    cambios_.clear();
}

void Tabla::ExigeAbierta() const {
    if (!abierta_) throw Error("La tabla " + nombre_ + " no está abierta.");
}

void Tabla::ExigeFila() const {
    ExigeAbierta();
    if (pos_ < 0 || pos_ >= static_cast<long long>(filas_.size()))
        throw Error("No hay registro actual en la tabla " + nombre_ + ".");
}

long long Tabla::Cuenta() const {
    ExigeAbierta();
    return static_cast<long long>(filas_.size());
}

// pos_ runs from -1, reached by Anterior, to filas_.size(), reached by Siguiente or IrA. The far
// end is Eof and -1 is Bof; an empty or closed table is both.
bool Tabla::Eof() const {
    return !abierta_ || pos_ >= static_cast<long long>(filas_.size());
}
bool Tabla::Bof() const {
    return !abierta_ || pos_ < 0 || filas_.empty();
}

void Tabla::Primero() {
    ExigeAbierta();
    pos_ = 0;
}

void Tabla::Ultimo() {
    ExigeAbierta();
    // On an empty table 0 is also the Eof position.
    pos_ = filas_.empty() ? 0 : static_cast<long long>(filas_.size()) - 1;
}

void Tabla::Siguiente() {
    ExigeAbierta();
    if (pos_ < static_cast<long long>(filas_.size())) ++pos_;
}

void Tabla::Anterior() {
    ExigeAbierta();
    if (pos_ >= 0) --pos_;
}

void Tabla::IrA(long long posicion) {
    ExigeAbierta();
    // For 5 rows, IrA(9) gives 5, which is Eof, and IrA(-3) gives 0.
    pos_ = std::clamp<long long>(posicion, 0, static_cast<long long>(filas_.size()));
}

// The table's own filter and order are applied, so the first match is the first one in the current
// order. The value parameters come before the filter's, in the order their placeholders appear.
bool Tabla::Localiza(const std::vector<std::string>& columnas, const Parametros& valores) {
    ExigeAbierta();
    if (columnas.size() != valores.size() || columnas.empty())
        throw Error("Búsqueda mal formada en la tabla " + nombre_ + ".");
    std::string sql = "SELECT rowid FROM " + Cita(nombre_) + " WHERE ";
    Parametros params;
    for (size_t i = 0; i < columnas.size(); ++i) {
        ColumnaFila(columnas[i]);
        sql += (i ? " AND " : "") + Cita(columnas[i]) + " = ?";
        params.push_back(valores[i]);
    }
    if (!filtroSql_.empty()) {
        sql += " AND (" + filtroSql_ + ")";
        params.insert(params.end(), filtroParams_.begin(), filtroParams_.end());
    }
    auto q = con_->Selecciona(sql + OrdenSql() + " LIMIT 1", params);
    if (!q.Siguiente()) return false;
    // False when the row found is not in filas_.
    return IrAMarca(q.Entero(0));
}

long long Tabla::Marca() const {
    ExigeFila();
    return filas_[pos_];
}

bool Tabla::IrAMarca(long long marca) {
    ExigeAbierta();
    // A linear search of the loaded rowids.
    auto it = std::find(filas_.begin(), filas_.end(), marca);
    if (it == filas_.end()) return false;
    pos_ = it - filas_.begin();
    return true;
}

int Tabla::ColumnaFila(std::string_view columna) const {
    auto it = indiceColumna_.find(Minusculas(columna));
    if (it == indiceColumna_.end())
        throw Error("No se encuentra la columna " + std::string(columna) + " en la tabla " +
                    nombre_ + ".");
    return it->second;
}

std::vector<std::string> Tabla::Columnas() const {
    return columnas_;
}

bool Tabla::TieneColumna(std::string_view columna) const {
    return indiceColumna_.count(Minusculas(columna)) > 0;
}

// valores_ is indexed by ColumnaFila, so this relies on SELECT * giving the columns in the order
// Conexion::Columnas gave them.
void Tabla::CargaFila() const {
    ExigeFila();
    if (filaCargada_ == filas_[pos_]) return;
    auto q =
        con_->Selecciona("SELECT * FROM " + Cita(nombre_) + " WHERE rowid = ?", {filas_[pos_]});
    if (!q.Siguiente()) throw Error("El registro actual de la tabla " + nombre_ + " ya no existe.");
    valores_.clear();
    for (int i = 0; i < q.NumColumnas(); ++i) valores_.push_back(q.Lee(i));
    filaCargada_ = filas_[pos_];
}

Valor Tabla::Lee(std::string_view columna) const {
    int i = ColumnaFila(columna);
    // A pending value wins over the stored one.
    if (modo_ != Modo::Consulta)
        for (const auto& [c, v] : cambios_)
            if (c == i) return v;
    // In an append, columns not yet set read as null without going to the store.
    if (modo_ == Modo::Alta) return std::monostate{};
    CargaFila();
    return valores_[i];
}

bool Tabla::EsNulo(std::string_view columna) const {
    return std::holds_alternative<std::monostate>(Lee(columna));
}

long long Tabla::Entero(std::string_view columna) const {
    Valor v = Lee(columna);
    if (auto p = std::get_if<long long>(&v)) return *p;
    // Cast toward zero: 2.9 gives 2 and -2.9 gives -2. Text that is not a number, and null, give
    // 0.
    if (auto p = std::get_if<double>(&v)) return static_cast<long long>(*p);
    if (auto p = std::get_if<std::string>(&v)) {
        auto n = TextoAEntero(*p);
        return n ? *n : 0;
    }
    return 0;
}

double Tabla::Doble(std::string_view columna) const {
    Valor v = Lee(columna);
    if (auto p = std::get_if<double>(&v)) return *p;
    if (auto p = std::get_if<long long>(&v)) return static_cast<double>(*p);
    if (auto p = std::get_if<std::string>(&v)) {
        auto n = TextoANumero(*p);
        return n ? *n : 0.0;
    }
    return 0.0;
}

std::string Tabla::Texto(std::string_view columna) const {
    Valor v = Lee(columna);
    if (auto p = std::get_if<std::string>(&v)) return *p;
    if (auto p = std::get_if<long long>(&v)) return std::to_string(*p);
    if (auto p = std::get_if<double>(&v)) return NumeroATexto(*p);
    // Null gives empty text.
    return {};
}

Fecha Tabla::LeeFecha(std::string_view columna) const {
    Valor v = Lee(columna);
    if (auto p = std::get_if<std::string>(&v)) {
        // Text is tried as ISO first, then with the other reader; numbers are date serials.
        auto f = LeeFechaIso(*p);
        if (!f) f = modelos::LeeFecha(*p);
        return f ? *f : Fecha{};
    }
    if (auto p = std::get_if<double>(&v)) return FechaDesdeSerie(*p);
    if (auto p = std::get_if<long long>(&v)) return FechaDesdeSerie(static_cast<double>(*p));
    return {};
}

bool Tabla::Logico(std::string_view columna) const {
    Valor v = Lee(columna);
    if (auto p = std::get_if<long long>(&v)) return *p != 0;
    if (auto p = std::get_if<double>(&v)) return *p != 0.0;
    if (auto p = std::get_if<std::string>(&v)) {
        // After trimming and upper-casing, only blank text, "0", "FALSE" and "FALSO" are false, so
        // "false " is false and "no" is true.
        std::string t = Mayusculas(Recorta(*p));
        return !(t.empty() || t == "0" || t == "FALSE" || t == "FALSO");
    }
    return false;
}

// No current row is needed to append; Edita needs one.
void Tabla::Agrega() {
    ExigeAbierta();
    modo_ = Modo::Alta;
    cambios_.clear();
}

void Tabla::Edita() {
    ExigeFila();
    modo_ = Modo::Edicion;
    cambios_.clear();
}

void Tabla::Pon(std::string_view columna, Valor valor) {
    if (modo_ == Modo::Consulta)
        throw Error("La tabla " + nombre_ + " no está en modo de edición.");
    int i = ColumnaFila(columna);
    // Setting a column again replaces its value and keeps its first place, which is the column
    // order of the INSERT.
    for (auto& [c, v] : cambios_)
        if (c == i) {
            v = std::move(valor);
            return;
        }
    cambios_.emplace_back(i, std::move(valor));
}

void Tabla::Graba() {
    if (modo_ == Modo::Consulta) return;
    // Read-only tables are refused before any SQL is built, and the pending changes stay.
    if (!con_->Escribible(nombre_))
        throw Error("La tabla " + nombre_ + " es de solo lectura: sus datos vienen de " +
                    con_->Ruta().string() + ".");
    Parametros params;
    std::string sql;
    if (modo_ == Modo::Alta) {
        std::string cols, marcas;
        for (const auto& [c, v] : cambios_) {
            cols += (cols.empty() ? "" : ",") + Cita(columnas_[c]);
            marcas += marcas.empty() ? "?" : ",?";
            params.push_back(v);
        }
        // An append with nothing set still inserts a row, with the table's defaults.
        sql = cambios_.empty()
                  ? "INSERT INTO " + Cita(nombre_) + " DEFAULT VALUES"
                  : "INSERT INTO " + Cita(nombre_) + "(" + cols + ") VALUES(" + marcas + ")";
    } else {
        for (const auto& [c, v] : cambios_) {
            sql += (sql.empty() ? "" : ", ") + Cita(columnas_[c]) + " = ?";
            params.push_back(v);
        }
        // An edit with nothing set leaves edit mode without writing.
        if (sql.empty()) {
            modo_ = Modo::Consulta;
            return;
        }
        sql = "UPDATE " + Cita(nombre_) + " SET " + sql + " WHERE rowid = ?";
        params.push_back(filas_[pos_]);
    }
    con_->Ejecuta(sql, params);
    if (modo_ == Modo::Alta) {
        // A new row goes to the end of the current order until the table is read again.
        filas_.push_back(con_->Sqlite().getLastInsertRowid());
        pos_ = static_cast<long long>(filas_.size()) - 1;
    }
    // Forces the next read to fetch the row as stored.
    filaCargada_ = -1;
    modo_ = Modo::Consulta;
    cambios_.clear();
}

// The position is unchanged, even after Agrega.
void Tabla::Cancela() {
    modo_ = Modo::Consulta;
    cambios_.clear();
}

}  // namespace modelos::db
