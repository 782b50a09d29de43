#pragma once
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/conexion.h"
#include "support/informe.h"

namespace modelos {

// What the returns read of an account of the chart of accounts. A column the
// chart lacks reads as empty, or 0.
struct CuentaPlan {
    std::string CPostal;      // C_Postal
    std::string Domicilio;    // Domicilio
    std::string Poblacion;    // Poblacion
    std::string CodPais;      // COD_PAIS
    long long Provincia = 0;  // COD_PROVINCIA
};

// The chart of accounts ("PlanContable"), read once per export. Accounts are
// found by their whole text, blanks and letter case included; of two equal
// codes the first in the table counts.
class PlanContable {
  public:
    // "Cuenta" and `exigidas` must be in the table (modelos::Error naming the
    // first one missing); the other columns of CuentaPlan are read when there.
    static PlanContable Carga(db::Conexion& con, std::span<const char* const> exigidas);
    const CuentaPlan* Busca(const std::string& cuenta) const;
    const std::unordered_map<std::string, CuentaPlan>& Cuentas() const { return cuentas_; }

    // Whether the table has this column of CuentaPlan.
    bool Tiene(std::string_view columna) const;
    // When the table lacks `columna`, one warning naming it, the file and
    // what the return does without it (`sin`: "la provincia ... se toma ...").
    void AvisaSiFalta(std::string_view columna, std::string_view sin, Informe& informe) const;

  private:
    std::unordered_map<std::string, CuentaPlan> cuentas_;
    std::vector<std::string> ausentes_;  // the optional columns the table lacks
    std::string origen_;                 // "la tabla PlanContable de FICHERO"
};

}  // namespace modelos
