/*
 * Replays a table copy onto a SQLite database, step by step: a Tabla step creates the table and
 * prepares two insert statements, each Filas step binds a batch's values into them and runs them,
 * and FinTabla drops the statements, registers the indexes and marks the table read-only. The two
 * prepared statements are state shared between steps. A table's Filas steps must therefore come
 * after its Tabla step and before its FinTabla.
 */
#include "db/escritor_almacen.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <string>

namespace modelos::db {

namespace {

// Turns a failed bind into the exception the wrapper library throws, carrying the connection's
// error message.
void Comprueba(sqlite3_stmt* s, int codigo) {
    if (codigo != SQLITE_OK) throw SQLite::Exception(sqlite3_db_handle(s), codigo);
}

// Texts and binary values stay in the batch until the row is inserted: bound
// without a copy. An empty one needs a pointer all the same, or SQLite would
// take it for a null.
void Enlaza(sqlite3_stmt* s, int parametro, const LoteFilas& filas, const LoteFilas::Valor& v) {
    switch (v.clase) {
        case LoteFilas::Clase::Nulo:
            return Comprueba(s, sqlite3_bind_null(s, parametro));
        case LoteFilas::Clase::Entero:
            return Comprueba(s, sqlite3_bind_int64(s, parametro, v.entero));
        case LoteFilas::Clase::Real:
            return Comprueba(s, sqlite3_bind_double(s, parametro, v.real));
        case LoteFilas::Clase::Texto:
            return Comprueba(s,
                             sqlite3_bind_text(s, parametro, v.bytes ? filas.Bytes(v).data() : "",
                                               static_cast<int>(v.bytes), SQLITE_STATIC));
        case LoteFilas::Clase::Binario:
            return Comprueba(s,
                             sqlite3_bind_blob(s, parametro, v.bytes ? filas.Bytes(v).data() : "",
                                               static_cast<int>(v.bytes), SQLITE_STATIC));
    }
}

}  // namespace

void EscritorAlmacen::Aplica(const PasoCopia& paso) {
    switch (paso.clase) {
        case PasoCopia::Clase::Tabla:
            return CreaTabla(paso);
        case PasoCopia::Clase::Filas:
            return Inserta(paso.filas);
        case PasoCopia::Clase::FinTabla:
            return CierraTabla(paso);
    }
}

void EscritorAlmacen::CreaTabla(const PasoCopia& paso) {
    // The column list and the "?,?" placeholder group are built in the same pass, so both follow
    // the declared column order that the batch values use. The separator is empty only before the
    // first column.
    std::string crea = "CREATE TABLE " + Cita(paso.tabla) + "(";
    std::string columnas, parametros;
    for (const auto& col : paso.columnas) {
        const char* sep = columnas.empty() ? "" : ",";
        crea += sep + Cita(col.nombre) + " " + col.tipo;
        columnas += sep + Cita(col.nombre);
        parametros += std::string(sep) + "?";
    }
    destino_.exec(crea + ")");
    const std::string inserta = "INSERT INTO " + Cita(paso.tabla) + "(" + columnas + ") VALUES";
    insercion_ = Prepara(inserta + "(" + parametros + ")");
    // The batch statement repeats the placeholder group kFilasPorInsercion times. With 3 columns
    // it takes 48 parameters.
    std::string varias = inserta;
    for (std::size_t i = 0; i < kFilasPorInsercion; ++i)
        varias += (i ? ",(" : "(") + parametros + ")";
    insercion_varias_ = Prepara(varias);
}

EscritorAlmacen::Sentencia EscritorAlmacen::Prepara(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    const int codigo = sqlite3_prepare_v2(destino_.getHandle(), sql.c_str(),
                                          static_cast<int>(sql.size()), &s, nullptr);
    // The handle is wrapped before the code is checked, so anything SQLite handed back is
    // finalized when the exception leaves.
    Sentencia r(s);
    if (codigo != SQLITE_OK) throw SQLite::Exception(destino_.getHandle(), codigo);
    return r;
}

void EscritorAlmacen::Inserta(const LoteFilas& filas) {
    std::size_t f = 0;
    while (f < filas.Filas()) {
        // With 40 rows, two batch statements take rows 0-31 and eight single-row statements take
        // the rest. Parameters are numbered from 1 across every row of one statement.
        const bool varias = filas.Filas() - f >= kFilasPorInsercion;
        sqlite3_stmt* s = varias ? insercion_varias_.get() : insercion_.get();
        int p = 1;
        for (const std::size_t fin = f + (varias ? kFilasPorInsercion : 1); f < fin; ++f)
            for (unsigned c = 0; c < filas.Columnas(); ++c) Enlaza(s, p++, filas, filas.En(f, c));
        const int codigo = sqlite3_step(s);
        if (codigo != SQLITE_DONE) throw SQLite::Exception(sqlite3_db_handle(s), codigo);
        // Reset lets the same statement run again; the next loop rebinds every parameter.
        sqlite3_reset(s);
    }
}

void EscritorAlmacen::CierraTabla(const PasoCopia& paso) {
    // The statements of the finished table are released before its indexes are registered.
    insercion_.reset();
    insercion_varias_.reset();
    for (const auto& indice : paso.indices) RegistraIndice(destino_, paso.tabla, indice);
    MarcaSoloLectura(destino_, paso.tabla);
}

}  // namespace modelos::db
