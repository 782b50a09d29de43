#pragma once
// The findings of a review as one text each, for exact comparisons:
// "severity | record | message | registroi/number ...".
#include <string>
#include <vector>

#include "revision/hallazgos.h"

namespace pruebas {

inline std::vector<std::string> Textos(const modelos::Hallazgos& hallazgos) {
    std::vector<std::string> r;
    for (const auto& h : hallazgos) {
        std::string t =
            modelos::NombreGravedad(h.gravedad) + " | " + h.registro + " | " + h.mensaje + " |";
        for (const auto& f : h.facturas) t += " " + f.registroi + "/" + f.numero;
        r.push_back(t);
    }
    return r;
}

}  // namespace pruebas
