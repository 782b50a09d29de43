#pragma once
#include <optional>
#include <string>

#include "db/conexion.h"
#include "models/347/auxiliar347.h"
#include "models/347/pgc347.h"

namespace modelos {

class Informe;
struct Parametros347;

// Reads one register ("FacturasEmitidas" with key "B", "FacturasRecibidas"
// with "A") in the order of its index "Indice" and adds every invoice inside
// the page's dates, centres, journals and marking to the row of its key and
// third party. An invoice that cannot be added is reported through
// `informe.Aviso` as "registroi--reason" and leaves the rows as they were.
// Advances the gauge by one per register row read. With `soloTipo`, only the
// lines of that operation type are added.
void CargaAuxiliar347(db::Conexion& con, const std::string& tabla, const std::string& clave,
                      const Parametros347& p, const PlanContable& pgc, Auxiliar347& aux,
                      Informe& informe, std::optional<long long> soloTipo = std::nullopt);

// Both registers, issued then received, as two calls of CargaAuxiliar347
// would read them: the same rows in the same order, the same messages. When a
// second thread is allowed, the received invoices are read by it meanwhile,
// through a reading connection of their own.
void CargaRegistros347(db::Conexion& con, const Parametros347& p, const PlanContable& pgc,
                       Auxiliar347& aux, Informe& informe);

}  // namespace modelos
