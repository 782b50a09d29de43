#pragma once
#include <map>
#include <string>
#include <unordered_map>

#include "db/conexion.h"
#include "empresa/empresa.h"
#include "models/340/exporta340.h"
#include "models/340/recogida340.h"
#include "support/informe.h"

// Gathering of model 340: one scratch row per non-zero taxable base and per
// exempt amount of every register line of the settled period, kept in memory
// (the scratch table is filled from them afterwards, see auxiliar340.h).
namespace modelos {

inline constexpr const char* kSinPeriodo340 = "No se ha seleccionado ningún periodo";

// What the gathering needs of an account of the chart of accounts.
struct CuentaPlan340 {
    std::string CPostal, CodPais, Domicilio, Poblacion;
    std::string Provincia;  // CodigoProvincia340 of the postal code
    std::string IsoPais;    // COD_PAIS trimmed; empty when it is empty or "ES"
};
// The chart of accounts by exact "Cuenta", read once per export. COD_PAIS may
// be missing from the table: the country is then empty, and `avisos` (when
// given) hears it once.
using PlanContable340 = std::unordered_map<std::string, CuentaPlan340>;
PlanContable340 CargaPlanContable340(db::Conexion& empresa, Informe* avisos = nullptr);

// Province of a postal code: its first two characters as a number, two digits;
// "00" when they are not a number (empty or short codes included).
std::string CodigoProvincia340(const std::string& cpostal);

// The running record numbers of the book keys of one export.
using Ids340 = std::map<std::string, long long>;
// The next record number of a book key: 1 for the first row, then one more
// than the last row appended under that key.
long long SiguienteId340(Ids340& ids, const std::string& clave);

// Everything one gathering reads besides the register itself, and where its
// rows go.
struct Carga340 {
    db::Conexion& empresa;
    const Parametros340& parametros;
    const PlanContable340& plan;
    Ids340& ids;
    Recogida340& recogida;
    Informe& informe;
};

// Appends the rows of the register `tabla` (natural order) whose settlement
// period is the chosen one and whose centre and journal are within range,
// under the book key `clave` ("E" or "R"; "I" for investment goods unless the
// marker file QUELDAR.CFG is in the program's directory). The gauge moves by
// one for every row read.
void CargaAuxiliar340(Carga340& carga, const std::string& tabla, const std::string& clave);

// True when the marker file that keeps investment goods in their register's
// book exists in the program's directory.
bool ExisteMarcaQueldar(const std::filesystem::path& dirPrograma);

}  // namespace modelos
