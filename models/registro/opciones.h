#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "empresa/empresa.h"
#include "empresa/periodos.h"
#include "models/registro/registro_modelos.h"
#include "support/fecha.h"

// Reading the text options of an export into the values of a return's
// parameters. A malformed option throws ErrorParametro naming it.
namespace modelos::opciones {

// "DESDE:HASTA".
std::pair<std::string, std::string> Rango(const std::string& texto, const char* opcion);
// A date "DD/MM/AAAA"; nullopt when the option is empty.
std::optional<Fecha> FechaOpcion(const std::string& texto, const char* opcion);
// An amount with a decimal comma or point; 0 when the option is empty.
double Importe(const std::string& texto, const char* opcion);
// The period code of a period name or code text.
int CodigoPeriodoOpcion(const std::string& texto);
// The settled period of 340 and 303: the one named, which must be settled.
// Without one, the first settled period, as the window's period box takes it,
// and the user is told which ({0, ""} when there is none).
PeriodoLiquidado PeriodoLiquidadoDe(ContextoEmpresa& ctx, const std::string& texto,
                                    Informe& informe);
// The bank account code (NCC) of an account of the chart; empty for no account.
std::string CodigoBanco(ContextoEmpresa& ctx, const std::string& cuenta);
// A period that ends before it starts would only give an empty return.
void OrdenFechas(const Fecha& desde, const Fecha& hasta);
// Declaration numbers are thirteen digits in the return; empty is none.
void NumeroDeclaracion(const std::string& numero, const char* opcion);
// Item of the fixed period box of pages 115 and 180 (0-15) for a period code.
int ItemPeriodo(int codigo);

// The page's ranges of work centres and journals from --centros and --diarios.
template <typename P>
void PonRangos(P& p, const Modelo& m, const PeticionExportacion& pet) {
    std::tie(p.DCentro, p.HCentro) = Rango(m.Opcion(pet, "centros"), "--centros");
    std::tie(p.DDiario, p.HDiario) = Rango(m.Opcion(pet, "diarios"), "--diarios");
}

// The dates of the fixed period box of 115 and 180 (--periodo), then --desde
// and --hasta over them. `item`, when given, receives the box's item.
template <typename P>
void PonPeriodoFijo(P& p, const Modelo& m, const PeticionExportacion& pet, int anio, int* item) {
    const std::string periodo = m.Opcion(pet, "periodo");
    if (!periodo.empty()) {
        const int codigo = CodigoPeriodoOpcion(periodo);
        std::tie(p.DFecha, p.HFecha) = FechasPeriodo(codigo, anio);
        if (item) *item = ItemPeriodo(codigo);
    }
    if (auto f = FechaOpcion(m.Opcion(pet, "desde"), "--desde")) p.DFecha = *f;
    if (auto f = FechaOpcion(m.Opcion(pet, "hasta"), "--hasta")) p.HFecha = *f;
    OrdenFechas(p.DFecha, p.HFecha);
}

}  // namespace modelos::opciones
