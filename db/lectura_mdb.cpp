/*
 * Builds the message for a damaged Access file and counts a file's whole pages; 10000 bytes with
 * 4096-byte pages gives 2.
 */
#include "db/lectura_mdb.h"

namespace fs = std::filesystem;

namespace modelos::db {

Error Danado(const fs::path& ruta, const std::string& detalle) {
    return Error("El fichero " + ruta.string() +
                 " está dañado o no es una base de datos de Access" +
                 (detalle.empty() ? "" : " (" + detalle + ")") + ".");
}

std::uintmax_t PaginasDe(const fs::path& ruta, MdbHandle* mdb) {
    std::error_code ec;
    return fs::file_size(ruta, ec) / static_cast<std::uintmax_t>(mdb->fmt->pg_size);
}

}  // namespace modelos::db
