#include "support/fichero_salida.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "support/error.h"
#include "support/motivo.h"
#include "support/temporal.h"

namespace modelos {
namespace {

constexpr std::size_t kBuffer = 1 << 20;

// The reason of a failed system call while creating a file, in the words
// that fit that case; the general wording otherwise.
std::string Motivo(int codigo) {
    switch (codigo) {
        case ENOENT:
            return "el directorio no existe";
        case ENOTDIR:
            return "la ruta no es un directorio";
        case EACCES:
        case EPERM:
            return "no hay permiso de escritura";
        case EISDIR:
            return "ya existe un directorio con ese nombre";
        default:
            return MotivoSistema(codigo);
    }
}

// mkstemp creates the file readable by its owner only; the return file gets
// the permissions an ordinary new file would have.
void PermisosNormales(int fd) {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(fd, 0666 & ~mascara);
}

// "NAME.EXT.tmp-": what the temporary files of returns of one kind share.
std::string MarcaTemporal(const std::filesystem::path& destino) {
    const auto extension = destino.extension();
    return (extension.empty() ? destino.filename() : extension).string() + ".tmp-";
}

}  // namespace

FicheroSalida::FicheroSalida(std::filesystem::path destino) : destino_(std::move(destino)) {
    const auto directorio =
        destino_.parent_path().empty() ? std::filesystem::path(".") : destino_.parent_path();
    BorraTemporalesAbandonados(directorio, MarcaTemporal(destino_));
    int fd = -1;
    // A run cleaning up at the same moment may take the new file for a
    // leftover before it is locked: then it is made again.
    for (int intento = 0; fd < 0 && intento < 5; ++intento) {
        std::string plantilla = destino_.string() + ".tmp-XXXXXX";
        std::vector<char> nombre(plantilla.begin(), plantilla.end());
        nombre.push_back('\0');
        fd = ::mkstemp(nombre.data());
        if (fd < 0)
            throw Error("No se puede crear el fichero " + destino_.string() + ": " + Motivo(errno));
        temporal_ = nombre.data();
        if (!bloqueo_.Toma(fd, temporal_)) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) throw Error("No se puede crear el fichero " + destino_.string() + ".");
    PermisosNormales(fd);
    f_ = ::fdopen(fd, "wb");
    // A return file can hold a million records of 500 bytes: written in
    // large blocks, not in blocks of one disk page.
    if (f_ != nullptr) std::setvbuf(f_, nullptr, _IOFBF, kBuffer);
    if (f_ == nullptr) {
        const int codigo = errno;
        ::close(fd);
        std::error_code ignorado;
        std::filesystem::remove(temporal_, ignorado);
        throw Error("No se puede crear el fichero " + destino_.string() + ": " + Motivo(codigo));
    }
}

FicheroSalida::~FicheroSalida() {
    if (f_ != nullptr) std::fclose(f_);
    if (!temporal_.empty()) {
        std::error_code ignorado;
        std::filesystem::remove(temporal_, ignorado);
    }
}

void FicheroSalida::Linea(std::string_view bytes) {
    if (f_ == nullptr) throw std::logic_error("FicheroSalida::Linea after Confirma");
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size() ||
        std::fwrite("\r\n", 1, 2, f_) != 2)
        throw Error("No se puede escribir en el fichero " + destino_.string() + ": " +
                    Motivo(errno));
}

void FicheroSalida::Bytes(std::string_view bytes) {
    if (f_ == nullptr) throw std::logic_error("FicheroSalida::Bytes after Confirma");
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size())
        throw Error("No se puede escribir en el fichero " + destino_.string() + ": " +
                    Motivo(errno));
}

void FicheroSalida::Sincroniza() {
    if (f_ == nullptr) throw std::logic_error("FicheroSalida::Sincroniza after Confirma");
    if (std::fflush(f_) != 0 || ::fsync(::fileno(f_)) != 0)
        throw Error("No se puede escribir en el fichero " + destino_.string() + ": " +
                    Motivo(errno));
}

void FicheroSalida::Confirma() {
    if (f_ == nullptr) throw std::logic_error("FicheroSalida::Confirma called twice");
    // The data must be on disk before the rename makes it the return file,
    // or a crash could leave an empty file in place of the previous one.
    bool correcto = std::fflush(f_) == 0 && ::fsync(::fileno(f_)) == 0;
    int codigo = errno;
    if (std::fclose(f_) != 0 && correcto) {
        correcto = false;
        codigo = errno;
    }
    f_ = nullptr;
    if (!correcto)
        throw Error("No se puede escribir en el fichero " + destino_.string() + ": " +
                    Motivo(codigo));

    std::error_code error;
    std::filesystem::rename(temporal_, destino_, error);
    if (error)
        throw Error("No se puede crear el fichero " + destino_.string() + ": " +
                    Motivo(error.value()));
    temporal_.clear();
    bloqueo_.Suelta();
}

}  // namespace modelos
