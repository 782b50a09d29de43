// Timing of the model 340 export on large registers (not part of the test suite).
//   bench340 genera DIR LINEAS   writes a data directory of native stores
//   bench340 exporta DIR         exports the second quarter of company 1/2023 into DIR
//   bench340 fases DIR           the same, timing each step
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "datos340.h"
#include "models/340/auxiliar340.h"
#include "models/340/carga340.h"
#include "models/340/exporta340.h"
#include "models/340/fichero340.h"
#include "support/error.h"
#include "support/informe.h"

namespace {

using Reloj = std::chrono::steady_clock;

double Segundos(Reloj::time_point desde) {
    return std::chrono::duration<double>(Reloj::now() - desde).count();
}

// One line in eight has two rates, one in sixteen an exempt amount, one in
// ten is of another period, one in a hundred is a ticket summary or of
// investment goods; counterparts spread over 2000 accounts.
void Genera(const std::filesystem::path& dir, long long lineas) {
    std::filesystem::create_directories(dir);
    pruebas::Datos340 datos(dir);
    modelos::db::Transaccion t(datos.Empresa());
    for (int i = 0; i < 2000; ++i) {
        char cuenta[16];
        std::snprintf(cuenta, sizeof cuenta, "4300%04d", i);
        datos.Cuenta(cuenta, i % 7 ? "46001" : "", i % 50 == 0 ? "FR" : "ES");
    }
    for (long long n = 0; n < lineas; ++n) {
        pruebas::Linea340 l;
        char texto[32];
        std::snprintf(texto, sizeof texto, "%08lld", n);
        l.registroi = texto;
        l.factura = "F-" + l.registroi;
        std::snprintf(texto, sizeof texto, "4300%04lld", n % 2000);
        l.cuenta = texto;
        l.liq = n % 10 == 9 ? 1 : 2;
        l.base[0] = 100 + (n % 997) * 1.37;
        l.iva[0] = 21;
        l.impIva[0] = l.base[0] * 0.21;
        if (n % 8 == 0) {
            l.base[1] = 50.25, l.iva[1] = 10, l.impIva[1] = 5.03;
            l.rec[1] = 1.4, l.impRec[1] = 0.7;
        }
        if (n % 16 == 0) l.exenta = 33.3;
        if (n % 100 == 1) l.ticketIni = n, l.ticketFin = n + 40, l.efectivo = 6500;
        if (n % 100 == 2) l.tipo = 4;
        l.total = l.base[0] + l.impIva[0] + l.base[1] + l.impIva[1] + l.exenta;
        datos.Linea(n % 5 < 3 ? "FacturasEmitidas" : "FacturasRecibidas", l);
    }
    t.Confirma();
}

struct InformeTiempos : modelos::Informe {
    Reloj::time_point inicio = Reloj::now();
    long long avance = 0, maximo = 0;
    void Inicia(long long m) override { maximo = m; }
    void Avanza(long long p) override { avance += p; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: bench340 genera DIR LINEAS | exporta DIR\n");
        return 2;
    }
    try {
        const std::string orden = argv[1];
        const std::filesystem::path dir = argv[2];
        const auto inicio = Reloj::now();
        if (orden == "genera") {
            Genera(dir, argc > 3 ? std::atoll(argv[3]) : 1000000);
            std::printf("generado en %.2f s\n", Segundos(inicio));
            return 0;
        }
        auto ctx = modelos::SeleccionaEmpresa(dir.string() + "/", 1, 2023);
        modelos::Parametros340 p;
        p.CodigoPeriodo = 2;
        p.NombrePeriodo = "Segundo Trimestre";
        p.Ejercicio = "2023";
        p.DirExportacion = dir;
        InformeTiempos informe;
        if (orden == "fases") {
            auto& db = *ctx.BaseEmpresa;
            // Wall and processor time of each step (the machine may be shared).
            auto paso = [t = Reloj::now(), c = std::clock()](const char* nombre) mutable {
                std::printf("%-22s %6.2f s  cpu %6.2f s\n", nombre, Segundos(t),
                            double(std::clock() - c) / CLOCKS_PER_SEC);
                t = Reloj::now();
                c = std::clock();
            };
            paso("selección");
            const auto plan = modelos::CargaPlanContable340(db);
            paso("plan contable");
            modelos::Recogida340 recogida;
            modelos::Ids340 ids;
            modelos::Carga340 carga{db, p, plan, ids, recogida, informe};
            modelos::CargaAuxiliar340(carga, "FacturasEmitidas", "E");
            modelos::CargaAuxiliar340(carga, "FacturasRecibidas", "R");
            paso("carga en memoria");
            modelos::LlenaAuxiliar340(db, recogida, {p.Ejercicio, ctx.Empresa.Nif});
            paso("tabla auxiliar");
            const auto totales = modelos::TotalesAuxiliar340(recogida, 2);
            paso("totales");
            modelos::EscribeFichero340(recogida, p, ctx.Empresa, informe);
            paso("fichero (con totales)");
            std::printf("%lld registros, total %.2f s\n", totales.Registros, Segundos(inicio));
            return 0;
        }
        const auto ruta = modelos::Exporta340(ctx, p, informe);
        std::printf("%s: %lld líneas leídas en %.2f s\n", ruta.c_str(), informe.avance - 1,
                    Segundos(inicio));
        return 0;
    } catch (const modelos::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
