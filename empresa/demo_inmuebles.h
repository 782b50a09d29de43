#pragma once
#include <filesystem>

// The register of properties of the demo data directory: the demo's landlord
// (account 41000001 of company 1) rents the company two premises, a shop at
// 60 % of the rent and its storeroom at 40 %, so that the 180 in force of the
// demo has something to declare.
namespace modelos {

void EscribeInmueblesDemo(const std::filesystem::path& datos);

}  // namespace modelos
