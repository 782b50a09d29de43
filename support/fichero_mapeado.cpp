/*
 * Maps a regular file read-only into memory for the object's lifetime and exposes its bytes as a
 * string view; the destructor releases the mapping.
 */
#include "support/fichero_mapeado.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/error.h"

namespace modelos {

FicheroMapeado::FicheroMapeado(const std::filesystem::path& ruta) {
    std::error_code ec;
    if (!std::filesystem::exists(ruta, ec))
        throw Error("No existe el fichero " + ruta.string() + ".");
    if (!std::filesystem::is_regular_file(ruta, ec))
        throw Error(ruta.string() + " no es un fichero.");
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat datos {};
    if (fd < 0 || ::fstat(fd, &datos) != 0) {
        if (fd >= 0) ::close(fd);
        throw Error("No se puede leer el fichero " + ruta.string() + ".");
    }
    tamano_ = static_cast<std::size_t>(datos.st_size);
    // mmap rejects a zero length, so an empty file keeps datos_ null; Bytes then gives an empty
    // view, and the destructor skips munmap.
    void* mapa = tamano_ == 0 ? nullptr : ::mmap(nullptr, tamano_, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapa == MAP_FAILED) throw Error("No se puede leer el fichero " + ruta.string() + ".");
    datos_ = static_cast<const char*>(mapa);
}

FicheroMapeado::~FicheroMapeado() {
    if (datos_) ::munmap(const_cast<char*>(datos_), tamano_);
}

}  // namespace modelos
