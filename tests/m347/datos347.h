/*
 * Builds a throw-away data directory for the model 347 tests and the benchmark. The constructor
 * creates MAESTROS.MDB holding company 1 of 2023 and 001-2023.MDB with empty company tables.
 * Cuenta and Linea then add plan accounts and register lines through the object's own connection.
 * Contexto releases that connection and selects the company through the library, so the export
 * opens the stores itself. For that reason every Cuenta and Linea call belongs before Contexto. A
 * default Linea347 is a line of 1000 dated in the first quarter of 2023, for NIF B12345674 and
 * account 43000001.
 */
#pragma once
// A data directory of native stores made line by line, for the cases the
// Access fixtures do not hold and for the timing of large registers.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "db/conexion.h"
#include "db/demo.h"
#include "empresa/empresa.h"

namespace pruebas {

struct Linea347 {
    std::string registroi;
    std::string fecha = "2023-03-01";
    std::string cif = "B12345674";
    double total = 1000;
    std::string nombre = "Tercero de Prueba, S.L.";
    std::string cuenta = "43000001";
    std::string centro = "01";
    std::string diario = "VEN";
    // Written as OperaTerceros 1 or 0.
    bool marcada = true;
    int tipo = 0;
    double base1 = 0, base2 = 0, base3 = 0;
    double efectivo = 0;
    bool criterioCaja = false;
    double pteCobro = 0;
};

// MAESTROS.MDB with company 1 of 2023 and 001-2023.MDB with empty registers.
class Datos347 {
  public:
    explicit Datos347(const std::filesystem::path& dir) : dir_(dir) {
        auto maestro = modelos::db::Conexion::CreaNativa(dir / "MAESTROS.MDB");
        SinEsperas(*maestro);
        modelos::db::CreaTablasMaestro(*maestro);
        maestro->Ejecuta(
            "INSERT INTO Empresas(Codigo, Ejercicio, Cif, Nombre, Cierre, CodigoMoneda, NDig) "
            "VALUES(1, 2023, 'B-46000018', 'Pruebas Peñalver, S.L.', '2023-12-31', 1, 8)");
        maestro->Ejecuta("INSERT INTO Divisas VALUES(1, 2, 'Euro')");
        empresa_ = modelos::db::Conexion::CreaNativa(dir / "001-2023.MDB");
        SinEsperas(*empresa_);
        modelos::db::CreaTablasEmpresa(*empresa_);
    }

    modelos::db::Conexion& Empresa() { return *empresa_; }

    // A missing provincia is stored as a null COD_PROVINCIA, not as 0.
    void Cuenta(const std::string& cuenta, const std::string& postal,
                std::optional<long long> provincia = std::nullopt) {
        empresa_->Ejecuta(
            "INSERT INTO PlanContable(Cuenta, C_Postal, COD_PROVINCIA) VALUES(?,?,?)",
            {cuenta, postal, provincia ? modelos::db::Valor(*provincia) : modelos::db::Valor()});
    }

    // "FacturasEmitidas" or "FacturasRecibidas".
    void Linea(const std::string& tabla, const Linea347& l) {
        // The bools and tipo are cast to long long so they are bound as integers, in the same
        // column order as bench347's Insercion.
        empresa_->Ejecuta(
            "INSERT INTO " + tabla +
                "(registroi, Fecha, Centro, Diario, OperaTerceros, Cuenta_I, Cif, Nombre, "
                "TipoOperacion, Base1, Base2, Base3, TOTAL, Efectivo, CRITERIO_CAJA, "
                "CRI_CAJA_PTECOBRO) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {l.registroi, l.fecha, l.centro, l.diario, (long long)l.marcada, l.cuenta, l.cif,
             l.nombre, (long long)l.tipo, l.base1, l.base2, l.base3, l.total, l.efectivo,
             (long long)l.criterioCaja, l.pteCobro});
    }

    modelos::ContextoEmpresa Contexto() {
        // Releases this object's connection first, so Empresa, Cuenta and Linea are left with none
        // to use after this call.
        empresa_.reset();
        return modelos::SeleccionaEmpresa(dir_.string() + "/", 1, 2023);
    }

  private:
    // Throw-away stores: no waiting for the disk after every statement.
    static void SinEsperas(modelos::db::Conexion& con) {
        con.Sqlite().exec("PRAGMA synchronous=OFF");
    }

    std::filesystem::path dir_;
    std::shared_ptr<modelos::db::Conexion> empresa_;
};

}  // namespace pruebas
