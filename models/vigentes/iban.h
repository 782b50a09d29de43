#pragma once
#include <string>
#include <string_view>

// The account of a direct debit or a refund, as the designs in force want it:
// a Spanish IBAN, "ES", two check digits and the 20 digits of the bank code.
namespace modelos {

// "ES" + check digits (ISO 13616, modulo 97) + `ncc`. The bank code may carry
// blanks or dashes between its groups; anything but 20 digits throws
// modelos::Error naming it.
std::string IbanDeCodigoBanco(std::string_view ncc);

// An IBAN typed by the user, without blanks and in upper case, when it is a
// Spanish one with correct check digits; modelos::Error otherwise.
std::string CompruebaIban(std::string_view iban);

// The IBAN of a direct debit (declaration type U): modelos::Error when there
// is none.
const std::string& IbanDomiciliacion(const std::string& iban);

}  // namespace modelos
