/*
 * Renders review findings for people and for programs, each finding in list order with its
 * severity name, record, message and invoices. HayErrores tells whether any finding is an error.
 */
#include "revision/hallazgos.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace modelos {

bool HayErrores(const Hallazgos& hallazgos) {
    return std::any_of(hallazgos.begin(), hallazgos.end(),
                       [](const Hallazgo& h) { return h.gravedad == Gravedad::Error; });
}

std::string NombreGravedad(Gravedad g) {
    // Any severity other than Error is named "aviso".
    return g == Gravedad::Error ? "error" : "aviso";
}

std::string HallazgosEnTexto(const Hallazgos& hallazgos) {
    std::string texto;
    for (const Hallazgo& h : hallazgos) {
        texto += NombreGravedad(h.gravedad) + ": " + h.registro + ": " + h.mensaje;
        if (!h.facturas.empty()) {
            texto += " (facturas:";
            for (const FacturaRevisada& f : h.facturas)
                texto += " " + f.registroi + (f.numero.empty() ? "" : " nº " + f.numero) + ";";
            // The list is only opened when it is not empty, so back() is the last invoice's ";"
            // and becomes the closing parenthesis: two invoices give " (facturas: A nº 1; B)".
            texto.back() = ')';
        }
        texto += "\n";
    }
    return texto;
}

std::string HallazgosEnJson(const Hallazgos& hallazgos) {
    auto lista = nlohmann::json::array();
    for (const Hallazgo& h : hallazgos) {
        auto facturas = nlohmann::json::array();
        for (const FacturaRevisada& f : h.facturas)
            facturas.push_back({{"registroi", f.registroi}, {"numero", f.numero}});
        lista.push_back({{"gravedad", NombreGravedad(h.gravedad)},
                         {"registro", h.registro},
                         {"facturas", facturas},
                         {"mensaje", h.mensaje}});
    }
    // Texts that are not valid UTF-8 (a damaged register) must not stop the report.
    return lista.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace modelos
