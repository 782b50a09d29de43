#pragma once

namespace modelos {

// RedondeaDec for one number of decimals, fast enough to be called several
// times per register line on registers of a million lines. It gives exactly
// what RedondeaDec gives (half away from zero on the exact value of the
// double, result the double nearest to the rounded decimal) and hands over to
// RedondeaDec for what its arithmetic does not cover.
class Redondeo {
  public:
    explicit Redondeo(int decimales);
    double operator()(double valor) const;
    int Decimales() const { return decimales_; }

  private:
    int decimales_;
    double escala_ = 1;  // 10^decimales, exact while rapido_
    bool rapido_ = false;
};

}  // namespace modelos
