#pragma once
#include <string>

#include "db/conexion.h"
#include "models/340/recogida340.h"
#include "support/informe.h"

// The scratch table AuxiliarRegistrosIvaExportacion340: one row per detail
// record of the file, left in the company store after the run.
namespace modelos {

inline constexpr const char* kTablaAuxiliar340 = "AuxiliarRegistrosIvaExportacion340";

// Drops and creates the scratch table with its 33 columns and its unique
// primary index Indice on CLAVECODIGO, ID.
void CreaAuxiliar340(db::Conexion& empresa, Informe& informe);

// What every row of one export holds alike.
struct ConstantesAuxiliar340 {
    std::string ejercicio;  // year text as typed
    std::string nif;        // company NIF
};

// Replaces the scratch table with the gathered rows, in the order they were
// made, in one transaction: a failure leaves the previous table as it was.
// Uses the connection alone: nothing else may use it meanwhile, so that it
// can run on a thread of its own.
void LlenaAuxiliar340(db::Conexion& empresa, const Recogida340& recogida,
                      const ConstantesAuxiliar340& constantes);

}  // namespace modelos
