#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/temporal.h"

namespace modelos {

// A return file written safely: the records go to a temporary file in the
// target's directory, which replaces the target only when Confirma() is called.
// A run that fails on the way leaves the previous file as it was and no
// temporary file behind; the temporary files of runs that were killed (of
// returns of the same kind, in the same directory) go when the next one starts.
class FicheroSalida {
  public:
    explicit FicheroSalida(
        std::filesystem::path destino);  // modelos::Error when it cannot be created
    ~FicheroSalida();
    FicheroSalida(const FicheroSalida&) = delete;
    FicheroSalida& operator=(const FicheroSalida&) = delete;

    // Writes the bytes followed by CR LF.
    void Linea(std::string_view bytes);
    // Writes the bytes as they are (a file that does not end with CR LF).
    void Bytes(std::string_view bytes);
    // Puts what was written so far on disk, so that the wait for the disk can
    // overlap other work before Confirma(). The target is not touched.
    void Sincroniza();
    // Flushes, closes and renames over the target.
    void Confirma();

    const std::filesystem::path& Destino() const { return destino_; }

  private:
    std::filesystem::path destino_;
    std::filesystem::path temporal_;
    std::FILE* f_ = nullptr;
    BloqueoTemporal bloqueo_;  // held until the rename, so no other run takes it for a leftover
};

}  // namespace modelos
