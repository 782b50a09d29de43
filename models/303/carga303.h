#pragma once
#include <string>

#include "db/conexion.h"
#include "models/303/casillas303.h"
#include "models/303/totales303.h"
#include "support/informe.h"

namespace modelos {

// The scratch table of the 303: one row of totals per register, "E" (issued
// invoices) first and "R" (received invoices) second. It stays in the company's
// store until the next 303 export replaces it.
inline constexpr const char* kAuxiliar303 = "AuxiliarRegistrosIvaExportacion303";

// Drops and creates the scratch table with its 29 columns.
void CreaAuxiliar303(db::Conexion& empresa, Informe& informe);

// What one register pass reads from the page.
struct Pasada303 {
    int CodigoPeriodo = 0;
    std::string NombrePeriodo;    // for the messages
    bool IvaNoDeducible = false;  // received lines with IvaDeducible false count too
    int Decimales = 2;
};

// The lines of `tabla` settled in the period, totalled as one register pass
// does it, without touching the scratch table.
Totales303 SumaRegistro303(db::Conexion& empresa, const std::string& tabla,
                           const std::string& libro, const Pasada303& pasada);

// The row a register's totals give the scratch table, by upper-case column
// name (TIPO left out); a free rate slot holds 0.
Fila303 FilaDe303(const Totales303& totales);

// One register pass: totals the lines of `tabla` settled in the period and
// appends their row to the scratch table with TIPO = `libro` ("E" or "R").
// Only received lines ("R") look at IvaDeducible. Returns the totals.
Totales303 CargaAuxiliar303(db::Conexion& empresa, const std::string& tabla,
                            const std::string& libro, const Pasada303& pasada);

}  // namespace modelos
