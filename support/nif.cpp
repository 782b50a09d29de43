#include "support/nif.h"

#include <algorithm>
#include <array>

namespace modelos {
namespace {

constexpr std::string_view kLetrasDni = "TRWAGMYFPDXBNJZSQVHLCKE";
constexpr std::string_view kLetrasCif = "JABCDEFGHI";

// Entities whose CIF ends in a letter, in a digit, or in either.
constexpr std::string_view kCifConLetra = "NPQRSW";
constexpr std::string_view kCifConDigito = "ABEH";
constexpr std::string_view kCifCualquiera = "CDFGJUV";

// Member states of the European Union other than Spain, by the prefix of their
// VAT numbers (Greece uses EL), and Northern Ireland.
constexpr std::array<std::string_view, 27> kPaises = {
    "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "EL", "FI", "FR", "HR", "HU", "IE",
    "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "XI"};

bool Digitos(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Letra(char c) {
    return c >= 'A' && c <= 'Z';
}

long Numero(std::string_view digitos) {
    long n = 0;
    for (char c : digitos) n = n * 10 + (c - '0');
    return n;
}

// The letter of a DNI number (and of a NIE once its first letter is a digit).
char LetraDni(long numero) {
    return kLetrasDni[static_cast<std::size_t>(numero % 23)];
}

// The control digit of the seven digits of a CIF: the digits in even places
// added, those in odd places doubled and their figures added.
int DigitoCif(std::string_view siete) {
    int suma = 0;
    for (std::size_t i = 0; i < siete.size(); ++i) {
        const int d = siete[i] - '0';
        suma += i % 2 == 1 ? d : (2 * d) / 10 + (2 * d) % 10;
    }
    return (10 - suma % 10) % 10;
}

ComprobacionNif Resultado(ClaseNif clase, char esperado, char ultimo) {
    return {clase, esperado == ultimo, esperado};
}

ComprobacionNif CompruebaCif(std::string_view nif) {
    const char entidad = nif[0], ultimo = nif[8];
    const int digito = DigitoCif(nif.substr(1, 7));
    const char comoDigito = static_cast<char>('0' + digito);
    const char comoLetra = kLetrasCif[static_cast<std::size_t>(digito)];
    if (kCifConLetra.find(entidad) != std::string_view::npos)
        return Resultado(ClaseNif::Cif, comoLetra, ultimo);
    if (kCifConDigito.find(entidad) != std::string_view::npos)
        return Resultado(ClaseNif::Cif, comoDigito, ultimo);
    return {ClaseNif::Cif, ultimo == comoDigito || ultimo == comoLetra, comoDigito};
}

bool EsExtranjero(std::string_view nif) {
    if (nif.size() < 3 || !Letra(nif[0]) || !Letra(nif[1])) return false;
    return std::find(kPaises.begin(), kPaises.end(), nif.substr(0, 2)) != kPaises.end();
}

}  // namespace

ComprobacionNif CompruebaNif(std::string_view nif) {
    if (nif.size() == 9) {
        const char primero = nif[0], ultimo = nif[8];
        const std::string_view siete = nif.substr(1, 7);
        if (Digitos(nif.substr(0, 8)) && Letra(ultimo))
            return Resultado(ClaseNif::Dni, LetraDni(Numero(nif.substr(0, 8))), ultimo);
        if (std::string_view("XYZ").find(primero) != std::string_view::npos && Digitos(siete) &&
            Letra(ultimo)) {
            const long prefijo = primero - 'X';
            return Resultado(ClaseNif::Nie, LetraDni(prefijo * 10000000 + Numero(siete)), ultimo);
        }
        if (std::string_view("KLM").find(primero) != std::string_view::npos && Digitos(siete) &&
            Letra(ultimo))
            return Resultado(ClaseNif::Dni, LetraDni(Numero(siete)), ultimo);
        const bool entidad = kCifConLetra.find(primero) != std::string_view::npos ||
                             kCifConDigito.find(primero) != std::string_view::npos ||
                             kCifCualquiera.find(primero) != std::string_view::npos;
        if (entidad && Digitos(siete) && (Letra(ultimo) || Digitos(nif.substr(8))))
            return CompruebaCif(nif);
    }
    if (EsExtranjero(nif)) return {ClaseNif::Extranjero, true, 0};
    return {};
}

std::string NifLimpio(std::string_view texto) {
    std::string r;
    for (char c : texto) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (Letra(c) || (c >= '0' && c <= '9')) r += c;
    }
    return r;
}

}  // namespace modelos
