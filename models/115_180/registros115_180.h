#pragma once
#include <string>

#include "models/115_180/declarante.h"
#include "models/115_180/exporta115_180.h"
#include "models/115_180/retenciones.h"
#include "support/fecha.h"

// The records of the 115 and 180 files, as Windows-1252 bytes without CR LF.
// A value that does not fit its positions throws modelos::Error naming it.
namespace modelos {

std::string Registro115(const Declarante& d, const Parametros115& p, const TotalesRetenciones& t,
                        const Fecha& hoy);

std::string Registro180Declarante(const Declarante& d, const Parametros180& p,
                                  const TotalesRetenciones& t);
// `provincia`: the code of the landlord's account in the chart of accounts, 0 when none.
std::string Registro180Perceptor(const Declarante& d, const LineaRetencion& l, long long provincia);

// Rate in percent as the four positions of the 180 file: 19 gives "1900", 9,5
// gives "0950". From 0 to 99,99 only.
std::string Porcentaje180(double ret);

}  // namespace modelos
