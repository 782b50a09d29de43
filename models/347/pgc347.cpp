/*
 * Loads the chart of accounts with its postal-code column and derives a two-digit province code
 * for a scratch row from an account.
 */
#include "models/347/pgc347.h"

#include "support/numeros.h"

namespace modelos {

PlanContable CargaPgc347(db::Conexion& con) {
    static constexpr const char* kColumnas[] = {"C_Postal"};
    return PlanContable::Carga(con, kColumnas);
}

std::optional<std::string> CodigoProvincia347(const CuentaPlan* cuenta) {
    if (cuenta == nullptr) return "00";
    if (cuenta->Provincia != 0) {
        // Examples: 8 gives "08", 100 or -3 gives nullopt, postal code "28001" gives "28", and a
        // non-numeric start gives "00".
        if (cuenta->Provincia < 0 || cuenta->Provincia > 99) return std::nullopt;
        return FormateaEntero(cuenta->Provincia, 2);
    }
    auto numero = TextoAEntero(cuenta->CPostal.substr(0, 2));
    if (!numero || *numero < 0) return "00";
    return FormateaEntero(*numero, 2);
}

}  // namespace modelos
