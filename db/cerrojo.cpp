#include "db/cerrojo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

namespace fs = std::filesystem;

namespace modelos::db {

namespace {

// flock() locks belong to an open file description: a second open() of the
// same file in this process would wait for the first forever. One descriptor
// per lock file, shared by every holder in the process.
struct Tenencia {
    int fd = -1;
    int cuenta = 0;
};

std::mutex& Guarda() {
    static std::mutex m;
    return m;
}

std::map<std::string, Tenencia>& Tenencias() {
    static std::map<std::string, Tenencia> t;
    return t;
}

int BloqueaFichero(const fs::path& ruta) {
    int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

fs::path CerrojoAlmacen::RutaDe(const fs::path& almacen) {
    fs::path r = almacen;
    r += ".lock";
    return r;
}

CerrojoAlmacen::CerrojoAlmacen(const fs::path& almacen) {
    std::error_code ec;
    fs::path absoluta = fs::absolute(RutaDe(almacen), ec);
    ruta_ = ec ? RutaDe(almacen) : absoluta.lexically_normal();
    {
        std::lock_guard<std::mutex> g(Guarda());
        auto it = Tenencias().find(ruta_.string());
        if (it != Tenencias().end()) {
            ++it->second.cuenta;
            tomado_ = true;
            return;
        }
    }
    // Waiting for another process happens outside the guard: the threads of
    // this process that work on other stores go on meanwhile.
    int fd = BloqueaFichero(ruta_);
    if (fd < 0) return;
    std::lock_guard<std::mutex> g(Guarda());
    Tenencias()[ruta_.string()] = Tenencia{fd, 1};
    tomado_ = true;
}

CerrojoAlmacen::~CerrojoAlmacen() {
    if (!tomado_) return;
    std::lock_guard<std::mutex> g(Guarda());
    auto it = Tenencias().find(ruta_.string());
    if (it == Tenencias().end() || --it->second.cuenta > 0) return;
    ::close(it->second.fd);  // closing the last descriptor releases the flock
    Tenencias().erase(it);
}

}  // namespace modelos::db
