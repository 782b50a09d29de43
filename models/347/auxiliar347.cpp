/*
 * Builds the model 347 scratch rows in memory, finds them by key and NIF with the NIF upper-cased,
 * then creates the SQLite scratch table and writes the rows into it. CreaAuxiliar347 drops and
 * recreates the table. GrabaAuxiliar347 prepares one insert and rebinds it for every row, in
 * creation order, inside the caller's transaction.
 */
#include "models/347/auxiliar347.h"

#include <SQLiteCpp/Statement.h>

#include "db/esquema.h"
#include "db/motivo_sqlite.h"
#include "support/error.h"
#include "support/texto.h"

namespace modelos {
namespace {

// One column of the table definition; tamano is 0 for types that take no length.
struct Columna {
    const char* nombre;
    const char* tipo;
    int tamano;
};

// The columns of the scratch table, in the order the table is created with.
constexpr Columna kColumnas[] = {
    {"ID", "AUTOINCREMENT", 0},
    {"TIPO", "VARCHAR", 1},
    {"MODELO", "VARCHAR", 3},
    {"EJERCICIO", "VARCHAR", 4},
    {"NIFDECLARANTE", "VARCHAR", 15},
    {"NIFDECLARADO", "VARCHAR", 15},
    {"NIFREPRESENTANTE", "VARCHAR", 15},
    {"NOMBRE", "VARCHAR", 40},
    {"TIPOHOJA", "VARCHAR", 1},
    {"CODIGOPROVINCIA", "VARCHAR", 2},
    {"CODIGOPAIS", "VARCHAR", 3},
    {"CLAVECODIGO", "VARCHAR", 1},
    {"IMPORTE", "DOUBLE", 0},
    {"RESTO", "VARCHAR", 230},
    {"EFECTIVO", "DOUBLE", 0},
    {"Imp_1Tri", "DOUBLE", 0},
    {"Imp_2Tri", "DOUBLE", 0},
    {"Imp_3Tri", "DOUBLE", 0},
    {"Imp_4Tri", "DOUBLE", 0},
    {"Imp_Cri_Caja", "DOUBLE", 0},
    {"Op_Cri_Caja", "BIT", 0},
    {"Op_Suj_Pas", "BIT", 0},
};

// RESTO is never written; ID is given by the database; CODIGOPAIS only for a
// party of another country.
constexpr const char* kInserta =
    "INSERT INTO AuxiliarRegistrosIvaExportacion(TIPO, MODELO, EJERCICIO, NIFDECLARANTE, "
    "NIFDECLARADO, NIFREPRESENTANTE, NOMBRE, TIPOHOJA, CODIGOPROVINCIA, CLAVECODIGO, IMPORTE, "
    "EFECTIVO, Imp_1Tri, Imp_2Tri, Imp_3Tri, Imp_4Tri, Imp_Cri_Caja, Op_Cri_Caja, Op_Suj_Pas, "
    "CODIGOPAIS) "
    "VALUES('2', '347', ?, ?, ?, '', ?, 'D', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// An absent amount is bound as null, so amount columns no invoice touched stay null.
void EnlazaOpcional(SQLite::Statement& s, int i, const std::optional<double>& v) {
    if (v)
        s.bind(i, *v);
    else
        s.bind(i);
}

}  // namespace

// The 0x1F separator keeps key and NIF apart: key "B" with NIF "x12" gives "B", 0x1F, "X12". Only
// ASCII lowercase letters are folded.
void Auxiliar347::Llave(std::string_view clave, std::string_view nif, std::string& llave) {
    llave.assign(clave);
    llave += '\x1f';
    for (char c : nif) llave += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

FilaAuxiliar347* Auxiliar347::Busca(std::string_view clave, std::string_view nif) {
    // The member buffer is reused, so a lookup allocates nothing once it has grown.
    Llave(clave, nif, buscada_);  // reused: no allocation per invoice
    auto it = posiciones_.find(buscada_);
    return it == posiciones_.end() ? nullptr : &filas_[it->second];
}

FilaAuxiliar347& Auxiliar347::Agrega(FilaAuxiliar347 fila) {
    std::string llave;
    Llave(fila.Clave, fila.Nif, llave);
    // Callers look up with Busca before adding; emplace leaves an existing key mapped to its first
    // position.
    posiciones_.emplace(std::move(llave), filas_.size());
    filas_.push_back(std::move(fila));
    // The reference stays valid only until the next Agrega, since push_back may reallocate the
    // vector.
    return filas_.back();
}

void CreaAuxiliar347(db::Conexion& con, Informe& informe) {
    std::vector<std::string> nombres, tipos;
    std::vector<int> tamanos;
    // Splits the column table into the three parallel lists that CreaTabla takes.
    for (const Columna& c : kColumnas) {
        nombres.emplace_back(c.nombre);
        tipos.emplace_back(c.tipo);
        tamanos.push_back(c.tamano);
    }
    CreaTabla(con, kAuxiliar347, nombres, tipos, tamanos, true, informe);
    // The unique index is on the same pair that Llave joins for lookups.
    CreaIndice(con, kAuxiliar347, "Indice", "CLAVECODIGO,NIFDECLARADO", true, true);
}

void GrabaAuxiliar347(db::Conexion& con, const Auxiliar347& aux, const std::string& ejercicio,
                      const std::string& nifDeclarante) {
    try {
        // Prepared once; each row only rebinds its placeholders.
        SQLite::Statement s(con.Sqlite(), kInserta);
        for (const FilaAuxiliar347& f : aux.Filas()) {
            // Placeholders are numbered from 1 in the order of kInserta's question marks after its
            // literal values. Positions 9 to 12 are Imp_1Tri to Imp_4Tri.
            s.bind(1, ejercicio);
            s.bind(2, nifDeclarante);
            s.bind(3, f.Nif);
            s.bind(4, f.Nombre);
            s.bind(5, f.Provincia);
            s.bind(6, f.Clave);
            s.bind(7, f.Importe);
            s.bind(8, f.Efectivo);
            for (int t = 0; t < 4; ++t) EnlazaOpcional(s, 9 + t, f.Trimestre[t]);
            EnlazaOpcional(s, 13, f.CriCaja);
            // The flags are stored as 1 or 0 in the BIT columns.
            s.bind(14, f.OpCriCaja ? 1 : 0);
            s.bind(15, f.OpSujPas ? 1 : 0);
            // An empty country is bound as null, so CODIGOPAIS is set only for parties of another
            // member state.
            if (f.Pais.empty())
                s.bind(16);
            else
                s.bind(16, f.Pais);
            s.exec();
            // Reset before the next row rebinds, so the statement can run again.
            s.reset();
        }
    } catch (const SQLite::Exception& e) {
        // A SQLite failure becomes an Error naming the table, the store path and the reason. Rows
        // already inserted are left to the caller's transaction.
        throw Error(std::string("No se puede grabar la tabla ") + kAuxiliar347 + " en " +
                    con.RutaAlmacen().string() + ": " + db::MotivoSqlite(e));
    }
}

}  // namespace modelos
