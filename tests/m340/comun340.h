#pragma once
// Shared by the model 340 tests: a fixture company copied into a temporary
// directory and the export run on it.
#include <filesystem>
#include <string>
#include <vector>

#include "comun.h"
#include "empresa/empresa.h"
#include "models/340/exporta340.h"
#include "support/informe.h"

namespace pruebas {

// The records of a file, without their CR LF; fails the test when a line end is missing.
inline std::vector<std::string> Registros(const std::string& bytes) {
    std::vector<std::string> r;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        const auto fin = bytes.find("\r\n", inicio);
        EXPECT_NE(fin, std::string::npos) << "último registro sin CR LF";
        if (fin == std::string::npos) break;
        r.push_back(bytes.substr(inicio, fin - inicio));
        inicio = fin + 2;
    }
    return r;
}

// A data directory, an export directory and a program directory of one test.
struct Escenario340 {
    DirTemporal datos, salida, programa;

    modelos::Parametros340 Parametros(int codigo, const std::string& nombre) const {
        modelos::Parametros340 p;
        p.CodigoPeriodo = codigo;
        p.NombrePeriodo = nombre;
        p.Ejercicio = "2023";
        p.Numero = "3402023030001";
        p.DirExportacion = salida.Ruta();
        p.DirPrograma = programa.Ruta();
        return p;
    }
};

// Records an export's progress so that tests can check the gauge.
struct InformeContador : modelos::Informe {
    long long maximo = 0, avance = 0;
    std::vector<std::string> avisos;
    void Inicia(long long m) override { maximo = m, avance = 0; }
    void Avanza(long long p) override { avance += p; }
    void Aviso(const std::string& m) override { avisos.push_back(m); }
};

}  // namespace pruebas

namespace pruebas {

// FNV-1a of a whole file: the files of the fixtures were worked out
// independently from their JSON sources and are compared byte for byte.
inline unsigned long long Huella(const std::string& bytes) {
    unsigned long long h = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ULL;
    return h;
}

}  // namespace pruebas
