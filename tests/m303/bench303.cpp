// Timing of the 303 export on generated registers (not part of the test run).
//   bench303 genera STORE LINES   native store with LINES issued and LINES received lines
//   bench303 exporta STORE DIR    one export of the second quarter into DIR
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "almacen303.h"
#include "db/conexion.h"
#include "models/303/exporta303.h"
#include "support/error.h"

namespace {

// Lines of a busy year: three VAT rates, some surcharges, credit notes, every
// kind of operation; most of them in the second quarter, the rest spread.
void Genera(const std::string& ruta, long long lineas) {
    auto ctx = pruebas::EmpresaNativa(ruta);
    auto& c = *ctx.BaseEmpresa;
    std::mt19937_64 g(303);
    std::uniform_int_distribution<int> centimos(1, 500000), dado(0, 99);
    const double tipos[] = {21, 10, 4};
    const double recargos[] = {5.2, 1.4, 0.5};
    const int periodos[] = {1, 3, 4, 11, 15, 20};
    modelos::db::Transaccion t(c);
    for (const char* tabla : {"FacturasEmitidas", "FacturasRecibidas"}) {
        pruebas::Insercion303 ins(c, tabla);
        for (long long i = 0; i < lineas; ++i) {
            pruebas::Linea303 l;
            l.periodo = dado(g) < 80 ? 2 : periodos[dado(g) % 6];
            const int bases = dado(g) < 85 ? 1 : (dado(g) < 70 ? 2 : 3);
            const double signo = dado(g) < 3 ? -1 : 1;
            for (int n = 0; n < bases; ++n) {
                const int k = dado(g) % 3;
                l.base[n] = signo * centimos(g) / 100.0;
                l.iva[n] = tipos[k];
                l.impIva[n] = l.base[n] * tipos[k] / 100;
                if (dado(g) < 10) {
                    l.rec[n] = recargos[k];
                    l.impRec[n] = l.base[n] * recargos[k] / 100;
                }
            }
            const int d = dado(g);
            l.tipo = d < 80 ? 0 : d < 85 ? 1 : d < 90 ? 2 : d < 94 ? 3 : d < 97 ? 4 : 6;
            l.deducible = dado(g) >= 2;
            ins.Anade(l);
        }
    }
    t.Confirma();
}

int Exporta(const std::string& ruta, const std::string& dir) {
    modelos::ContextoEmpresa ctx;
    ctx.BaseEmpresa = modelos::db::Conexion::Abre(ruta);
    ctx.Empresa.Nif = "B12345678";
    ctx.Fila.Nombre = "Prueba de velocidad, S.L.";
    modelos::Parametros303 p;
    p.CodigoPeriodo = 2;
    p.NombrePeriodo = "Segundo Trimestre";
    p.Ejercicio = "2023";
    p.NombreEmpresa = ctx.Fila.Nombre;
    p.DirExportacion = dir;
    modelos::InformeMudo informe;
    const auto inicio = std::chrono::steady_clock::now();
    const auto fichero = modelos::Exporta303(ctx, p, informe);
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
    std::printf("%s %.3f s\n", fichero.string().c_str(), s.count());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string orden = argc > 1 ? argv[1] : "";
        if (orden == "genera" && argc == 4) {
            Genera(argv[2], std::stoll(argv[3]));
            return 0;
        }
        if (orden == "exporta" && argc == 4) return Exporta(argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "uso: bench303 genera STORE LINES | exporta STORE DIR\n");
    return 2;
}
