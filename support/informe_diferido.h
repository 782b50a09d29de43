#pragma once
#include <string>
#include <variant>
#include <vector>

#include "support/informe.h"

namespace modelos {

// What a gathering run on another thread tells, kept in order and told to the
// real report afterwards by the thread that owns it: the reports of the
// window and the console are not made to be called from two threads.
class InformeDiferido : public Informe {
  public:
    // `sigueLineas`: the answer of the report it stands in for.
    explicit InformeDiferido(bool sigueLineas) : sigueLineas_(sigueLineas) {}

    // Built in place: a variant moved in makes GCC 12 see an uninitialised string.
    void Inicia(long long maximo) override {
        sucesos_.emplace_back(std::in_place_type<Inicio>, maximo);
    }
    void Avanza(long long pasos) override;
    void Aviso(const std::string& mensaje) override { sucesos_.push_back(AvisoDado{mensaje}); }
    void Informacion(const std::string& mensaje) override {
        sucesos_.push_back(InformacionDada{mensaje});
    }
    bool SigueLineas() const override { return sigueLineas_; }
    void LineaTomada(const std::string& tabla, const std::string& registroi,
                     const std::string& destino) override {
        sucesos_.push_back(Linea{tabla, registroi, destino});
    }

    // Tells `destino` everything, in the order it happened.
    void Reproduce(Informe& destino) const;

  private:
    struct Inicio {
        long long maximo;
    };
    struct Avance {
        long long pasos;
    };
    struct AvisoDado {
        std::string mensaje;
    };
    struct InformacionDada {
        std::string mensaje;
    };
    struct Linea {
        std::string tabla, registroi, destino;
    };
    bool sigueLineas_;
    std::vector<std::variant<Inicio, Avance, AvisoDado, InformacionDada, Linea>> sucesos_;
};

}  // namespace modelos
