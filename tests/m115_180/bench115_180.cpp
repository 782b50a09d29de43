// Speed of models 115 and 180 on a generated register (not part of the suite):
//   bench_m115_180 genera DIR LINES [EVERY]   writes DIR/MAESTROS.MDB and DIR/001-2023.MDB,
//                                             one line in EVERY (default 8) a rent
//   bench_m115_180 115 DIR            the first quarter of model 115
//   bench_m115_180 180 DIR            the year of model 180
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "datos_nativos.h"
#include "empresa/empresa.h"
#include "models/115_180/exporta115_180.h"
#include "support/error.h"

namespace {

// Parameters for company 1 over all of 2023, exporting into dir. Both Parametros115 and
// Parametros180 are built this way.
template <class P>
P Pagina(const std::filesystem::path& dir) {
    P p;
    p.Codigo = 1;
    p.EjercicioValor = 2023;
    p.Ejercicio = "2023";
    p.DFecha = modelos::Fecha{2023, 1, 1};
    p.HFecha = modelos::Fecha{2023, 12, 31};
    p.DirExportacion = dir;
    return p;
}

int Uso() {
    std::cerr << "uso: bench_m115_180 genera DIR LINEAS [CADA] | 115 DIR | 180 DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Fewer than two arguments prints the usage and exits with code 2.
    if (argc < 3) return Uso();
    const std::string orden = argv[1];
    const std::filesystem::path dir = argv[2];
    try {
        // The time measured covers the whole command, whether it generates data or exports it.
        const auto inicio = std::chrono::steady_clock::now();
        if (orden == "genera" && (argc == 4 || argc == 5)) {
            std::filesystem::create_directories(dir);
            auto empresa = pruebas::CreaDatosNativos(dir);
            // The rent frequency is 8 when no fifth argument is given. The counts are read with
            // atoll and atoi, which give 0 for text that is not a number.
            pruebas::GeneraRegistro(*empresa, std::atoll(argv[3]),
                                    argc == 5 ? std::atoi(argv[4]) : 8);
        } else if (orden == "115" || orden == "180") {
            // The company is selected from the directory with a trailing separator, as company 1
            // of 2023.
            modelos::ContextoEmpresa ctx = modelos::SeleccionaEmpresa(dir.string() + "/", 1, 2023);
            modelos::InformeMudo informe;
            std::filesystem::path escrito;
            if (orden == "115") {
                auto p = Pagina<modelos::Parametros115>(dir);
                // Model 115 is limited to the first quarter by ending on March 31, while 180 keeps
                // the whole year.
                p.HFecha = modelos::Fecha{2023, 3, 31};
                escrito = modelos::Exporta115(ctx, p, informe);
            } else {
                escrito = modelos::Exporta180(ctx, Pagina<modelos::Parametros180>(dir), informe);
            }
            // The written file and its size go to standard output, while the elapsed time goes to
            // standard error.
            std::cout << escrito.string() << " " << std::filesystem::file_size(escrito)
                      << " bytes\n";
        } else {
            return Uso();
        }
        const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
        std::cerr << orden << ": " << s.count() << " s\n";
    } catch (const modelos::Error& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
