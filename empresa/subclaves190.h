#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The subkeys of key G (professional activities) of model 190 that the user
// assigns to accounts of the chart: the withholding rate tells the subkey at
// 15 % (01) and at 7 % (03); at any other rate the account's assignment does.
// Kept in the program's own data (db/datos_propios.h) by company code.
namespace modelos {

struct Subclave190 {
    std::string Cuenta;    // trimmed
    std::string Subclave;  // "01" ... "08"
};

// "01" to "08", the subkeys of key G in the 2025 design.
bool SubclaveValida190(std::string_view subclave);

// The company's assignments, by account; empty when there are none.
std::vector<Subclave190> SubclavesDe(const std::filesystem::path& datos, int empresa);

// Stores, in one transaction, the assignments of the accounts named (or
// replaces all of the company's when `todas`). An account without subkey
// removes its assignment. modelos::Error listing each wrong one, nothing stored.
void GuardaSubclaves(const std::filesystem::path& datos, int empresa,
                     std::vector<Subclave190> subclaves, bool todas);

// As CSV with the header "cuenta;subclave".
std::string SubclavesACsv(const std::vector<Subclave190>& subclaves);
std::vector<Subclave190> CsvASubclaves(std::string_view texto);
std::size_t ImportaSubclaves(const std::filesystem::path& datos, int empresa,
                             const std::filesystem::path& fichero);
std::size_t ExportaSubclaves(const std::filesystem::path& datos, int empresa,
                             const std::filesystem::path& fichero);

}  // namespace modelos
