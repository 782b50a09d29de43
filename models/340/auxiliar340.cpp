/*
 * Builds and fills the model 340 scratch table from rows gathered in memory. LlenaAuxiliar340
 * opens a transaction and drops and recreates the table from kColumnas. InsertaFilas then walks
 * the gathered rows in order and writes each one through a single prepared INSERT held by
 * Insercion340. kColumnas sets both the table's layout and the position of each parameter in the
 * insertion, and Parametro resolves a name to that position while compiling. A line's values are
 * bound once and reused for every base or exempt row it yields, and each row's amounts and id are
 * bound just before it runs.
 */
#include "models/340/auxiliar340.h"

#include <SQLiteCpp/Statement.h>

#include <array>
#include <string_view>
#include <vector>

#include "db/esquema.h"
#include "db/motivo_sqlite.h"
#include "models/340/carga340.h"
#include "support/error.h"

namespace modelos {
namespace {

// The scratch table, as three parallel lists (name, SQL type, size).
struct ColumnaAuxiliar {
    const char* nombre;
    const char* tipo;
    // Width of a VARCHAR column; 0 for every DOUBLE, DATE and INTEGER column.
    int tamano;
};
// The order of this list is the column order of the created table and the parameter order of the
// INSERT. Adding, removing or reordering an entry moves every Parametro position with it, so the
// two stay in step.
constexpr std::array<ColumnaAuxiliar, 33> kColumnas = {{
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
    {"B_IMPONIBLE", "DOUBLE", 0},
    {"PORCEN_IVA", "DOUBLE", 0},
    {"IMP_IVA", "DOUBLE", 0},
    {"PORCEN_REC", "DOUBLE", 0},
    {"IMP_RECARGO", "DOUBLE", 0},
    {"FECHA_EXP", "DATE", 0},
    {"FECHA_OPERA", "DATE", 0},
    {"TIPO_IMPO", "DOUBLE", 0},
    {"DOCUMENTO", "VARCHAR", 40},
    {"ID", "INTEGER", 0},
    {"Tipo_Operacion", "INTEGER", 0},
    {"Tipo_Orig", "VARCHAR", 1},
    {"Ticket_Ini", "INTEGER", 0},
    {"Ticket_Fin", "INTEGER", 0},
    {"EFECTIVO", "DOUBLE", 0},
    {"CUENTAC", "VARCHAR", 15},
    {"ISO_PAIS", "VARCHAR", 2},
    {"DIR_INTRA", "VARCHAR", 40},
    {"POB_INTRA", "VARCHAR", 22},
    {"CP_INTRA", "VARCHAR", 10},
}};

// 1-based position of a scratch column among the parameters of the insertion,
// found while compiling.
consteval int Parametro(std::string_view nombre) {
    for (std::size_t i = 0; i < kColumnas.size(); ++i)
        if (nombre == kColumnas[i].nombre) return static_cast<int>(i + 1);
    // A name missing from kColumnas reaches this throw, and in a consteval call that makes the
    // build fail. Example: Parametro("MODELO") gives 2.
    throw "columna desconocida";
}

// Wraps a table or column name in double quotes, the SQL form of an identifier. A quote inside the
// name is not escaped.
std::string Cita(std::string_view nombre) {
    return "\"" + std::string(nombre) + "\"";
}

// Fills the statement's parameters with one scratch row at a time: the values
// of the line stay bound while its base and exempt rows are inserted.
class Insercion340 {
  public:
    Insercion340(db::Conexion& empresa, const ConstantesAuxiliar340& constantes)
        : s_(empresa.Sqlite(), Sql()) {
        // Six columns are the same for every row of the export, so they are bound once here.
        // Statement reset keeps bindings, so every later exec reuses them.
        s_.bind(Parametro("TIPO"), "2");
        s_.bind(Parametro("MODELO"), "340");
        s_.bind(Parametro("EJERCICIO"), constantes.ejercicio);
        s_.bind(Parametro("NIFDECLARANTE"), constantes.nif);
        s_.bind(Parametro("NIFREPRESENTANTE"), "");
        s_.bind(Parametro("TIPOHOJA"), "D");
    }

    // The texts stay bound without being copied: the line and its account
    // outlive its rows, and the texts worked out here are kept in members.
    void Linea(const LineaRecogida340& l) {
        // When the account is not in the chart, cuenta is null. Every account column then takes
        // the province of a blank postal code, a NULL country and empty address texts.
        const CuentaPlan340* cuenta = l.plan;
        // The book and origin keys are single chars. They are copied into members so that the
        // bindings made without copying have storage that outlives the row inserts.
        libro_.assign(1, l.libro);
        origen_.assign(1, l.origen);
        s_.bindNoCopy(Parametro("NIFDECLARADO"), l.nif);
        s_.bindNoCopy(Parametro("NOMBRE"), l.nombre);
        s_.bindNoCopy(Parametro("CODIGOPROVINCIA"), cuenta ? cuenta->Provincia : kSinProvincia);
        s_.bindNoCopy(Parametro("CLAVECODIGO"), libro_);
        // A line without a date stores NULL in both date columns. Otherwise one ISO text, kept in
        // fecha_, serves as both the expedition and the operation date.
        if (l.fecha.Vacia()) {
            s_.bind(Parametro("FECHA_EXP"));
            s_.bind(Parametro("FECHA_OPERA"));
        } else {
            fecha_ = FechaIso(l.fecha);
            s_.bindNoCopy(Parametro("FECHA_EXP"), fecha_);
            s_.bindNoCopy(Parametro("FECHA_OPERA"), fecha_);
        }
        s_.bindNoCopy(Parametro("DOCUMENTO"), l.factura);
        s_.bind(Parametro("Tipo_Operacion"), static_cast<int64_t>(l.tipoOperacion));
        s_.bindNoCopy(Parametro("Tipo_Orig"), origen_);
        s_.bind(Parametro("Ticket_Ini"), static_cast<int64_t>(l.ticketIni));
        s_.bind(Parametro("Ticket_Fin"), static_cast<int64_t>(l.ticketFin));
        s_.bind(Parametro("EFECTIVO"), l.efectivo);
        s_.bindNoCopy(Parametro("CUENTAC"), l.cuenta);
        // An empty country is stored as NULL, not as empty text. CargaPlanContable340 has already
        // emptied it for Spain.
        if (cuenta == nullptr || cuenta->IsoPais.empty())
            s_.bind(Parametro("ISO_PAIS"));
        else
            s_.bindNoCopy(Parametro("ISO_PAIS"), cuenta->IsoPais);
        s_.bindNoCopy(Parametro("DIR_INTRA"), cuenta ? cuenta->Domicilio : kVacio);
        s_.bindNoCopy(Parametro("POB_INTRA"), cuenta ? cuenta->Poblacion : kVacio);
        s_.bindNoCopy(Parametro("CP_INTRA"), cuenta ? cuenta->CPostal : kVacio);
    }

    // Binds one row's amounts and record number, runs the insertion and resets the statement for
    // the next row. The line's bindings are left in place.
    void Fila(const ImportesFila340& i, long long id) {
        s_.bind(Parametro("IMPORTE"), i.importe);
        s_.bind(Parametro("B_IMPONIBLE"), i.base);
        s_.bind(Parametro("PORCEN_IVA"), i.porcenIva);
        s_.bind(Parametro("IMP_IVA"), i.impIva);
        // Without a surcharge, both surcharge columns are NULL rather than 0.
        if (i.conRecargo) {
            s_.bind(Parametro("PORCEN_REC"), i.porcenRec);
            s_.bind(Parametro("IMP_RECARGO"), i.impRecargo);
        } else {
            s_.bind(Parametro("PORCEN_REC"));
            s_.bind(Parametro("IMP_RECARGO"));
        }
        s_.bind(Parametro("ID"), static_cast<int64_t>(id));
        s_.exec();
        s_.reset();
    }

  private:
    // Gives INSERT INTO "AuxiliarRegistrosIvaExportacion340"("TIPO","MODELO",...) VALUES(?,?,...),
    // with one ? for each of the 33 entries.
    static std::string Sql() {
        std::string columnas, valores;
        for (const auto& c : kColumnas) {
            columnas += (columnas.empty() ? "" : ",") + Cita(c.nombre);
            valores += valores.empty() ? "?" : ",?";
        }
        return "INSERT INTO " + Cita(kTablaAuxiliar340) + "(" + columnas + ") VALUES(" + valores +
               ")";
    }

    // Empty text of static lifetime, so it can be bound without copying for a missing account.
    inline static const std::string kVacio;
    // A counterpart missing from the chart of accounts: its postal code counts as five blanks.
    inline static const std::string kSinProvincia = CodigoProvincia340("     ");
    SQLite::Statement s_;
    std::string libro_, origen_, fecha_;
};

// When consecutive rows come from the same line, which is checked by comparing addresses, the
// line's values are not bound again. Only the row's amounts and id change.
void InsertaFilas(db::Conexion& empresa, const Recogida340& recogida,
                  const ConstantesAuxiliar340& constantes) {
    try {
        Insercion340 insercion(empresa, constantes);
        const LineaRecogida340* enlazada = nullptr;
        for (const FilaRecogida340& fila : recogida.Filas()) {
            const LineaRecogida340& l = recogida.LineaEn(fila.linea);
            if (&l != enlazada) insercion.Linea(l);
            enlazada = &l;
            insercion.Fila(ImportesDe(l, fila.parte), fila.id);
        }
    } catch (const SQLite::Exception& e) {
        throw Error("No se puede añadir una fila a la tabla " + std::string(kTablaAuxiliar340) +
                    " en " + empresa.RutaAlmacen().string() + ": " + db::MotivoSqlite(e));
    }
}

}  // namespace

// Splits kColumnas into the three parallel lists that CreaTabla takes. Example: the entry
// DIR_INTRA gives the name DIR_INTRA, the type VARCHAR and the size 40.
void CreaAuxiliar340(db::Conexion& empresa, Informe& informe) {
    std::vector<std::string> nombres, tipos;
    std::vector<int> tamanos;
    for (const auto& c : kColumnas) {
        nombres.emplace_back(c.nombre);
        tipos.emplace_back(c.tipo);
        tamanos.push_back(c.tamano);
    }
    CreaTabla(empresa, kTablaAuxiliar340, nombres, tipos, tamanos, true, informe);
    // The unique index on book key and record number makes a repeated id within one book fail its
    // insertion.
    CreaIndice(empresa, kTablaAuxiliar340, "Indice", "CLAVECODIGO,ID", true, true);
}

void LlenaAuxiliar340(db::Conexion& empresa, const Recogida340& recogida,
                      const ConstantesAuxiliar340& constantes) {
    // The transaction is confirmed only at the end. An exception from creating the table or
    // inserting a row skips Confirma, so neither the drop nor the new rows are kept.
    db::Transaccion transaccion(empresa);
    InformeMudo mudo;  // the lists of columns always agree: nothing to tell
    CreaAuxiliar340(empresa, mudo);
    InsertaFilas(empresa, recogida, constantes);
    transaccion.Confirma();
}

}  // namespace modelos
