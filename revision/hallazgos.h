#pragma once
#include <string>
#include <vector>

// What a review of a return finds before anything is filed.
namespace modelos {

enum class Gravedad {
    Error,  // the tax agency would reject the file
    Aviso   // worth a look before filing
};

// A register line behind a finding: its "registroi" and its invoice number.
struct FacturaRevisada {
    std::string registroi;
    std::string numero;
    bool operator==(const FacturaRevisada&) const = default;
};

struct Hallazgo {
    Gravedad gravedad = Gravedad::Error;
    std::string registro;  // the record or third party of the return ("declarado B 12345678Z")
    std::vector<FacturaRevisada> facturas;
    std::string mensaje;  // Spanish, for the user
};

using Hallazgos = std::vector<Hallazgo>;

bool HayErrores(const Hallazgos& hallazgos);

// "error" or "aviso".
std::string NombreGravedad(Gravedad g);

// One finding per line: severity, record, message and the invoices concerned.
std::string HallazgosEnTexto(const Hallazgos& hallazgos);
// The same as a JSON array of objects, for other programs.
std::string HallazgosEnJson(const Hallazgos& hallazgos);

}  // namespace modelos
