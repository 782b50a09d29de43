#include "models/340/importes340.h"

#include <cmath>
#include <cstdint>

#include "support/numeros.h"

namespace modelos {
namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kPotencias[] = {1,         10,         100,         1000,
                                        10000,     100000,     1000000,     10000000,
                                        100000000, 1000000000, 10000000000, 100000000000};
constexpr int kMaxDecimales = 11;

std::string Texto(u128 n) {
    if (n == 0) return "0";
    char buffer[40];
    int i = 40;
    while (n > 0) {
        buffer[--i] = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    }
    return std::string(buffer + i, buffer + 40);
}

// |valor| = m x 2^exp exactly; the rounded |valor| x 10^decimales, or nothing
// when the integers would not fit in 128 bits.
std::optional<u128> Redondeado(double valor, int decimales) {
    if (!std::isfinite(valor) || decimales < 0 || decimales > kMaxDecimales) return std::nullopt;
    if (valor == 0) return u128{0};
    int exponente = 0;
    const double fraccion = std::frexp(std::fabs(valor), &exponente);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraccion, 53));  // exact: 53 bits
    const int e2 = exponente - 53;
    const u128 p = static_cast<u128>(m) * kPotencias[decimales];  // below 2^90
    if (e2 >= 0) {
        if (e2 > 30) return std::nullopt;
        return p << e2;
    }
    const int s = -e2;
    if (s >= 120) return u128{0};  // below 2^-30: rounds to zero
    const u128 q = p >> s;
    const u128 resto = p - (q << s);
    const u128 mitad = u128{1} << (s - 1);
    return q + (resto >= mitad ? 1 : 0);
}

}  // namespace

std::optional<std::string> DigitosRedondeados(double valor, int decimales) {
    const auto n = Redondeado(valor, decimales);
    if (!n) return std::nullopt;
    return Texto(*n);
}

double RedondeaDec340(int decimales, double valor) {
    const auto n = Redondeado(valor, decimales);
    // Both operands exact and one division: the correctly rounded quotient,
    // the same double as reading the rounded decimal text back.
    if (!n || *n >= (u128{1} << 53)) return RedondeaDec(decimales, valor);
    if (*n == 0) return 0.0;
    const double r = static_cast<double>(*n) / static_cast<double>(kPotencias[decimales]);
    return valor < 0 ? -r : r;
}

void Importe340(Registro& r, const Diseno& diseno, std::string_view campo, double valor) {
    const auto digitos = DigitosRedondeados(valor, 2);
    const int longitud = diseno.Busca(campo).longitud;
    if (!digitos || static_cast<int>(digitos->size()) > longitud - 1) {
        r.Importe(campo, valor, 2);  // the general routine, and its message when it does not fit
        return;
    }
    std::string bytes(static_cast<std::size_t>(longitud) - digitos->size(), '0');
    r.Bytes(campo, bytes + *digitos);
}

}  // namespace modelos
