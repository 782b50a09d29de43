#pragma once
#include "support/formato_fichero.h"
#include "support/registro.h"

// The two records of the model 347 file (500 positions each), as data.
namespace modelos {

// Type 1: the declarant, with the count and the total of the declared records.
// No property records are written: their count and total stay zero.
const Diseno& DisenoDeclarante347();
// Type 2: one third party and register key.
const Diseno& DisenoDeclarado347();

// The declarant record, then one declared record per third party and key.
const FormatoFichero& Formato347();

}  // namespace modelos
