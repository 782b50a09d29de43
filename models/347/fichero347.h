#pragma once
#include <filesystem>
#include <string>

#include "db/conexion.h"
#include "models/347/auxiliar347.h"

namespace modelos {

struct Parametros347;

// The year of the page: one to four digits. modelos::Error otherwise.
int AnioEjercicio347(const std::string& ejercicio);

// The declarant record (type 1): its totals are written as zeros.
std::string RegistroDeclarante347(int anio, const std::string& nif, const std::string& nombre);
// The record of one scratch row (type 2). modelos::Error naming the field and
// the third party when an amount does not fit its positions.
std::string RegistroDeclarado347(int anio, const std::string& nifDeclarante,
                                 const FilaAuxiliar347& fila);

// Writes "OP" + year + ".347" into the export directory from the scratch
// table, read in the order of its index (key, then NIF): the declarant record,
// then one record per row whose IMPORTE is greater than or equal to the
// threshold. The file replaces an earlier one only when it is complete.
// Returns its path.
std::filesystem::path EscribeFichero347(db::Conexion& con, const Parametros347& p,
                                        const std::string& nifEmpresa,
                                        const std::string& nombreEmpresa);

}  // namespace modelos
