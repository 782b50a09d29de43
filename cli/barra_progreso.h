#pragma once
#include <string>

namespace modelos {

// "[########------------]  12/100 empresas" on standard error, redrawn in
// place, only when standard error is a terminal; scripts see nothing of it.
class BarraProgreso {
  public:
    BarraProgreso(long long total, std::string unidad);
    ~BarraProgreso();
    BarraProgreso(const BarraProgreso&) = delete;
    BarraProgreso& operator=(const BarraProgreso&) = delete;

    void Avanza();
    // Clears the bar so that what follows starts on a clean line.
    void Termina();

  private:
    void Dibuja();
    bool terminal_;
    long long total_, hechos_ = 0;
    std::string unidad_;
    bool visible_ = false;
};

}  // namespace modelos
