#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "support/registro.h"

// Amounts of the 340 file at the speed a million register lines need. The
// general routines (RedondeaDec, FormateaMascara) print the exact decimal
// expansion of each double; for the amounts of a VAT register the same exact
// rounding is done here in integer arithmetic, with the general routines as
// the fallback for values out of its range. Results are identical.
namespace modelos {

// |valor| x 10^decimales rounded half away from zero, as exact integer digits
// (no leading zeros, "0" for zero); nullopt when out of the fast range.
std::optional<std::string> DigitosRedondeados(double valor, int decimales);

// Same as RedondeaDec(decimales, valor).
double RedondeaDec340(int decimales, double valor);

// Same as r.Importe(campo, valor, 2): the digits of the value with two
// decimals, the first digit the added 0, and the same error when they do not fit.
void Importe340(Registro& r, const Diseno& diseno, std::string_view campo, double valor);

}  // namespace modelos
