#pragma once
#include <string>
#include <string_view>

#include "support/registro.h"

// What the user says of a yearly return of 500-character records (180, 190,
// 347 in force) beyond its figures: the contact, the declaration's number and
// whether it completes or replaces an earlier one. Their fields are the
// declarant identification shared by those designs (aeat::IdentificacionDeclarante).
namespace modelos {

struct DeclaracionAnual {
    std::string Telefono, Persona;
    std::string Numero;    // 13 digits starting with the return; empty: proposed
    std::string Tipo;      // "nueva", "complementaria", "sustitutiva"
    std::string Anterior;  // number of the declaration replaced or completed
};

// The return's id + year + "000001": the number proposed when none is typed.
std::string NumeroPropuestoAnual(std::string_view modelo, int anio);

// Checks the contact and numbers (modelos::Error naming the field).
void CompruebaDeclaracionAnual(std::string_view modelo, const DeclaracionAnual& d);

// Checks `d` and writes the identification into a declarant record.
void EscribeDeclaracionAnual(Registro& r, std::string_view modelo, int anio, const std::string& nif,
                             const std::string& nombre, const DeclaracionAnual& d);

}  // namespace modelos
