#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>

#include "db/filas_access.h"
#include "db/lectura_mdb.h"
#include "db/paso_copia.h"

namespace modelos::db {

// The user tables of an Access file, read with libmdb as the steps of their
// copy: each table's columns with their SQL types, its rows in batches in
// the file's natural order, then its index definitions. The file is only read.
// Whatever thread calls Siguiente must be the only one using the handle.
class LectorAccess {
  public:
    // Reads the catalog of the open file. Throws modelos::Error naming the
    // file when it has none.
    LectorAccess(std::filesystem::path ruta, Mdb mdb);

    // Fills `paso` with the next step; false after the last table. Throws
    // modelos::Error naming the file when it is damaged.
    bool Siguiente(PasoCopia& paso);

  private:
    void AbreTabla(MdbCatalogEntry* entrada, PasoCopia& paso);
    void CierraTabla(PasoCopia& paso);

    std::filesystem::path ruta_;
    Mdb mdb_;
    GPtrArray* catalogo_ = nullptr;  // belongs to the handle
    unsigned entrada_ = 0;           // next one of the catalog
    TablaMdb tabla_;                 // being copied
    std::unique_ptr<LectorFilas> filas_;
};

}  // namespace modelos::db
