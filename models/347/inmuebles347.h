#pragma once
#include <string>
#include <vector>

#include "db/conexion.h"
#include "empresa/inmuebles.h"

// The leased business premises of model 347 in its designs in force: the
// parties to whom the issued register bills rents (operation type 2) and
// whose account holds properties as "arrendador" in the register of
// properties get one property record per property with its share of the rent.
namespace modelos {

struct Parametros347;

struct Arrendamientos347 {
    std::vector<std::string> registros;  // the property records, without CR LF
    long long centimos = 0;              // the sum of their rents
    // The declared parties (NIF as the file writes it) whose issued amount is
    // all rent: their declared record carries the business-premises mark.
    std::vector<std::string> soloAlquiler;
};

// Nothing is read when no property is held as arrendador. `declarados`: the
// NIF and issued amount in cents of every declared "B" record.
Arrendamientos347 Arrendamientos(db::Conexion& con, const Parametros347& p, int anio,
                                 const std::string& nifEmpresa,
                                 const std::vector<Inmueble>& inmuebles,
                                 const std::vector<std::pair<std::string, long long>>& declarados);

}  // namespace modelos
