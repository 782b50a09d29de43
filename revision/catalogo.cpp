#include "revision/catalogo.h"

#include "models/registro/registro_modelos.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"

namespace modelos {

const std::vector<FormatoConocido>& FormatosConocidos() {
    // A DR347e14 file is also a classic 347 (its declaration number starting
    // with 347 is all that tells them apart), and DR347e25 reads the blank
    // call number of DR347e14 as empty: of each return, the designs in force
    // first, oldest first, and the classic one last.
    static const std::vector<FormatoConocido> formatos = [] {
        std::vector<FormatoConocido> f;
        for (const Modelo& m : Modelos()) {
            const std::size_t primero = m.TieneClasico() ? 1 : 0;
            for (std::size_t i = primero; i < m.disenos.size(); ++i)
                f.push_back({m.id, m.disenos[i].nombre, &m.disenos[i].formato()});
            if (m.TieneClasico())
                f.push_back({m.id, m.disenos.front().nombre, &m.disenos.front().formato()});
        }
        return f;
    }();
    return formatos;
}

std::string DescribeFormato(const FormatoConocido& formato) {
    return "modelo " + formato.modelo + ", diseño " +
           (formato.diseno == kClasico ? std::string("clásico") : formato.diseno);
}

FormatoDeFichero ReconoceModelo(std::string_view bytes, Comprobacion comprobacion) {
    std::vector<const FormatoFichero*> candidatos;
    for (const FormatoConocido& f : FormatosConocidos()) candidatos.push_back(f.formato);
    const FormatoReconocido r = ReconoceFormato(bytes, candidatos, comprobacion);
    if (!r) return {nullptr, r.fallo};
    for (const FormatoConocido& f : FormatosConocidos())
        if (f.formato == r.formato) return {&f, std::nullopt};
    return {nullptr, r.fallo};
}

std::string MensajeNoReconocido(const std::filesystem::path& fichero, const FalloLectura& fallo) {
    return "El fichero " + fichero.string() +
           " no tiene el diseño de ningún modelo de los que escribe el programa. El que más se "
           "le acerca falla en el registro " +
           std::to_string(fallo.registro) + ", posición " + std::to_string(fallo.posicion) +
           " del fichero: " + fallo.motivo + ".";
}

}  // namespace modelos
