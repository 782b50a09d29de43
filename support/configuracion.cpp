/*
 * Finds the program's settings and marker files, either in the program's folder or in the user's
 * configuration folder taken from XDG_CONFIG_HOME or HOME. Both FicheroConfiguracion and
 * ExisteMarca look in each folder through FicheroSinMayusculas: the exact name first, then any
 * entry whose name matches it after Mayusculas. Filesystem errors go to error codes, so an
 * unreadable path acts as a missing one.
 */
#include "support/configuracion.h"

#include <unistd.h>

#include <cstdlib>

#include "support/texto.h"

namespace fs = std::filesystem;

namespace modelos {
namespace {

bool SePuedeEscribir(const fs::path& fichero) {
    const fs::path carpeta = fichero.has_parent_path() ? fichero.parent_path() : fs::path(".");
    // Both checks must pass: a writable file in a read-only folder still counts as not writable.
    return ::access(fichero.c_str(), W_OK) == 0 && ::access(carpeta.c_str(), W_OK) == 0;
}

bool Existe(const fs::path& fichero) {
    std::error_code ec;
    return fs::exists(fichero, ec);
}

}  // namespace

fs::path DirectorioConfiguracionUsuario() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return fs::path(xdg) / "modelos";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".config" / "modelos";
    return {};
}

fs::path FicheroSinMayusculas(const fs::path& directorio, const std::string& nombre) {
    const fs::path exacto = directorio / nombre;
    if (Existe(exacto)) return exacto;
    std::error_code ec;
    const std::string buscado = Mayusculas(nombre);
    // A directory that cannot be opened sets ec and yields no entries, so the exact path comes
    // back.
    for (const auto& e : fs::directory_iterator(directorio, ec))
        if (Mayusculas(e.path().filename().string()) == buscado) return e.path();
    return exacto;
}

fs::path FicheroConfiguracion(const fs::path& dirPrograma, const std::string& nombre) {
    if (dirPrograma.empty()) return {};
    const fs::path junto = FicheroSinMayusculas(dirPrograma, nombre);
    const fs::path usuario = DirectorioConfiguracionUsuario();
    // Example: with HOME set and a read-only Modelos.ini beside the program, the path in the
    // user's folder is returned.
    if (usuario.empty() || (Existe(junto) && SePuedeEscribir(junto))) return junto;
    return FicheroSinMayusculas(usuario, nombre);
}

bool ExisteMarca(const fs::path& dirPrograma, const std::string& nombre) {
    if (dirPrograma.empty()) return false;
    if (Existe(FicheroSinMayusculas(dirPrograma, nombre))) return true;
    const fs::path usuario = DirectorioConfiguracionUsuario();
    return !usuario.empty() && Existe(FicheroSinMayusculas(usuario, nombre));
}

}  // namespace modelos
