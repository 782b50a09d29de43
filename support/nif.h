#pragma once
#include <string>
#include <string_view>

// The check characters of Spanish tax identifiers: the letter of a DNI or NIE,
// the control digit or letter of a company's CIF. The tax agency rejects a
// return whose identifiers fail them.
namespace modelos {

enum class ClaseNif {
    Dni,         // 8 digits and a letter; also K, L, M and 7 digits and a letter
    Nie,         // X, Y or Z, 7 digits and a letter
    Cif,         // an entity's letter, 7 digits and a control digit or letter
    Extranjero,  // begins with the two letters of another country (FR..., DE...)
    Desconocida  // none of the above
};

struct ComprobacionNif {
    ClaseNif clase = ClaseNif::Desconocida;
    bool valido = false;
    // The check character the identifier should end with (DNI, NIE and CIF
    // with the right shape); for a CIF that takes either, the digit.
    char esperado = 0;
};

// Checks an identifier as the returns write it: capital letters and digits,
// nothing else. An empty text is Desconocida and not valid.
ComprobacionNif CompruebaNif(std::string_view nif);

// The identifier as the returns write it: letters in upper case, digits, and
// nothing else (blanks, hyphens and dots dropped).
std::string NifLimpio(std::string_view texto);

}  // namespace modelos
