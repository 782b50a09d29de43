#pragma once
// Shared helpers of the tests: fixture folders copied into temporary directories.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/hilos.h"

namespace pruebas {

// Whether an export may use a second thread, as set, while the object lives;
// then as before.
class SegundoHilo {
  public:
    explicit SegundoHilo(bool permitido) : antes_(modelos::SegundoHiloPermitido()) {
        modelos::PermiteSegundoHilo(permitido);
    }
    ~SegundoHilo() { modelos::PermiteSegundoHilo(antes_); }
    SegundoHilo(const SegundoHilo&) = delete;
    SegundoHilo& operator=(const SegundoHilo&) = delete;

  private:
    bool antes_;
};

inline std::filesystem::path Fixtures() {
    return MODELOS_FIXTURES;
}

// A fresh temporary directory, removed when the object goes.
class DirTemporal {
  public:
    DirTemporal() {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "modelos-prueba-XXXXXX").string();
        ruta_ = mkdtemp(plantilla.data());
    }
    ~DirTemporal() {
        std::error_code ec;
        std::filesystem::remove_all(ruta_, ec);
    }
    const std::filesystem::path& Ruta() const { return ruta_; }
    std::string Texto() const { return ruta_.string() + "/"; }

  private:
    std::filesystem::path ruta_;
};

// Copies fixture folder `nombre` (sample, demo, casos) into `destino`; false
// when the fixtures are not there (the caller then skips).
inline bool CopiaFixture(const std::string& nombre, const std::filesystem::path& destino) {
    auto origen = Fixtures() / nombre;
    if (!std::filesystem::is_directory(origen)) return false;
    for (const auto& e : std::filesystem::directory_iterator(origen)) {
        auto d = destino / e.path().filename();
        std::filesystem::copy_file(e.path(), d, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(d, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    return true;
}

#define SALTA_SIN_FIXTURE(nombre, destino)                                          \
    do {                                                                            \
        if (!pruebas::CopiaFixture(nombre, destino))                                \
            GTEST_SKIP() << "No están las bases de prueba en " << MODELOS_FIXTURES; \
    } while (0)

inline std::string LeeFichero(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace pruebas
