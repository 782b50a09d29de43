/*
 * Builds a native company store with the issued and received VAT registers and an empty
 * PlanContable, then fills the registers one line at a time. EmpresaNativa creates the store,
 * creates its tables through CreaRegistros, and sets the company's tax number, decimals and name.
 * An Insercion303 prepares its insert against an existing table, so build it only after the tables
 * exist. LineaSimple gives a one-rate Linea303 whose quota is worked out from its base and rate.
 */
#pragma once
// A native company store with the two VAT registers, for the tests and the
// benchmark of the 303: the registers have the columns of the accounting
// application's tables (as in the fixtures), lines are added one by one.
#include <SQLiteCpp/Statement.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "db/conexion.h"
#include "empresa/empresa.h"

namespace pruebas {

// One register line. Index 0 of each array goes to the column numbered 1, index 2 to the one
// numbered 3, and unused slots are bound as 0.0, not null. periodo goes to LiqTrimestre, tipo to
// TipoOperacion, and deducible to IvaDeducible as 1 or 0.
struct Linea303 {
    int periodo = 1;
    std::array<double, 3> base{}, iva{}, impIva{}, rec{}, impRec{};
    long long tipo = 0;
    bool deducible = true;
    std::string centro = "01";
};

inline const char* ColumnasRegistro() {
    return "(registroi TEXT, Fecha TEXT, Factura TEXT, Centro TEXT, Diario TEXT, Cuenta_I TEXT,"
           " Cif TEXT, Nombre TEXT, TipoOperacion INTEGER, Base1 REAL, Base2 REAL, Base3 REAL,"
           " Iva1 REAL, Iva2 REAL, Iva3 REAL, Imp_Iva1 REAL, Imp_Iva2 REAL, Imp_Iva3 REAL,"
           " Rec1 REAL, Rec2 REAL, Rec3 REAL, Imp_Rec1 REAL, Imp_Rec2 REAL, Imp_Rec3 REAL,"
           " Exenta REAL, TOTAL REAL, Efectivo REAL, OperaTerceros INTEGER, CRITERIO_CAJA INTEGER,"
           " CRI_CAJA_PTECOBRO REAL, LiqTrimestre INTEGER, Ticket_Ini INTEGER, Ticket_Fin INTEGER,"
           " BaseRet REAL, Ret REAL, Imp_Ret REAL, IvaDeducible INTEGER)";
}

// This is a plain CREATE TABLE with no IF NOT EXISTS, so calling it on a store that already has
// these tables throws.
inline void CreaRegistros(modelos::db::Conexion& c) {
    for (const char* t : {"FacturasEmitidas", "FacturasRecibidas"})
        c.Sqlite().exec(std::string("CREATE TABLE ") + t + ColumnasRegistro());
    c.Sqlite().exec("CREATE TABLE PlanContable (Cuenta TEXT, Titulo TEXT, NCC TEXT)");
}

// Adds lines to one register through one prepared statement.
class Insercion303 {
  public:
    Insercion303(modelos::db::Conexion& c, const std::string& tabla)
        : s_(c.Sqlite(),
             "INSERT INTO " + tabla +
                 " (registroi, Centro, TipoOperacion, Base1, Base2, Base3, Iva1, Iva2, Iva3,"
                 " Imp_Iva1, Imp_Iva2, Imp_Iva3, Rec1, Rec2, Rec3, Imp_Rec1, Imp_Rec2, Imp_Rec3,"
                 " LiqTrimestre, IvaDeducible) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                 " ?, ?, ?, ?, ?, ?)") {}

    void Anade(const Linea303& l) {
        int n = 1;
        // registroi is this inserter's own count as text, "1" for the first line, so two inserters
        // on the same table repeat values.
        s_.bind(n++, std::to_string(++contador_));
        s_.bind(n++, l.centro);
        s_.bind(n++, static_cast<int64_t>(l.tipo));
        for (const auto* a : {&l.base, &l.iva, &l.impIva, &l.rec, &l.impRec})
            for (double v : *a) s_.bind(n++, v);
        s_.bind(n++, l.periodo);
        s_.bind(n++, l.deducible ? 1 : 0);
        s_.exec();
        // Resetting lets the prepared statement run again; all 20 parameters are bound afresh on
        // the next call.
        s_.reset();
    }

  private:
    SQLite::Statement s_;
    long long contador_ = 0;
};

// A company context over a new native store.
inline modelos::ContextoEmpresa EmpresaNativa(const std::filesystem::path& ruta,
                                              int decimales = 2) {
    modelos::ContextoEmpresa ctx;
    ctx.BaseEmpresa = modelos::db::Conexion::CreaNativa(ruta);
    CreaRegistros(*ctx.BaseEmpresa);
    ctx.Empresa.Nif = "B12345678";
    ctx.Empresa.Decimales = decimales;
    ctx.Fila.Nombre = "Prueba, S.L.";
    return ctx;
}

inline Linea303 LineaSimple(int periodo, double base, double iva, long long tipo = 0) {
    Linea303 l;
    l.periodo = periodo;
    l.base[0] = base;
    l.iva[0] = iva;
    // The quota is base × rate / 100, so base 100 at 21 gives 21; every other slot stays zero.
    l.impIva[0] = base * iva / 100;
    l.tipo = tipo;
    return l;
}

}  // namespace pruebas
