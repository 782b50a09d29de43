#include "models/comun/registro_iva.h"

#include "db/metadatos.h"
#include "support/error.h"
#include "support/informe.h"
#include "support/texto.h"

namespace modelos {
namespace {

// The gauge moves in steps of many rows: the total is the same and a long
// register does not call the window a million times.
constexpr long long kPasoAvance = 4096;

bool EsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

bool CifrasYMayusculas(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// The order of the register's index "Indice". When the index is the usual
// one on "registroi" alone and every value is made of digits and capital
// letters, Jet's order is plain byte order: the store's own index gives it
// without sorting a million rows by the Jet collation, and when the lines were
// written in that order (as they usually are) the table is read straight.
std::string CalculaOrdenIndice(db::Conexion& con, const std::string& tabla) {
    const std::string jet = con.OrdenIndice(tabla, "Indice");
    for (const auto& indice : con.Indices(tabla)) {
        if (Mayusculas(indice.nombre) != "INDICE") continue;
        if (indice.columnas.size() != 1 || Mayusculas(indice.columnas[0]) != "REGISTROI")
            return jet;
    }
    const std::string columna = db::Cita("registroi");
    auto q = con.Selecciona("SELECT typeof(" + columna + ") = 'text', " + columna + " FROM " +
                            db::Cita(tabla) + " ORDER BY rowid");
    bool natural = true;
    std::string apoyo, anterior;
    while (q.Siguiente()) {
        const std::string_view valor = q.Vista(1, apoyo);
        if (!q.Entero(0) || !CifrasYMayusculas(valor)) return jet;
        if (natural && valor < anterior) natural = false;
        anterior.assign(valor);
    }
    return natural ? " ORDER BY rowid" : " ORDER BY " + columna + ", rowid";
}

// Working it out reads the whole register: a register read from an Access
// file does not change, and the answer is kept for the next runs (under a
// new key should the way of working it out change).
std::string OrdenIndice(db::Conexion& con, const std::string& tabla) {
    const std::string clave = "orden del índice Indice de " + Mayusculas(tabla);
    if (auto orden = con.Recordado(clave)) return *orden;
    std::string orden = CalculaOrdenIndice(con, tabla);
    if (!con.Escribible(tabla)) con.Recuerda(clave, orden);
    return orden;
}

// The caller's columns first, in its order, then those the filter looks at.
std::vector<std::string> ColumnasLeidas(std::span<const char* const> columnas,
                                        const FiltroRegistro& f) {
    std::vector<std::string> r(columnas.begin(), columnas.end());
    if (f.DFecha || f.HFecha) r.emplace_back("Fecha");
    if (f.Centros) r.emplace_back("Centro");
    if (f.Diarios) r.emplace_back("Diario");
    if (f.Periodo) r.emplace_back("LiqTrimestre");
    if (f.Marca) r.push_back(*f.Marca);
    return r;
}

// The lines SQLite can leave out by itself, before it reads the other columns
// of the row: those whose period or mark is a whole number that fails the
// filter. Any other kind of value (null, text, real) comes through and is
// judged by Toma, which reads it as every return always has; so the lines
// taken are the same with or without this clause.
std::string Prefiltro(const FiltroRegistro& f, db::Parametros& parametros) {
    std::vector<std::string> condiciones;
    if (f.Periodo) {
        const std::string c = db::Cita("LiqTrimestre");
        condiciones.push_back("(typeof(" + c + ") <> 'integer' OR " + c + " = ?)");
        parametros.emplace_back(*f.Periodo);
    }
    if (f.Marca) {
        const std::string c = db::Cita(*f.Marca);
        condiciones.push_back("(typeof(" + c + ") <> 'integer' OR " + c + " <> 0)");
    }
    std::string sql;
    for (const auto& c : condiciones) sql += (sql.empty() ? " WHERE " : " AND ") + c;
    return sql;
}

}  // namespace

bool EnRango(std::string_view valor, std::string_view desde, std::string_view hasta) {
    return RangoTexto(desde, hasta).Contiene(valor);
}

RangoTexto::RangoTexto(std::string_view desde, std::string_view hasta)
    : desde_(Utf8ACp1252(desde)), hasta_(Utf8ACp1252(hasta)) {}

bool RangoTexto::Contiene(std::string_view utf8) const {
    // ASCII is the same in both encodings: most codes need no conversion.
    if (EsAscii(utf8)) return !(utf8 < desde_) && !(hasta_ < utf8);
    const std::string v = Utf8ACp1252(utf8);
    return !(v < desde_) && !(hasta_ < v);
}

bool PreparaOrdenIndice(db::Conexion& con, std::string_view tabla) {
    // A native store keeps nothing: each connection works its order out anyway.
    if (!con.EsAccess()) return true;
    try {
        OrdenIndice(con, con.TablaExistente(tabla));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void ExigeColumnas(db::Conexion& con, const std::string& tabla,
                   std::span<const char* const> columnas) {
    for (const char* c : columnas)
        if (!con.TieneColumna(tabla, c))
            throw Error("No se encuentra la columna " + std::string(c) + " en la tabla " + tabla +
                        " de " + con.Ruta().string() + ".");
}

RecorridoRegistro::RecorridoRegistro(db::Conexion& con, std::string_view tabla,
                                     std::span<const char* const> columnas,
                                     const FiltroRegistro& filtro, OrdenRegistro orden,
                                     Informe* avance)
    : tabla_(con.TablaExistente(tabla)), filtro_(filtro), con_(con), avance_(avance) {
    std::vector<std::string> leidas = ColumnasLeidas(columnas, filtro);
    std::vector<const char*> nombres;
    for (const auto& c : leidas) nombres.push_back(c.c_str());
    ExigeColumnas(con, tabla_, nombres);
    // A review names the invoices behind its findings by their "registroi".
    if (avance && avance->SigueLineas() && con.TieneColumna(tabla_, "registroi")) {
        cRegistroi_ = static_cast<int>(leidas.size());
        leidas.emplace_back("registroi");
    }

    std::string sql;
    for (const auto& c : leidas) sql += (sql.empty() ? "SELECT " : ", ") + db::Cita(c);
    db::Parametros parametros;
    const std::string donde = Prefiltro(filtro, parametros);
    prefiltrada_ = !donde.empty();
    sql += " FROM " + db::Cita(tabla_) + donde +
           (orden == OrdenRegistro::Indice ? OrdenIndice(con, tabla_) : " ORDER BY rowid");
    q_ = std::make_unique<db::Consulta>(con.Selecciona(sql, parametros));

    int siguiente = static_cast<int>(columnas.size());
    if (filtro.DFecha || filtro.HFecha) cFecha_ = siguiente++;
    if (filtro.Centros) {
        cCentro_ = siguiente++;
        centros_.emplace(filtro.Centros->first, filtro.Centros->second);
    }
    if (filtro.Diarios) {
        cDiario_ = siguiente++;
        diarios_.emplace(filtro.Diarios->first, filtro.Diarios->second);
    }
    if (filtro.Periodo) cPeriodo_ = siguiente++;
    if (filtro.Marca) cMarca_ = siguiente++;
    if (filtro_.DFecha) filtro_.DFecha = filtro_.DFecha->SoloDia();
    if (filtro_.HFecha) filtro_.HFecha = filtro_.HFecha->SoloDia();
}

RecorridoRegistro::~RecorridoRegistro() {
    try {
        Vuelca();
    } catch (...) {
    }
}

void RecorridoRegistro::Vuelca() {
    if (avance_ && pendientes_ > 0) avance_->Avanza(pendientes_);
    pendientes_ = 0;
}

bool RecorridoRegistro::Siguiente() {
    while (q_->Siguiente()) {
        ++leidas_;
        if (++pendientes_ == kPasoAvance) Vuelca();
        if (Toma()) return true;
    }
    // The gauge counts every row of the register, also those the query left out.
    if (avance_ && prefiltrada_) {
        pendientes_ += con_.CuentaFilas(tabla_) - leidas_;
        prefiltrada_ = false;
    }
    Vuelca();
    return false;
}

// The cheapest test first; a line without a date is in no range of dates.
bool RecorridoRegistro::Toma() {
    const db::Consulta& q = *q_;
    if (cPeriodo_ >= 0 && q.Entero(cPeriodo_) != *filtro_.Periodo) return false;
    if (cMarca_ >= 0 && !q.Logico(cMarca_)) return false;
    if (cFecha_ >= 0) {
        fecha_ = q.LeeFecha(cFecha_);
        const Fecha dia = fecha_.SoloDia();
        if (fecha_.Vacia()) return false;
        if (filtro_.DFecha && dia < *filtro_.DFecha) return false;
        if (filtro_.HFecha && *filtro_.HFecha < dia) return false;
    }
    if (centros_ && !centros_->Contiene(q.Vista(cCentro_, apoyo_))) return false;
    if (diarios_ && !diarios_->Contiene(q.Vista(cDiario_, apoyo_))) return false;
    return true;
}

std::string RecorridoRegistro::Registroi() const {
    return cRegistroi_ >= 0 ? q_->Texto(cRegistroi_) : std::string();
}

}  // namespace modelos
