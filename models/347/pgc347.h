#pragma once
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "db/conexion.h"

namespace modelos {

// What model 347 needs of an account of the chart of accounts.
struct CuentaPgc347 {
    std::string CPostal;
    long long Provincia = 0;  // COD_PROVINCIA; 0 when the table has no such column
};

// The chart of accounts ("PlanContable"), read once. Accounts are found by
// their whole text, blanks and letter case included.
class Pgc347 {
  public:
    static Pgc347 Carga(db::Conexion& con);
    const CuentaPgc347* Busca(const std::string& cuenta) const;

  private:
    std::unordered_map<std::string, CuentaPgc347> cuentas_;
};

// Province code of a new scratch row: the account's province when it is not
// 0, otherwise the first two characters of its postal code read as a number;
// "00" when neither gives one. nullopt when the province does not fit two digits.
std::optional<std::string> CodigoProvincia347(const CuentaPgc347* cuenta);

// modelos::Error naming the first of `columnas` that `tabla` does not have.
void ExigeColumnas347(db::Conexion& con, const std::string& tabla,
                      std::span<const char* const> columnas);

}  // namespace modelos
