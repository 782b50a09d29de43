#pragma once
#include <filesystem>
#include <string>

#include "support/fecha.h"

namespace modelos {

// What one export wrote: the file, the return and design, and the dates or
// period its lines were taken from.
struct ResultadoExportacion {
    std::filesystem::path ruta;  // the file written
    std::string modelo;          // "347"
    std::string diseno;          // the design written: "clasico", "DR303e26"...
    std::string ejercicio;       // the year as typed
    Fecha desde, hasta;          // the dates of the lines taken; empty for a settled period
    int codigoPeriodo = 0;  // settled period code (1-4, 11-22); 0 when the return goes by dates
    std::string periodo;    // the settled period's name ("Primer Trimestre")
};

// "01/01/2023 a 31/12/2023", or "Primer Trimestre de 2023" for a settled period.
std::string PeriodoUsado(const ResultadoExportacion& r);

}  // namespace modelos
