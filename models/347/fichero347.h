#pragma once
#include <filesystem>
#include <string>

#include "db/conexion.h"
#include "db/consulta.h"
#include "models/347/auxiliar347.h"

namespace modelos {

class Informe;
struct Parametros347;

// The year of the page: one to four digits. modelos::Error otherwise.
int AnioEjercicio347(const std::string& ejercicio);

// What the declarant record sums up: the declared-party records of the file
// and their yearly amounts, in cents as each record writes them.
struct Totales347 {
    long long Declarados = 0;
    long long Centimos = 0;
    void Suma(double importe);
};

// Whether a yearly amount is declared: at least the threshold, both compared
// in cents as the file writes them, so that no floating-point remainder of a
// sum decides it.
bool AlcanzaUmbral347(double importe, double cantidad);

// The declarant record (type 1), NIF and name normalised like every text
// field. The property count and the rentals total stay zero: the program
// writes no property records.
std::string RegistroDeclarante347(int anio, const std::string& nif, const std::string& nombre,
                                  const Totales347& totales);
// The record of one scratch row (type 2). modelos::Error naming the field and
// the third party when an amount does not fit its positions.
std::string RegistroDeclarado347(int anio, const std::string& nifDeclarante,
                                 const FilaAuxiliar347& fila);

// One row of the scratch table as the query gives it.
FilaAuxiliar347 LeeFilaAuxiliar347(const db::Consulta& q);

// Writes "OP" + year + ".347" into the export directory from the scratch
// table, read in the order of its index (key, then NIF): the declarant record,
// then one record per row whose IMPORTE reaches the threshold. A NIF longer
// than its field is written cut, with a warning through `informe`. The file
// replaces an earlier one only when it is complete. Returns its path.
std::filesystem::path EscribeFichero347(db::Conexion& con, const Parametros347& p,
                                        const std::string& nifEmpresa,
                                        const std::string& nombreEmpresa, Informe& informe);

}  // namespace modelos
