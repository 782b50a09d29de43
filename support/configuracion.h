#pragma once
#include <filesystem>
#include <string>

// Where the program's own files live: beside the program, as it always kept
// them, or in the user's configuration folder once the program is installed
// where users cannot write.
namespace modelos {

// $XDG_CONFIG_HOME/modelos, or ~/.config/modelos; empty when neither
// variable is set.
std::filesystem::path DirectorioConfiguracionUsuario();

// The file `nombre` in `directorio`; when the exact name is not there, a file
// whose name differs from it only in letter case. The exact name when none is.
std::filesystem::path FicheroSinMayusculas(const std::filesystem::path& directorio,
                                           const std::string& nombre);

// The settings file `nombre` (Modelos.ini): beside the program when it is
// there and can be written (the file and its folder), otherwise in the user's
// configuration folder, existing or not. Empty for an empty `dirPrograma`.
std::filesystem::path FicheroConfiguracion(const std::filesystem::path& dirPrograma,
                                           const std::string& nombre);

// A marker file (QUELDAR.CFG) counts when it is beside the program or in the
// user's configuration folder. Never for an empty `dirPrograma`.
bool ExisteMarca(const std::filesystem::path& dirPrograma, const std::string& nombre);

}  // namespace modelos
