#include "support/temporal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace fs = std::filesystem;

namespace modelos {

namespace {

bool MismoFichero(int fd, const fs::path& ruta) {
    struct stat abierto {
    }, nombrado{};
    return ::fstat(fd, &abierto) == 0 && ::lstat(ruta.c_str(), &nombrado) == 0 &&
           abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
}

// Removes the file when nobody holds it; it is locked while being removed so
// that two runs cleaning up at once do not both think it theirs.
void BorraSiAbandonado(const fs::path& ruta) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        MismoFichero(fd, ruta))
        ::unlink(ruta.c_str());
    ::close(fd);
}

}  // namespace

bool BloqueoTemporal::Toma(int fd, const fs::path& ruta) {
    Suelta();
    fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) return true;  // no lock to be had: the file still works, unguarded
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Held: another run is removing it as a leftover this very moment.
        const bool ocupado = errno == EWOULDBLOCK;
        Suelta();
        return !ocupado;
    }
    return MismoFichero(fd_, ruta);
}

BloqueoTemporal::~BloqueoTemporal() {
    Suelta();
}

void BloqueoTemporal::Suelta() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void BorraTemporalesAbandonados(const fs::path& directorio, std::string_view marca) {
    std::error_code ec;
    for (fs::directory_iterator it(directorio, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        const auto donde = nombre.find(marca);
        if (donde != std::string::npos && donde + marca.size() < nombre.size())
            BorraSiAbandonado(it->path());
    }
}

}  // namespace modelos
