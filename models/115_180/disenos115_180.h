#pragma once
#include "support/registro.h"

namespace modelos {

// Model 115: the one record of 751 positions.
const Diseno& Diseno115();
// Model 180: the declarant record and the recipient records, 250 positions each.
const Diseno& Diseno180Declarante();
const Diseno& Diseno180Perceptor();

}  // namespace modelos
