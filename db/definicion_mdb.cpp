#include "db/definicion_mdb.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "support/texto.h"

namespace modelos::db {

namespace {

MdbColumn* Columna(MdbTableDef* tabla, unsigned i) {
    return static_cast<MdbColumn*>(g_ptr_array_index(tabla->columns, i));
}

// The types Jet and ACE write in a user table; any other value is damage.
bool TipoConocido(int tipo) {
    return (tipo >= MDB_BOOL && tipo <= MDB_MEMO) || tipo == MDB_REPID || tipo == MDB_NUMERIC ||
           tipo == MDB_COMPLEX;
}

std::string Describe(const MdbColumn& col, const std::string& que) {
    return "columna " + std::string(col.name) + ": " + que;
}

// Type, kind (fixed or variable) and size must agree: a damaged flag or size
// would read the value from the wrong bytes.
std::string FalloDeTipo(const MdbColumn& col) {
    if (!TipoConocido(col.col_type))
        return Describe(col, "tipo desconocido " + std::to_string(col.col_type));
    const int bytes = BytesFijos(col.col_type);
    if ((bytes > 0 || col.col_type == MDB_BOOL) && !col.is_fixed)
        return Describe(col, "tipo de longitud fija guardado como variable");
    if (bytes > 0 && col.col_size != bytes)
        return Describe(col, "longitud " + std::to_string(col.col_size) + " para su tipo");
    if ((col.col_type == MDB_MEMO || col.col_type == MDB_OLE) && col.is_fixed)
        return Describe(col, "tipo de longitud variable guardado como fijo");
    return {};
}

// Fixed values lie side by side in the row's fixed part: none may overlap
// another one or reach past the largest row a page can hold.
std::string FalloDeFijas(MdbTableDef* tabla) {
    std::vector<std::pair<int, const MdbColumn*>> fijas;
    for (unsigned i = 0; i < tabla->num_cols; ++i) {
        const MdbColumn* col = Columna(tabla, i);
        if (col->is_fixed && col->col_type != MDB_BOOL) fijas.emplace_back(col->fixed_offset, col);
    }
    std::sort(fijas.begin(), fijas.end());
    const int limite = static_cast<int>(tabla->entry->mdb->fmt->pg_size);
    for (std::size_t i = 0; i < fijas.size(); ++i) {
        const MdbColumn& col = *fijas[i].second;
        const int fin = col.fixed_offset + col.col_size;
        if (col.col_size <= 0 || fin > limite) return Describe(col, "posición fuera de la fila");
        if (i + 1 < fijas.size() && fin > fijas[i + 1].first)
            return Describe(col, "se solapa con " + std::string(fijas[i + 1].second->name));
    }
    return {};
}

// Jet takes a column name from Access's own rules: text of its code page,
// printable, without . ! ` [ ] and not starting with a blank. A damaged byte
// of the name's UCS-2 reaches us as a character outside that set (a CJK
// character, a control character), and the column would then read as
// missing: the definition is damaged.
bool NombreValido(std::string_view nombre) {
    if (nombre.empty() || nombre.front() == ' ' || Cp1252AUtf8(Utf8ACp1252(nombre)) != nombre)
        return false;
    for (const unsigned char c : Utf8ACp1252(nombre)) {
        if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            return false;
        if (std::string_view(".!`[]").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    return true;
}

// A name for a message: control characters shown as "?".
std::string Imprimible(std::string_view nombre) {
    std::string r(nombre);
    for (char& c : r)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return r;
}

// Column numbers index the row's null mask and variable numbers its table of
// offsets: each must be unique and within the count the definition stores.
std::string FalloDeNumeros(MdbTableDef* tabla, unsigned maximo) {
    std::set<int> numeros;
    std::set<unsigned> variables;
    std::set<std::string> nombres;
    for (unsigned i = 0; i < tabla->num_cols; ++i) {
        const MdbColumn& col = *Columna(tabla, i);
        if (col.col_num < 0 || static_cast<unsigned>(col.col_num) >= maximo ||
            !numeros.insert(col.col_num).second)
            return Describe(col, "número de columna " + std::to_string(col.col_num));
        if (!col.is_fixed &&
            (col.var_col_num >= tabla->num_var_cols || !variables.insert(col.var_col_num).second))
            return Describe(col, "número de columna variable " + std::to_string(col.var_col_num));
        if (col.name[0] == '\0') return "columna sin nombre";
        if (!NombreValido(col.name))
            return "columna " + std::to_string(i + 1) + ", nombre no válido \"" +
                   Imprimible(col.name) + "\"";
        if (!nombres.insert(Minusculas(col.name)).second) return Describe(col, "nombre repetido");
    }
    return {};
}

// The highest column count the table ever had (deleted columns keep their
// numbers), stored just before the variable and current counts.
unsigned ColumnasMaximas(MdbTableDef* tabla) {
    MdbHandle* mdb = tabla->entry->mdb;
    if (mdb_read_pg(mdb, tabla->entry->table_pg) != mdb->fmt->pg_size) return 0;
    const unsigned char* p = mdb->pg_buf + mdb->fmt->tab_num_cols_offset - 4;
    return p[0] | (p[1] << 8);
}

}  // namespace

int BytesFijos(int tipo) {
    switch (tipo) {
        case MDB_BYTE:
            return 1;
        case MDB_INT:
            return 2;
        case MDB_LONGINT:
        case MDB_FLOAT:
            return 4;
        case MDB_DOUBLE:
        case MDB_MONEY:
        case MDB_DATETIME:
            return 8;
        case MDB_REPID:
            return 16;
        case MDB_NUMERIC:
            return 17;
        default:
            return 0;
    }
}

std::string FalloDefinicion(MdbTableDef* tabla) {
    // libmdb makes room for every index the definition counts before reading
    // any: a damaged count would take all the memory there is. Jet keeps at
    // most 32 indexes a table; the bound leaves room for files of other tools.
    constexpr unsigned kIndicesMaximos = 255;
    if (tabla->num_idxs > kIndicesMaximos || tabla->num_real_idxs > tabla->num_idxs)
        return "cuenta de índices " + std::to_string(tabla->num_idxs) + " (" +
               std::to_string(tabla->num_real_idxs) + " reales)";
    const unsigned maximo = ColumnasMaximas(tabla);
    if (tabla->num_cols > maximo || tabla->num_var_cols > maximo)
        return "cuenta de columnas " + std::to_string(tabla->num_cols) + " para " +
               std::to_string(maximo);
    for (unsigned i = 0; i < tabla->num_cols; ++i)
        if (auto fallo = FalloDeTipo(*Columna(tabla, i)); !fallo.empty()) return fallo;
    if (auto fallo = FalloDeNumeros(tabla, maximo); !fallo.empty()) return fallo;
    return FalloDeFijas(tabla);
}

}  // namespace modelos::db
