/*
 * Decides whether a working store can skip its full page check. Identidad builds a fingerprint of
 * the file from stat fields, AnotaRevisado writes it to the note beside the store, and
 * RevisadoSinCambios compares the note with a fresh fingerprint. A process-wide atomic flag
 * records any damage seen.
 */
#include "db/revision.h"

#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace modelos::db {

namespace {

// Atomic so that any thread may note damage while others read it.
std::atomic<bool> dano_visto{false};

// Empty when the store cannot be looked at.
std::string Identidad(const fs::path& almacen) {
    struct stat st {};
    // A missing file, or anything that is not a regular file such as a directory, gives the empty
    // identity.
    if (::stat(almacen.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const auto instante = [](const timespec& t) {
        return std::to_string(t.tv_sec) + "." + std::to_string(t.tv_nsec);
    };
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
           std::to_string(st.st_size) + ":" + instante(st.st_mtim) + ":" + instante(st.st_ctim);
}

}  // namespace

fs::path RutaRevision(const fs::path& almacen) {
    fs::path r = almacen;
    r += ".revisado";
    return r;
}

void AnotaRevisado(const fs::path& almacen) {
    const std::string identidad = Identidad(almacen);
    std::error_code ec;
    if (identidad.empty()) {
        // A stale note is removed so that a later RevisadoSinCambios answers false.
        fs::remove(RutaRevision(almacen), ec);
        return;
    }
    std::ofstream(RutaRevision(almacen), std::ios::binary | std::ios::trunc) << identidad;
}

bool RevisadoSinCambios(const fs::path& almacen) {
    std::ifstream f(RutaRevision(almacen), std::ios::binary);
    if (!f) return false;
    const std::string anotada(std::istreambuf_iterator<char>(f), {});
    const std::string identidad = Identidad(almacen);
    // With no identity the answer is false even when the note is empty too.
    return !identidad.empty() && anotada == identidad;
}

void AnotaDano() {
    dano_visto = true;
}

bool DanoVisto() {
    return dano_visto;
}

}  // namespace modelos::db
