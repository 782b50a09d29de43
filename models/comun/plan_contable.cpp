/*
 * Loads the chart of accounts into a map from account code to its address and province columns.
 * Carga requires Cuenta and the caller's columns, selects whichever optional columns the table has
 * and records the missing ones in ausentes_. Tiene and AvisaSiFalta read that list afterwards, and
 * Busca finds accounts by their exact text.
 */
#include "models/comun/plan_contable.h"

#include <algorithm>
#include <vector>

#include "db/metadatos.h"
#include "models/comun/registro_iva.h"

namespace modelos {
namespace {

// The columns of CuentaPlan and where each value goes.
struct ColumnaPlan {
    const char* nombre;
    // Points to the CuentaPlan member that receives this column's text.
    std::string CuentaPlan::*texto;
};
constexpr ColumnaPlan kTextos[] = {{"C_Postal", &CuentaPlan::CPostal},
                                   {"Domicilio", &CuentaPlan::Domicilio},
                                   {"Poblacion", &CuentaPlan::Poblacion},
                                   {"COD_PAIS", &CuentaPlan::CodPais}};
constexpr const char* kProvincia = "COD_PROVINCIA";

}  // namespace

PlanContable PlanContable::Carga(db::Conexion& con, std::span<const char* const> exigidas) {
    const std::string tabla = con.TablaExistente("PlanContable");
    constexpr const char* kCuenta[] = {"Cuenta"};
    ExigeColumnas(con, tabla, kCuenta);
    ExigeColumnas(con, tabla, exigidas);

    PlanContable plan;
    plan.origen_ = "la tabla " + tabla + " de " + con.Ruta().string();
    std::string sql = "SELECT Cuenta";
    // Member pointers kept in the order their columns join the SELECT, so the i-th pointer reads
    // result column i, counting from 1 after Cuenta.
    std::vector<std::string CuentaPlan::*> textos;
    for (const ColumnaPlan& c : kTextos) {
        if (!con.TieneColumna(tabla, c.nombre)) {
            plan.ausentes_.emplace_back(c.nombre);
            continue;
        }
        sql += ", " + db::Cita(c.nombre);
        textos.push_back(c.texto);
    }
    const bool provincia = con.TieneColumna(tabla, kProvincia);
    if (provincia)
        sql += ", " + db::Cita(kProvincia);
    else
        plan.ausentes_.emplace_back(kProvincia);

    // ORDER BY rowid makes "first in the table" mean first stored, and emplace below keeps that
    // one when a code repeats.
    auto q = con.Selecciona(sql + " FROM " + db::Cita(tabla) + " ORDER BY rowid");
    while (q.Siguiente()) {
        CuentaPlan c;
        int i = 1;
        for (auto texto : textos) c.*texto = q.Texto(i++);
        // The province is the last column selected, at index i after the texts; with all four
        // texts present it is column 5.
        if (provincia) c.Provincia = q.Entero(i);
        plan.cuentas_.emplace(q.Texto(0), std::move(c));  // the first one counts
    }
    return plan;
}

const CuentaPlan* PlanContable::Busca(const std::string& cuenta) const {
    auto it = cuentas_.find(cuenta);
    return it == cuentas_.end() ? nullptr : &it->second;
}

// Any name not recorded as missing counts as present, including Cuenta and names that are not
// optional columns.
bool PlanContable::Tiene(std::string_view columna) const {
    return std::find(ausentes_.begin(), ausentes_.end(), columna) == ausentes_.end();
}

void PlanContable::AvisaSiFalta(std::string_view columna, std::string_view sin,
                                Informe& informe) const {
    if (Tiene(columna)) return;
    std::string texto = origen_;
    // origen_ starts with "la tabla", and the capital letter opens the warning sentence.
    texto[0] = 'L';
    informe.Aviso(texto + " no tiene la columna " + std::string(columna) + ": " + std::string(sin) +
                  ".");
}

}  // namespace modelos
