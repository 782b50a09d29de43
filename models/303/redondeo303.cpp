#include "models/303/redondeo303.h"

#include <algorithm>
#include <cmath>

#include "support/numeros.h"

namespace modelos {

Redondeo::Redondeo(int decimales) : decimales_(std::max(decimales, 0)) {
    // Powers of ten up to 10^15 are exact doubles below 2^53.
    rapido_ = decimales_ <= 15;
    for (int i = 0; rapido_ && i < decimales_; ++i) escala_ *= 10;
}

double Redondeo::operator()(double valor) const {
    if (!rapido_ || !std::isfinite(valor)) return RedondeaDec(decimales_, valor);
    const double a = std::fabs(valor);
    const double p = a * escala_;
    // Beyond 2^50 the fraction of p no longer tells the tie apart.
    if (!(p < 0x1p50)) return RedondeaDec(decimales_, valor);
    // a * escala_ == p + e exactly; e decides a product that fell on a tie.
    const double e = std::fma(a, escala_, -p);
    double k = std::floor(p);
    const double resto = p - k;
    if (resto > 0.5 || (resto == 0.5 && e >= 0)) k += 1;
    if (k == 0) return 0.0;  // never -0, as RedondeaDec
    const double r = k / escala_;
    return valor < 0 ? -r : r;
}

}  // namespace modelos
