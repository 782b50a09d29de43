#pragma once
#include "support/formato_fichero.h"
#include "support/registro.h"

namespace modelos {

// Model 115: the one record of 751 positions.
const Diseno& Diseno115();
// Model 180: the declarant record and the recipient records, 250 positions each.
const Diseno& Diseno180Declarante();
const Diseno& Diseno180Perceptor();

const FormatoFichero& Formato115();
// The declarant record, then one recipient record per rent line.
const FormatoFichero& Formato180();

}  // namespace modelos
