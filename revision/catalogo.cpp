#include "revision/catalogo.h"

#include "models/115_180/disenos115_180.h"
#include "models/115_180/vigente115.h"
#include "models/303/disenos303e.h"
#include "models/303/fichero303.h"
#include "models/340/disenos340.h"
#include "models/347/disenos347.h"
#include "models/347/vigente347.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"

namespace modelos {

const std::vector<FormatoConocido>& FormatosConocidos() {
    // A DR347e14 file is also a classic 347 (its declaration number starting
    // with 347 is all that tells them apart), and DR347e25 reads the blank
    // call number of DR347e14 as empty: the designs in force go first, oldest
    // first.
    static const std::vector<FormatoConocido> formatos = {
        {"347", "DR347e14", &Formato347Vigente("DR347e14")},
        {"347", "DR347e25", &Formato347Vigente("DR347e25")},
        {"347", kClasico, &Formato347()},
        {"340", kClasico, &Formato340()},
        {"115", "DR115e15", &Formato115Vigente()},
        {"115", kClasico, &Formato115()},
        {"180", kClasico, &Formato180()},
        {"303", "DR303e24", &Formato303Vigente("DR303e24")},
        {"303", "DR303e26", &Formato303Vigente("DR303e26")},
        {"303", kClasico, &Formato303()},
    };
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
