#pragma once
#include <optional>
#include <string>

#include "models/comun/plan_contable.h"

namespace modelos {

// The chart of accounts as model 347 reads it: "C_Postal" must be there,
// "COD_PROVINCIA" is read when the table has it.
PlanContable CargaPgc347(db::Conexion& con);

// Province code of a new scratch row: the account's province when it is not
// 0, otherwise the first two characters of its postal code read as a number;
// "00" when neither gives one. nullopt when the province does not fit two digits.
std::optional<std::string> CodigoProvincia347(const CuentaPlan* cuenta);

}  // namespace modelos
