/*
 * Builds a throwaway company: a master database with company 1 of 2023 and its currency, plus an
 * empty company database. Rows are added one at a time through Cuenta and Linea. Contexto then
 * closes every handle and reopens the directory through SeleccionaEmpresa. Because Contexto drops
 * the connection, all rows have to be added before it is called.
 */
#pragma once
// A data directory of native stores made line by line, for the cases the
// Access fixtures do not hold and for the timing of large registers.
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "db/conexion.h"
#include "db/demo.h"
#include "empresa/empresa.h"

namespace pruebas {

// One invoice row; the three-slot arrays become the columns ending in 1, 2 and 3 of each amount,
// and the defaults give an issued line dated in May.
struct Linea340 {
    std::string registroi;
    int liq = 2;  // second quarter
    std::string fecha = "2023-05-10";
    std::string factura = "F-1";
    std::string centro = "01";
    std::string diario = "VEN";
    std::string cuenta = "43000001";
    std::string cif = "B-12345678";
    std::string nombre = "Cliente de Prueba, S.L.";
    int tipo = 0;
    double base[3] = {0, 0, 0};
    double iva[3] = {0, 0, 0};
    double impIva[3] = {0, 0, 0};
    double rec[3] = {0, 0, 0};
    double impRec[3] = {0, 0, 0};
    double exenta = 0, total = 0, efectivo = 0;
    long long ticketIni = 0, ticketFin = 0;
};

// An issued line of one base at 21%, invoice "F-" and its register number.
inline Linea340 Linea(const std::string& registroi, double base1,
                      const std::string& cuenta = "43000001") {
    Linea340 l;
    l.registroi = registroi;
    l.factura = "F-" + registroi;
    l.cuenta = cuenta;
    l.base[0] = base1;
    l.iva[0] = 21;
    // For a base of 100 this gives a VAT amount of 21 and a total of 121.
    l.impIva[0] = base1 * 0.21;
    l.total = base1 * 1.21;
    return l;
}

// MAESTROS.MDB with company 1 of 2023 and 001-2023.MDB with empty registers.
class Datos340 {
  public:
    // The currency row that gets the decimals is the one with code 1, which the company row names
    // in CodigoMoneda.
    explicit Datos340(const std::filesystem::path& dir, int decimales = 2) : dir_(dir) {
        auto maestro = modelos::db::Conexion::CreaNativa(dir / "MAESTROS.MDB");
        maestro->Sqlite().exec(
            "PRAGMA synchronous=OFF");  // test data: no need to wait for the disk
        modelos::db::CreaTablasMaestro(*maestro);
        maestro->Ejecuta(
            "INSERT INTO Empresas(Codigo, Ejercicio, Cif, Nombre, Cierre, CodigoMoneda, NDig) "
            "VALUES(1, 2023, 'B-46000018', 'Pruebas Peñalver, S.L.', '2023-12-31', 1, 8)");
        // The cast to long long selects the integer form of the bound value.
        maestro->Ejecuta("INSERT INTO Divisas VALUES(1, ?, 'Euro')", {(long long)decimales});
        empresa_ = modelos::db::Conexion::CreaNativa(dir / "001-2023.MDB");
        empresa_->Sqlite().exec("PRAGMA synchronous=OFF");
        modelos::db::CreaTablasEmpresa(*empresa_);
    }

    modelos::db::Conexion& Empresa() { return *empresa_; }

    void Cuenta(const std::string& cuenta, std::optional<std::string> postal,
                std::optional<std::string> pais = std::nullopt) {
        // An empty optional becomes a default-constructed Valor, and a present one becomes its
        // text.
        auto v = [](const std::optional<std::string>& s) {
            return s ? modelos::db::Valor(*s) : modelos::db::Valor();
        };
        empresa_->Ejecuta(
            "INSERT INTO PlanContable(Cuenta, C_Postal, COD_PAIS, Domicilio, Poblacion) "
            "VALUES(?,?,?,?,?)",
            {cuenta, v(postal), v(pais), "Calle " + cuenta, "Poblacion " + cuenta});
    }

    // "FacturasEmitidas" or "FacturasRecibidas", through one prepared statement
    // per table so that a million lines take seconds.
    void Linea(const std::string& tabla, const Linea340& l) {
        // The order of the binds must follow the column list in Sentencia: nine scalars, fifteen
        // amounts, then the exempt amount, total, cash, quarter and the two tickets, 30 in all.
        auto& s = Sentencia(tabla);
        int n = 1;
        s.bind(n++, l.registroi);
        s.bind(n++, l.fecha);
        s.bind(n++, l.factura);
        s.bind(n++, l.centro);
        s.bind(n++, l.diario);
        s.bind(n++, l.cuenta);
        s.bind(n++, l.cif);
        s.bind(n++, l.nombre);
        s.bind(n++, l.tipo);
        for (const double* v : {l.base, l.iva, l.impIva, l.rec, l.impRec})
            for (int i = 0; i < 3; ++i) s.bind(n++, v[i]);
        s.bind(n++, l.exenta);
        s.bind(n++, l.total);
        s.bind(n++, l.efectivo);
        s.bind(n++, l.liq);
        s.bind(n++, static_cast<int64_t>(l.ticketIni));
        s.bind(n++, static_cast<int64_t>(l.ticketFin));
        s.exec();
        // Resetting lets the same prepared statement run again for the next line.
        s.reset();
    }

    modelos::ContextoEmpresa Contexto() {
        // The statements are released first and the connection next, so that the company file is
        // closed before SeleccionaEmpresa opens the directory.
        emitidas_.reset();
        recibidas_.reset();
        empresa_.reset();
        return modelos::SeleccionaEmpresa(dir_.string() + "/", 1, 2023);
    }

  private:
    SQLite::Statement& Sentencia(const std::string& tabla) {
        // Any table name other than "FacturasEmitidas" uses the statement for received invoices.
        auto& s = tabla == "FacturasEmitidas" ? emitidas_ : recibidas_;
        // The statement is prepared once, on the first line for its table, and is then reused for
        // every later line.
        if (!s)
            s = std::make_unique<SQLite::Statement>(
                empresa_->Sqlite(),
                "INSERT INTO " + tabla +
                    "(registroi, Fecha, Factura, Centro, Diario, Cuenta_I, Cif, Nombre, "
                    "TipoOperacion, Base1, Base2, Base3, Iva1, Iva2, Iva3, Imp_Iva1, Imp_Iva2, "
                    "Imp_Iva3, Rec1, Rec2, Rec3, Imp_Rec1, Imp_Rec2, Imp_Rec3, Exenta, TOTAL, "
                    "Efectivo, LiqTrimestre, Ticket_Ini, Ticket_Fin) "
                    "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        return *s;
    }

    std::filesystem::path dir_;
    std::shared_ptr<modelos::db::Conexion> empresa_;
    std::unique_ptr<SQLite::Statement> emitidas_, recibidas_;
};

}  // namespace pruebas
