/*
 * Merges progress steps in a row as they are recorded, and later replays every recorded event, in
 * order, onto a real Informe.
 */
#include "support/informe_diferido.h"

namespace modelos {

void InformeDiferido::Avanza(long long pasos) {
    // Steps in a row are one step: a long register is not a million entries.
    if (!sucesos_.empty())
        if (auto* avance = std::get_if<Avance>(&sucesos_.back())) {
            // Adds to the last entry only when it is itself an Avance; an Aviso or an Inicia
            // between steps keeps the runs apart, so the replayed order stays true.
            avance->pasos += pasos;
            return;
        }
    sucesos_.push_back(Avance{pasos});
}

void InformeDiferido::Reproduce(Informe& destino) const {
    struct Cuenta {
        Informe& d;
        void operator()(const Inicio& s) const { d.Inicia(s.maximo); }
        void operator()(const Avance& s) const { d.Avanza(s.pasos); }
        void operator()(const AvisoDado& s) const { d.Aviso(s.mensaje); }
        void operator()(const InformacionDada& s) const { d.Informacion(s.mensaje); }
        void operator()(const Linea& s) const { d.LineaTomada(s.tabla, s.registroi, s.destino); }
    };
    for (const auto& s : sucesos_) std::visit(Cuenta{destino}, s);
}

}  // namespace modelos
