#pragma once
#include <string>

#include "support/informe.h"

namespace modelos {

// Messages on standard error; a progress percentage when standard error is a terminal.
class InformeConsola : public Informe {
  public:
    InformeConsola();
    ~InformeConsola() override;
    void Inicia(long long maximo) override;
    void Avanza(long long pasos) override;
    void Aviso(const std::string& mensaje) override;
    void Informacion(const std::string& mensaje) override;

  private:
    void Borra();
    bool terminal_;
    long long maximo_ = 0, actual_ = 0;
    int mostrado_ = -1;
};

}  // namespace modelos
