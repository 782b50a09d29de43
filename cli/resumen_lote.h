#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "cli/lote.h"

namespace modelos {

// The summary of a batch: a table for the terminal, one row per company and
// return, in the order given.
std::string TablaResumen(const std::vector<ResultadoModelo>& filas);

// The same rows for a spreadsheet: UTF-8 with a byte-order mark, fields
// separated by semicolons (what a spreadsheet set to Spanish opens directly).
std::string ResumenCsv(const std::vector<ResultadoModelo>& filas);

// The same rows for other programs: an array of objects.
std::string ResumenJson(const std::vector<ResultadoModelo>& filas);

// Writes resumen.csv and resumen.json into `directorio`, each replacing the
// previous one only once complete.
void EscribeResumen(const std::filesystem::path& directorio,
                    const std::vector<ResultadoModelo>& filas);

}  // namespace modelos
