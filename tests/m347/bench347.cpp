// Timing of the model 347 export on large registers (not part of the test
// suite):  bench347 genera DIR LINEAS   writes a data directory of native
// stores with LINEAS register lines, half issued and half received;
//          bench347 exporta DIR         exports company 1 of 2023 from it into DIR.
#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>

#include "datos347.h"
#include "models/347/exporta347.h"
#include "support/error.h"
#include "support/informe.h"

namespace {

// Count of parties, each with its own account; every line picks one at random. With 1,000,000
// lines each party gets about 50.
constexpr int kTerceros = 20000;

// "43" followed by i in six digits: i=5 gives "43000005". kTerceros keeps i below 1,000,000, so
// the code always has 8 characters.
std::string Cuenta(int i) {
    char t[16];
    std::snprintf(t, sizeof t, "43%06d", i);
    return t;
}

std::string Nif(int i) {
    char t[16];
    // Every index divisible by 3 gets a hyphen after the letter, so the export has NIFs to
    // normalise: i=0 gives "B-10000000", i=1 gives "B10000001".
    std::snprintf(t, sizeof t, i % 3 ? "B%08d" : "B-%08d", 10000000 + i);
    return t;
}

std::string Insercion(const std::string& tabla) {
    // Same 16 columns, in the same order, as Datos347::Linea, so generated stores match the tests'
    // stores.
    return "INSERT INTO " + tabla +
           "(registroi, Fecha, Centro, Diario, OperaTerceros, Cuenta_I, Cif, Nombre, "
           "TipoOperacion, Base1, Base2, Base3, TOTAL, Efectivo, CRITERIO_CAJA, "
           "CRI_CAJA_PTECOBRO) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
}

// One prepared statement per register: a million Ejecuta calls would spend
// the time on preparing them.
void Inserta(SQLite::Statement& s, const pruebas::Linea347& l) {
    // Positions follow Insercion's column list. The bools go in as 0 or 1.
    s.bind(1, l.registroi);
    s.bind(2, l.fecha);
    s.bind(3, l.centro);
    s.bind(4, l.diario);
    s.bind(5, l.marcada ? 1 : 0);
    s.bind(6, l.cuenta);
    s.bind(7, l.cif);
    s.bind(8, l.nombre);
    s.bind(9, l.tipo);
    s.bind(10, l.base1);
    s.bind(11, l.base2);
    s.bind(12, l.base3);
    s.bind(13, l.total);
    s.bind(14, l.efectivo);
    s.bind(15, l.criterioCaja ? 1 : 0);
    s.bind(16, l.pteCobro);
    s.exec();
    // Returns the prepared statement to its start so the next line can bind and run it again.
    s.reset();
}

void Genera(const std::filesystem::path& dir, long long lineas) {
    // Data comes from Datos347, so the stores have the tests' schema and company. All accounts and
    // lines go in inside t, which is confirmed only after the last line.
    std::filesystem::create_directories(dir);
    pruebas::Datos347 d(dir);
    auto& con = d.Empresa();
    // A fixed seed gives the same data for the same LINEAS. Reordering the azar() calls below
    // changes which data is made.
    std::mt19937 azar(347);
    modelos::db::Transaccion t(con);
    for (int i = 0; i < kTerceros; ++i)
        d.Cuenta(Cuenta(i), std::to_string(46000 + i % 1000), i % 4 ? 46 : 0);
    SQLite::Statement emitidas(con.Sqlite(), Insercion("FacturasEmitidas"));
    SQLite::Statement recibidas(con.Sqlite(), Insercion("FacturasRecibidas"));
    for (long long n = 0; n < lineas; ++n) {
        const int tercero = static_cast<int>(azar() % kTerceros);
        pruebas::Linea347 l;
        char id[16];
        // Issued lines are written in reverse, so natural order is not index order.
        std::snprintf(id, sizeof id, "%08lld", n % 2 ? n / 2 : lineas - n / 2);
        // With LINEAS=10, even n go to issued: n=0 gives "00000010", n=2 gives "00000009". Odd n
        // go to received: n=1 gives "00000000", n=3 gives "00000001".
        l.registroi = id;
        char fecha[16];
        // Days stop at 28, so every month gives a valid 2023 date.
        std::snprintf(fecha, sizeof fecha, "2023-%02d-%02d", static_cast<int>(azar() % 12) + 1,
                      static_cast<int>(azar() % 28) + 1);
        l.fecha = fecha;
        l.cif = Nif(tercero);
        l.nombre = "Tercero número " + std::to_string(tercero) + ", S.L.";
        l.cuenta = Cuenta(tercero);
        // About one line in 10 is in centre "02", one in 8 unmarked and one in 50 of type 6. One
        // in 20 is paid in cash for its whole total, and one in 30 is under criterio de caja with
        // half its total pending.
        l.centro = azar() % 10 ? "01" : "02";
        l.marcada = azar() % 8 != 0;
        l.tipo = azar() % 50 ? 0 : 6;
        // base1 runs from 0 to 999.99 and base2 from 0 to 9.99. The total is base1 scaled by 1.21
        // plus base2.
        l.base1 = static_cast<double>(azar() % 100000) / 100;
        l.base2 = static_cast<double>(azar() % 1000) / 100;
        l.total = l.base1 * 1.21 + l.base2;
        l.efectivo = azar() % 20 ? 0 : l.total;
        l.criterioCaja = azar() % 30 == 0;
        l.pteCobro = l.criterioCaja ? l.total / 2 : 0;
        Inserta(n % 2 ? recibidas : emitidas, l);
    }
    t.Confirma();
}

// Counts every warning but prints only the first three, so a large run does not flood stderr.
class InformeCuenta : public modelos::Informe {
  public:
    void Aviso(const std::string& m) override {
        if (++avisos <= 3) std::cerr << m << "\n";
    }
    long long avisos = 0;
};

int Exporta(const std::filesystem::path& dir) {
    // The time covers selecting the company and the whole export, not generation.
    const auto inicio = std::chrono::steady_clock::now();
    // The trailing "/" is added as in Datos347::Contexto.
    auto ctx = modelos::SeleccionaEmpresa(dir.string() + "/", 1, 2023);
    modelos::Parametros347 p;
    p.DFecha = {2023, 1, 1};
    p.HFecha = {2023, 12, 31};
    p.Ejercicio = "2023";
    p.DirExportacion = dir;
    InformeCuenta informe;
    auto ruta = modelos::Exporta347(ctx, p, informe);
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
    // Each record is 500 positions plus CR LF, so the size divided by 502 is the record count, the
    // declarant record included.
    std::cout << ruta.string() << " " << std::filesystem::file_size(ruta) / 502 << " registros, "
              << informe.avisos << " avisos, " << s.count() << " s\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // argv[1] is read only when there are at least two arguments; otherwise the command is
        // empty and usage is printed.
        const std::string orden = argc > 2 ? argv[1] : "";
        if (orden == "genera" && argc == 4) {
            // stoll throws on a non-numeric LINEAS; the catch below turns that into exit code 1.
            Genera(argv[2], std::stoll(argv[3]));
            return 0;
        }
        if (orden == "exporta" && argc == 3) return Exporta(argv[2]);
        // Exit code 2 means bad usage, 1 means an exception, 0 means success.
        std::cerr << "uso: bench347 genera DIR LINEAS | bench347 exporta DIR\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
