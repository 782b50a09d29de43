#pragma once
// Small data directories written as native stores, for the cases the Access
// fixtures do not hold and for the speed measurement.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/conexion.h"
#include "support/fecha.h"

namespace pruebas {

struct LineaRecibida {
    modelos::Fecha fecha;
    std::string cuenta = "41000001";
    double base = 1000, ret = 19, retenido = 190;
    int tipo = 2;
    std::string centro = "01", diario = "GEN";
    std::string cif = "B96672241", nombre = "Arrendador, S.L.";
};

// MAESTROS.MDB with company 1 of 2023 and an empty 001-2023.MDB in `dir`.
// Returns the company database, open.
std::shared_ptr<modelos::db::Conexion> CreaDatosNativos(const std::filesystem::path& dir);

// Appends the lines to "FacturasRecibidas" in one transaction.
void AnadeRecibidas(modelos::db::Conexion& empresa, const std::vector<LineaRecibida>& lineas);

// A register of `lineas` received-invoice lines of 2023 in which one in
// `cada` is a rent of one of 400 landlords (all in the chart of accounts).
void GeneraRegistro(modelos::db::Conexion& empresa, long long lineas, int cada = 8);

}  // namespace pruebas
