#pragma once
#include <string>

#include "revision/hallazgos.h"
#include "support/fecha.h"

// The checks every return shares: identifiers, names, dates.
namespace modelos {

// What a finding is about: the record or third party and its invoices.
struct Sujeto {
    std::string registro;
    std::vector<FacturaRevisada> facturas;
};

// The identifier of a party as the file will carry it in a field of `ancho`
// positions: empty, another country's without a country, longer than its field
// (it would be cut), not shaped like a Spanish NIF, NIE or CIF, or with a wrong
// check character. Each is an error; at most one finding per identifier.
void RevisaNif(const std::string& nif, int ancho, const Sujeto& sujeto, Hallazgos& hallazgos);

// A name that is nothing but blanks once normalised for the file.
void RevisaNombre(const std::string& nombre, int ancho, const Sujeto& sujeto, Hallazgos& hallazgos);

// A date range whose start is after its end.
void RevisaFechas(const Fecha& desde, const Fecha& hasta, const std::string& registro,
                  Hallazgos& hallazgos);

// A warning when the chosen period or dates hold no line at all.
void RevisaSinLineas(long long lineas, const std::string& cuando, Hallazgos& hallazgos);

}  // namespace modelos
