/*
 * Builds and checks Spanish IBANs with the modulo-97 rule. Both entry points first drop blanks and
 * dashes and upper-case the text. They then pass Resto97 the 20 account digits, followed by "ES"
 * and the check digits. Building passes "00" and takes 98 minus the remainder; checking requires a
 * remainder of 1. IbanDomiciliacion refuses only an empty account.
 */
#include "models/vigentes/iban.h"

#include "support/error.h"

namespace modelos {
namespace {

// Only ASCII a-z is upper-cased, by subtracting the 32 between the cases; other bytes pass
// unchanged.
std::string SinSeparadores(std::string_view texto) {
    std::string limpio;
    for (char c : texto)
        if (c != ' ' && c != '-') limpio += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    return limpio;
}

// An empty string counts as not digits, so empty input fails the callers' checks.
bool SoloDigitos(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

// The remainder modulo 97 of the IBAN moved round (country and check digits at
// the end, letters as 10..35), taken digit by digit so that no number overflows.
int Resto97(std::string_view bban, std::string_view pais, std::string_view control) {
    // The remainder stays below 97, so resto * 100 + 35 is at most 9635 and fits an int. A letter
    // counts as two digits, which is why it multiplies by 100: "E" adds 14 and "S" adds 28.
    int resto = 0;
    const auto suma = [&resto](char c) {
        if (c >= 'A' && c <= 'Z') {
            const int n = c - 'A' + 10;
            resto = (resto * 100 + n) % 97;
        } else {
            resto = (resto * 10 + (c - '0')) % 97;
        }
    };
    for (char c : bban) suma(c);
    for (char c : pais) suma(c);
    for (char c : control) suma(c);
    return resto;
}

}  // namespace

std::string IbanDeCodigoBanco(std::string_view ncc) {
    const std::string codigo = SinSeparadores(ncc);
    if (codigo.size() != 20 || !SoloDigitos(codigo))
        throw Error("El código de cuenta bancaria \"" + std::string(ncc) +
                    "\" no tiene 20 dígitos: no se puede formar el IBAN.");
    // The result ranges over 2..98. A one-digit result gets a leading zero: 98 - 91 = 7 is written
    // "07".
    const int control = 98 - Resto97(codigo, "ES", "00");
    return "ES" + std::string(control < 10 ? "0" : "") + std::to_string(control) + codigo;
}

std::string CompruebaIban(std::string_view iban) {
    const std::string limpio = SinSeparadores(iban);
    if (limpio.size() != 24 || limpio.rfind("ES", 0) != 0 || !SoloDigitos(limpio.substr(2)))
        throw Error("El IBAN \"" + std::string(iban) +
                    "\" no es una cuenta española (ES y 22 dígitos).");
    // The typed check digits go at the end of the sequence; any correct IBAN leaves a remainder of
    // exactly 1.
    if (Resto97(limpio.substr(4), "ES", limpio.substr(2, 2)) != 1)
        throw Error("Los dígitos de control del IBAN \"" + std::string(iban) +
                    "\" no son correctos.");
    return limpio;
}

// Returns a reference to the argument, so the caller's string must outlive its use.
const std::string& IbanDomiciliacion(const std::string& iban) {
    if (iban.empty())
        throw Error(
            "La domiciliación necesita una cuenta bancaria: elija el banco o escriba el IBAN.");
    return iban;
}

}  // namespace modelos
