/*
 * Builds native test databases in a directory: a master file with one company and one currency,
 * and an empty company file for 2023. Received-invoice lines are then added to the company file,
 * either from a given list or generated in bulk for benchmarks. Both paths insert through
 * Insercion, which binds each line into one prepared statement and runs inside a transaction
 * committed only after the last line.
 */
#include "datos_nativos.h"

#include <SQLiteCpp/Statement.h>

#include "db/demo.h"

namespace pruebas {

namespace fs = std::filesystem;
using modelos::db::Conexion;

// Creates MAESTROS.MDB and 001-2023.MDB and returns the connection to the company file.
std::shared_ptr<Conexion> CreaDatosNativos(const fs::path& dir) {
    auto maestro = Conexion::CreaNativa(dir / "MAESTROS.MDB");
    modelos::db::CreaTablasMaestro(*maestro);
    maestro->Ejecuta(
        "INSERT INTO Empresas VALUES(1, 2023, 'B-46000018', 'Alquileres Nativos, S.L.', "
        "'2023-12-31', 1, 8, 'CL', 'Mayor', '1', NULL, NULL, NULL, '960000000', 'Valencia', "
        "'Valencia', '46001')");
    maestro->Ejecuta("INSERT INTO Divisas VALUES(1, 2, 'Euro')");
    auto empresa = Conexion::CreaNativa(dir / "001-2023.MDB");
    modelos::db::CreaTablasEmpresa(*empresa);
    return empresa;
}

namespace {

// Prepares the insert once and reuses it for every line. registroi counts from 1 for each
// Insercion.
class Insercion {
  public:
    explicit Insercion(Conexion& empresa)
        : s_(empresa.Sqlite(),
             "INSERT INTO FacturasRecibidas(registroi, Fecha, Centro, Diario, Cuenta_I, Cif, "
             "Nombre, TipoOperacion, Base1, Iva1, BaseRet, Ret, Imp_Ret) "
             "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)") {}

    void Anade(const LineaRecibida& l) {
        s_.bind(1, std::to_string(++numero_));
        s_.bind(2, modelos::FechaIso(l.fecha));
        s_.bind(3, l.centro);
        s_.bind(4, l.diario);
        s_.bind(5, l.cuenta);
        s_.bind(6, l.cif);
        s_.bind(7, l.nombre);
        s_.bind(8, l.tipo);
        s_.bind(9, l.base);
        // Iva1 is always 21, and BaseRet repeats the line's base.
        s_.bind(10, 21.0);
        s_.bind(11, l.base);
        s_.bind(12, l.ret);
        s_.bind(13, l.retenido);
        s_.exec();
        // Resetting after each execution lets the same statement be bound again for the next line.
        s_.reset();
    }

  private:
    SQLite::Statement s_;
    long long numero_ = 0;
};

}  // namespace

void AnadeRecibidas(Conexion& empresa, const std::vector<LineaRecibida>& lineas) {
    // A single transaction holds every line, and Confirma is reached only after all of them are
    // inserted.
    modelos::db::Transaccion t(empresa);
    Insercion ins(empresa);
    for (const auto& l : lineas) ins.Anade(l);
    t.Confirma();
}

void GeneraRegistro(Conexion& empresa, long long lineas, int cada) {
    // Creates 400 landlord accounts, 41100000 to 41100399, with provinces cycling through 1 to 52.
    constexpr int kArrendadores = 400;
    modelos::db::Transaccion t(empresa);
    for (int i = 0; i < kArrendadores; ++i)
        empresa.Ejecuta("INSERT INTO PlanContable(Cuenta, Titulo, COD_PROVINCIA) VALUES(?,?,?)",
                        {"41" + std::to_string(100000 + i), "Arrendador " + std::to_string(i),
                         static_cast<long long>(i % 52 + 1)});
    Insercion ins(empresa);
    LineaRecibida l;
    for (long long n = 0; n < lineas; ++n) {
        // Dates never exceed day 28 and month 12. For example, n = 40 gives February 13, and n =
        // 364 gives December 1.
        const int dia = static_cast<int>(n % 365);
        const int mes = dia / 31 + 1;
        l.fecha = modelos::Fecha{2023, mes > 12 ? 12 : mes, dia % 28 + 1};
        const bool alquiler = n % cada == 0;
        const int arrendador = static_cast<int>((n / cada) % kArrendadores);
        constexpr int kOtrosTipos[] = {0, 1, 3, 4, 6};  // everything but rents
        l.tipo = alquiler ? 2 : kOtrosTipos[n % 5];
        l.cuenta = alquiler ? "41" + std::to_string(100000 + arrendador) : "40000001";
        l.cif = "B" + std::to_string(46000000 + arrendador);
        l.nombre = "Inmuebles del Turia " + std::to_string(arrendador) + ", S.L.";
        l.centro = n % 5 == 0 ? "02" : "01";
        // A rent's base is 500 plus n modulo 997 plus 0.25, with 19% retained. Other lines have a
        // base of 100.5 and nothing retained, even though their rate is set to 19.
        l.base = alquiler ? 500 + static_cast<double>(n % 997) + 0.25 : 100.5;
        l.ret = 19;
        l.retenido = alquiler ? l.base * 0.19 : 0;
        ins.Anade(l);
    }
    t.Confirma();
}

}  // namespace pruebas
