#pragma once
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <cstddef>
#include <memory>
#include <string>

#include "db/paso_copia.h"

namespace modelos::db {

// Writes the steps of the copy of an Access file into the working store:
// each table with its declared types, its rows in the order given (rowid
// order), its index definitions (through RegistraIndice), and marks it
// read-only. Throws SQLite::Exception when SQLite refuses.
class EscritorAlmacen {
  public:
    explicit EscritorAlmacen(SQLite::Database& destino) : destino_(destino) {}
    void Aplica(const PasoCopia& paso);

  private:
    struct Finaliza {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    using Sentencia = std::unique_ptr<sqlite3_stmt, Finaliza>;
    // Rows inserted by one statement: its start and end cost as much as a few values.
    static constexpr std::size_t kFilasPorInsercion = 16;

    Sentencia Prepara(const std::string& sql);
    void CreaTabla(const PasoCopia& paso);
    void Inserta(const LoteFilas& filas);
    void CierraTabla(const PasoCopia& paso);

    SQLite::Database& destino_;
    // Of the table being written: one row, and many at once.
    Sentencia insercion_, insercion_varias_;
};

}  // namespace modelos::db
