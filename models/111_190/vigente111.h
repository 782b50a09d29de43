#pragma once
#include <map>
#include <string>
#include <vector>

#include "models/111_190/exporta111_190.h"
#include "models/115_180/declarante.h"
#include "models/115_180/retenciones.h"
#include "models/vigentes/desarrollador.h"
#include "models/vigentes/pagina_aeat.h"

// Model 111 in the design in force, DR111e16 (version 18): header with
// <AUX>, page 01 of 1000 positions and the closing tag, on one line.
namespace modelos {

const Diseno& Pagina01De111();
const FormatoFichero& Formato111Vigente();

// The nine blocks of boxes [01]-[27]: a count of recipients, an amount paid
// and its withholdings or payments on account, in the order of the form.
struct Bloque111 {
    const char* perceptores;  // "[01]"
    const char* importe;      // "[02]"
    const char* retenciones;  // "[03]"
    const char* nombre;       // as the page and the help name it
};
const std::vector<Bloque111>& Bloques111();
// Whether a box is a count of recipients ([01], [04] ...).
bool EsRecuento111(const std::string& casilla);
// The boxes the user types: every one of [01]-[27] but [07]-[09].
std::vector<std::string> CasillasTecleadas111();

// "01=1500,25" or "[01]=1500,25": the box as "[01]" and its value, as the
// command line and the page take them; modelos::Error when malformed.
std::pair<std::string, double> LeeCasilla111(const std::string& texto);

// Every box [01]-[30], by name; the totals follow the design's formulas.
using Casillas111 = std::map<std::string, double>;

// The boxes: [07]-[09] from the professionals' lines of the filter, the
// user's boxes, [28] their withholdings, [29] the earlier returns and [30].
// modelos::Error for a typed box that is not one of them, a count that is not
// a whole number, a negative amount, or a negative [30].
Casillas111 Reune111(db::Conexion& empresa, const FiltroRetenciones& filtro, const Parametros111& p,
                     Informe& informe);
Casillas111 Liquida111(long long perceptores, double base, double retenciones,
                       const Parametros111& p);

// The whole file, without line end.
std::string Fichero111Vigente(const Declarante& d, const Parametros111& p, const Casillas111& c,
                              const std::string& iban, const Desarrollador& desarrollador);

}  // namespace modelos
