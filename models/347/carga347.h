#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "db/conexion.h"
#include "models/347/auxiliar347.h"

namespace modelos {

class Informe;
struct Parametros347;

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

// Reads one register ("FacturasEmitidas" with key "B", "FacturasRecibidas"
// with "A") in the order of its index "Indice" and adds every invoice inside
// the page's dates, centres, journals and marking to the row of its key and
// third party. An invoice that cannot be added is reported through
// `informe.Aviso` as "registroi--reason" and leaves the rows as they were.
// Advances the gauge by one per register row read.
void CargaAuxiliar347(db::Conexion& con, const std::string& tabla, const std::string& clave,
                      const Parametros347& p, const Pgc347& pgc, Auxiliar347& aux,
                      Informe& informe);

}  // namespace modelos
