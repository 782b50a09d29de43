/*
 * Validates and writes the declarant fields shared by the annual returns: year, declarant,
 * contact, declaration number and the complementary or substitutive mark. EscribeDeclaracionAnual
 * validates first, so a bad field throws Error before anything is set on the record; an empty
 * number is replaced by the proposed one.
 */
#include "models/vigentes/declaracion_anual.h"

#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

bool SoloDigitos(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

void CompruebaNumero(std::string_view modelo, const std::string& numero, const char* que) {
    // rfind at position 0 is a prefix test, so the number must begin with the return's code.
    if (numero.size() != 13 || !SoloDigitos(numero) || numero.rfind(modelo, 0) != 0)
        throw Error(std::string("El ") + que + " \"" + numero +
                    "\" debe tener 13 dígitos y empezar por " + std::string(modelo) + ".");
}

}  // namespace

std::string NumeroPropuestoAnual(std::string_view modelo, int anio) {
    // Return code, four-digit year, then 000001: "347" with 2023 gives "3472023000001", thirteen
    // digits for a three-character code.
    return std::string(modelo) + FormateaEntero(anio, 4) + "000001";
}

void CompruebaDeclaracionAnual(std::string_view modelo, const DeclaracionAnual& d) {
    const std::string telefono = Recorta(d.Telefono);
    // The phone is trimmed first; it may be empty or up to nine digits.
    if (!telefono.empty() && (telefono.size() > 9 || !SoloDigitos(telefono)))
        throw Error("El teléfono de contacto \"" + telefono + "\" debe tener hasta 9 dígitos.");
    if (!d.Numero.empty()) CompruebaNumero(modelo, d.Numero, "número de declaración");
    if (d.Tipo != "nueva" && d.Tipo != "complementaria" && d.Tipo != "sustitutiva")
        throw Error("El tipo de declaración \"" + d.Tipo +
                    "\" debe ser nueva, complementaria o sustitutiva.");
    // Only complementary and substitutive declarations require the previous number.
    if (d.Tipo != "nueva") CompruebaNumero(modelo, d.Anterior, "número de la declaración anterior");
}

void EscribeDeclaracionAnual(Registro& r, std::string_view modelo, int anio, const std::string& nif,
                             const std::string& nombre, const DeclaracionAnual& d) {
    CompruebaDeclaracionAnual(modelo, d);
    // The numbers passed to stoll below are all digits, because the check above accepted only
    // digits.
    const std::string numero = d.Numero.empty() ? NumeroPropuestoAnual(modelo, anio) : d.Numero;
    r.Numero("Ejercicio", anio)
        .Texto("NifDeclarante", nif)
        .Texto("NombreDeclarante", nombre)
        .Texto("PersonaContacto", Recorta(d.Persona))
        .Numero("NumeroDeclaracion", std::stoll(numero.substr(3)));
    const std::string telefono = Recorta(d.Telefono);
    if (!telefono.empty()) r.Numero("Telefono", std::stoll(telefono));
    if (d.Tipo == "complementaria") r.Texto("Complementaria", "C");
    if (d.Tipo == "sustitutiva") r.Texto("Sustitutiva", "S");
    if (d.Tipo != "nueva") r.Numero("NumeroAnterior", std::stoll(d.Anterior));
}

}  // namespace modelos
