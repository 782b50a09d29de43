#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/conexion.h"
#include "support/fecha.h"
#include "support/informe.h"

namespace modelos {

// Settlement period codes (LiqTrimestre): 0 not settled, 1-4 quarters, 11-22
// the months January to December.
const std::array<std::string, 16>& NombresPeriodo();

// Whether a code is one of the settlement periods: 1-4 or 11-22.
bool PeriodoExiste(long long codigo);

// Name of a period code; codes outside 1-4 and 11-22 are shown as "Periodo N".
std::string NombrePeriodo(int codigo);

// Code of a period given by name ("Primer Trimestre", "Marzo", without regard to
// case) or by its code in digits; nullopt when it is neither.
std::optional<int> CodigoPeriodo(const std::string& texto);

struct PeriodoLiquidado {
    int codigo;
    std::string nombre;
};

// Settled periods of both registers, each once, in ascending code order. A
// code that is no period (a damaged value) is not a settled period.
std::vector<PeriodoLiquidado> CargaPeriodos(db::Conexion& empresa);

// One warning when lines of the registers have a settlement code that is no
// period (neither 0 nor a code of PeriodoExiste): those lines are in no
// period's return, and the warning says how many they are and their codes.
void AvisaPeriodosInexistentes(db::Conexion& empresa, Informe& informe);

// First and last day of a period code (1-4 or 11-22) of a year.
std::pair<Fecha, Fecha> FechasPeriodo(int codigo, int anio);

// Proposed 340 declaration number: "340" + year "0000" + last month of the
// period "00" + "0001" (3402023060001); the period text is empty for other codes.
std::string NumeroDeclaracion340(int ejercicio, int codigo);

}  // namespace modelos
