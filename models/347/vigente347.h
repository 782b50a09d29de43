#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "db/conexion.h"
#include "empresa/inmuebles.h"
#include "models/347/auxiliar347.h"
#include "models/vigentes/declaracion_anual.h"
#include "models/vigentes/pagina_aeat.h"
#include "support/formato_fichero.h"

// Model 347 in the designs in force: the 500-character records of the 2014
// order (DR347e14) and of the 2025 order (DR347e25, with the BDNS call number
// in the declared record). The declarant record carries the contact, the
// declaration number and the totals that the classic one leaves at zero.
namespace modelos {

struct Parametros347;

const Diseno& DeclaranteVigente347();
const Diseno& DeclaradoVigente347(std::string_view diseno);
// The property record ("I") of a leased business premises, in both designs.
const Diseno& InmuebleVigente347();
// The declarant record, then one declared record per third party and key,
// then the property records.
const FormatoFichero& Formato347Vigente(std::string_view diseno);

// What the declarant record adds to the classic one.
using DeclaracionVigente347 = DeclaracionAnual;

// "347" + year + "000001": the number proposed when none is typed.
inline std::string NumeroPropuesto347(int anio) {
    return NumeroPropuestoAnual("347", anio);
}

// Checks the contact and numbers (modelos::Error naming the field).
inline void CompruebaDeclaracion347(const DeclaracionVigente347& d) {
    CompruebaDeclaracionAnual("347", d);
}

// The declarant record: `declarados` records of the declared parties, whose
// annual amounts add up to `total`, and `inmuebles` property records whose
// rents add up to `alquileres`.
std::string DeclaranteVigente347(int anio, const std::string& nif, const std::string& nombre,
                                 const DeclaracionVigente347& d, long long declarados, double total,
                                 long long inmuebles = 0, double alquileres = 0);

// A declared record of the design from the classic one: the same positions up
// to 299; from the 2025 order, the BDNS call number (zeros: the registers
// hold none) at 300-305.
std::string DeclaradoVigente347(std::string_view diseno, const std::string& clasico);

// The records of the file from the scratch table, the declarant first, as
// EscribeFichero347Vigente writes them (each without its CR LF); then the
// property records of the company's leased business premises (`inmuebles`,
// the company's register of properties).
std::vector<std::string> Registros347Vigente(db::Conexion& con, const Parametros347& p,
                                             const std::string& diseno,
                                             const std::string& nifEmpresa,
                                             const std::string& nombreEmpresa,
                                             const std::vector<Inmueble>& inmuebles);

// "OP" + year + ".vigente.347" from the scratch table, every record with the
// threshold of the classic file; the previous file stays when anything fails.
std::filesystem::path EscribeFichero347Vigente(db::Conexion& con, const Parametros347& p,
                                               const std::string& diseno,
                                               const std::string& nifEmpresa,
                                               const std::string& nombreEmpresa,
                                               const std::vector<Inmueble>& inmuebles);

}  // namespace modelos
