#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The cash-sales accounts: the section "Cuentas" of the settings file
// Modelos.ini. Their lines are declared in the model 340 file with the
// operation key "J".
namespace modelos {

// The settings file for a program in `dirPrograma`: Modelos.ini beside it (or
// a file whose name differs only in letter case) when it is there and can be
// written, otherwise the one of the user's configuration folder. Empty for an
// empty directory.
std::filesystem::path FicheroCuentasContado(const std::filesystem::path& dirPrograma);

// The values of the section, in the order of the file, whatever the key names
// (a section edited by hand with other keys still works). A missing file or
// section gives an empty list; a file that exists but cannot be read throws
// modelos::Error.
std::vector<std::string> LeeCuentasContado(const std::filesystem::path& ini);

// Replaces the section with the keys C0, C1, ... holding the list in its order;
// an empty list leaves no section. Every other section and line of the file is
// kept as it was. The file is replaced only once it has been written whole;
// modelos::Error when it cannot be.
void GuardaCuentasContado(const std::filesystem::path& ini,
                          const std::vector<std::string>& cuentas);

}  // namespace modelos
