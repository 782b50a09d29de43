/*
 * Walks the user tables of an Access file through libmdb and hands each one out as a sequence of
 * copy steps. Siguiente works as a small state machine. With no table open it opens the next
 * catalog entry as a Tabla step with its columns and SQL types. While a LectorFilas is open, each
 * call yields a Filas batch. When the rows run out, CierraTabla checks the row count and yields
 * FinTabla with the indexes. Each definition page is checked with DefinicionLegible before libmdb
 * reads it, and damage throws Danado naming the file.
 */
#include "db/lector_access.h"

#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace modelos::db {

namespace {

constexpr int kIndiceClaveAjena = 2;          // Jet's own index behind a relationship
constexpr unsigned long kPaginaCatalogo = 2;  // definition of MSysObjects

// mdb_read_table takes the usage map of a table definition on trust, and a
// damaged reference sends libmdb through a null pointer: check it first.
bool DefinicionLegible(MdbHandle* mdb, std::uintmax_t paginas, unsigned long tdef) {
    const auto pagina_legible = [&](std::uintmax_t p) {
        // A page counts only if it is not page 0, lies inside the file and can be read whole.
        return p != 0 && p < paginas && mdb_read_pg(mdb, p) == mdb->fmt->pg_size;
    };
    if (!pagina_legible(tdef) || mdb->pg_buf[0] != MDB_PAGE_TABLE) return false;
    // Read before the next pagina_legible reloads pg_buf. The low byte is a row and the rest a
    // page, so 0x00000C03 means row 3 of page 12. That row must exist on that page and hold at
    // least 5 bytes.
    const auto mapa = Lee<uint32_t>(mdb->pg_buf + mdb->fmt->tab_usage_map_offset);
    const int fila = static_cast<int>(mapa & 0xff);
    int inicio = 0;
    std::size_t tamano = 0;
    return pagina_legible(mapa >> 8) &&
           fila < Lee<uint16_t>(mdb->pg_buf + mdb->fmt->row_count_offset) &&
           mdb_find_row(mdb, fila, &inicio, &tamano) == 0 && tamano >= 5;
}

// Declared types give the SQLite affinity each value keeps.
std::string TipoSql(const MdbColumn& col) {
    switch (col.col_type) {
        case MDB_TEXT: {
            // Jet 3 counts the size in bytes of its code page, later versions in UCS-2.
            const bool jet3 = col.table->entry->mdb->f->jet_version == MDB_VER_JET3;
            // A later-version text of col_size 100 bytes holds 50 characters, giving VARCHAR(50).
            return "VARCHAR(" + std::to_string(jet3 ? col.col_size : col.col_size / 2) + ")";
        }
        case MDB_MEMO:
            return "LONGTEXT";
        case MDB_BYTE:
            return "TINYINT";
        case MDB_INT:
            return "SMALLINT";
        case MDB_LONGINT:
            return "INTEGER";
        case MDB_FLOAT:
        case MDB_DOUBLE:
            return "DOUBLE";
        case MDB_MONEY:
            return "CURRENCY";
        case MDB_BOOL:
            return "BIT";
        case MDB_DATETIME:
            return "DATETIME";
        default:
            return "BLOB";
    }
}

MdbColumn* Columna(MdbTableDef* tabla, unsigned i) {
    return static_cast<MdbColumn*>(g_ptr_array_index(tabla->columns, i));
}

std::vector<DefIndice> Indices(const fs::path& ruta, MdbTableDef* tabla) {
    std::vector<DefIndice> r;
    const unsigned indices = tabla->indices ? tabla->indices->len : 0;
    for (unsigned i = 0; i < indices; ++i) {
        auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(tabla->indices, i));
        // Kind 2 is skipped. Flag bit 0x01 marks unique and kind 1 a primary key, which is made
        // unique too. Key columns are 1-based; one outside 1..num_cols throws instead of indexing
        // past the column array.
        if (idx->index_type == kIndiceClaveAjena) continue;
        DefIndice def{idx->name, {}, (idx->flags & 0x01) != 0, idx->index_type == 1};
        def.unico = def.unico || def.primario;
        for (unsigned k = 0; k < idx->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
            const int n = idx->key_col_num[k];
            if (n < 1 || n > static_cast<int>(tabla->num_cols))
                throw Danado(ruta, "índice " + def.nombre + " de la tabla " + tabla->name);
            def.columnas.push_back(Columna(tabla, static_cast<unsigned>(n - 1))->name);
        }
        r.push_back(std::move(def));
    }
    return r;
}

}  // namespace

LectorAccess::LectorAccess(fs::path ruta, Mdb mdb) : ruta_(std::move(ruta)), mdb_(std::move(mdb)) {
    // The catalog definition is checked before mdb_read_catalog reads it; an empty catalog counts
    // as damage too.
    if (!DefinicionLegible(mdb_.get(), PaginasDe(ruta_, mdb_.get()), kPaginaCatalogo))
        throw Danado(ruta_, "sin catálogo");
    // The catalog is read once: every table entry points into it.
    catalogo_ = mdb_read_catalog(mdb_.get(), MDB_TABLE);
    if (!catalogo_ || catalogo_->len == 0) throw Danado(ruta_, "sin catálogo");
}

bool LectorAccess::Siguiente(PasoCopia& paso) {
    if (filas_) {
        if (filas_->Llena(paso.filas)) {
            paso.clase = PasoCopia::Clase::Filas;
            return true;
        }
        CierraTabla(paso);
        return true;
    }
    while (entrada_ < catalogo_->len) {
        // entrada_ advances before the table opens; non-table and system entries are skipped
        // without yielding a step.
        auto* entrada = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalogo_, entrada_++));
        if (entrada->object_type != MDB_TABLE || mdb_is_system_table(entrada)) continue;
        AbreTabla(entrada, paso);
        return true;
    }
    return false;
}

void LectorAccess::AbreTabla(MdbCatalogEntry* entrada, PasoCopia& paso) {
    if (!DefinicionLegible(entrada->mdb, PaginasDe(ruta_, entrada->mdb), entrada->table_pg))
        throw Danado(ruta_, std::string("tabla ") + entrada->object_name);
    // The same check guards the table's own definition page before mdb_read_table trusts it.
    tabla_.reset(mdb_read_table(entrada));
    if (!tabla_ || !mdb_read_columns(tabla_.get()) || tabla_->num_cols == 0)
        throw Danado(ruta_, std::string("tabla ") + entrada->object_name);
    if (auto fallo = FalloDefinicion(tabla_.get()); !fallo.empty())
        throw Danado(ruta_, "definición de la tabla " + std::string(tabla_->name) + ", " + fallo);
    mdb_read_indices(tabla_.get());
    // A name EsTablaInterna reserves would clash with the store's bookkeeping tables, so such a
    // table is refused.
    if (EsTablaInterna(tabla_->name))
        throw Error("La tabla " + std::string(tabla_->name) + " del fichero " + ruta_.string() +
                    " tiene un nombre reservado por el programa.");

    paso.clase = PasoCopia::Clase::Tabla;
    paso.tabla = tabla_->name;
    paso.columnas.clear();
    for (unsigned i = 0; i < tabla_->num_cols; ++i) {
        const MdbColumn& col = *Columna(tabla_.get(), i);
        if (SeCopia(col)) paso.columnas.push_back({col.name, TipoSql(col)});
    }
    // LectorFilas holds tabla_.get(), so filas_ is created last here and reset before tabla_ in
    // CierraTabla.
    filas_ = std::make_unique<LectorFilas>(ruta_, tabla_.get());
}

void LectorAccess::CierraTabla(PasoCopia& paso) {
    // Jet keeps the row count in the table definition: fewer rows read means
    // pages that could not be read.
    const unsigned long filas = filas_->Filas();
    if (filas != tabla_->num_rows)
        throw Danado(ruta_, "la tabla " + std::string(tabla_->name) + " declara " +
                                std::to_string(tabla_->num_rows) + " filas y se leen " +
                                std::to_string(filas));
    paso.clase = PasoCopia::Clase::FinTabla;
    paso.tabla = tabla_->name;
    // The index definitions reach the copy only in the FinTabla step, after every row.
    paso.indices = Indices(ruta_, tabla_.get());
    filas_.reset();
    tabla_.reset();
}

}  // namespace modelos::db
