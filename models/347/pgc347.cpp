#include "models/347/pgc347.h"

#include "db/metadatos.h"
#include "support/error.h"
#include "support/numeros.h"

namespace modelos {

void ExigeColumnas347(db::Conexion& con, const std::string& tabla,
                      std::span<const char* const> columnas) {
    for (const char* c : columnas)
        if (!con.TieneColumna(tabla, c))
            throw Error("Falta la columna " + std::string(c) + " en la tabla " + tabla + " de " +
                        con.Ruta().string() + ".");
}

Pgc347 Pgc347::Carga(db::Conexion& con) {
    const std::string tabla = con.TablaExistente("PlanContable");
    static constexpr const char* kColumnas[] = {"Cuenta", "C_Postal"};
    ExigeColumnas347(con, tabla, kColumnas);
    const bool conProvincia = con.TieneColumna(tabla, "COD_PROVINCIA");
    std::string sql = "SELECT Cuenta, C_Postal";
    sql += conProvincia ? ", COD_PROVINCIA" : "";
    sql += " FROM " + db::Cita(tabla) + " ORDER BY rowid";
    Pgc347 pgc;
    auto q = con.Selecciona(sql);
    while (q.Siguiente()) {
        CuentaPgc347 c{q.Texto(1), conProvincia ? q.Entero(2) : 0};
        pgc.cuentas_.emplace(q.Texto(0), std::move(c));
    }
    return pgc;
}

const CuentaPgc347* Pgc347::Busca(const std::string& cuenta) const {
    auto it = cuentas_.find(cuenta);
    return it == cuentas_.end() ? nullptr : &it->second;
}

std::optional<std::string> CodigoProvincia347(const CuentaPgc347* cuenta) {
    if (cuenta == nullptr) return "00";
    if (cuenta->Provincia != 0) {
        if (cuenta->Provincia < 0 || cuenta->Provincia > 99) return std::nullopt;
        return FormateaEntero(cuenta->Provincia, 2);
    }
    auto numero = TextoAEntero(cuenta->CPostal.substr(0, 2));
    if (!numero || *numero < 0) return "00";
    return FormateaEntero(*numero, 2);
}

}  // namespace modelos
