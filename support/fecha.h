#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace modelos {

// A calendar date with an optional time of day, as the registers store it.
// An empty date (anio == 0) stands for a null value.
struct Fecha {
    int anio = 0, mes = 0, dia = 0;
    int hora = 0, minuto = 0, segundo = 0;

    bool Vacia() const { return anio == 0; }
    Fecha SoloDia() const { return Fecha{anio, mes, dia}; }
    auto operator<=>(const Fecha&) const = default;
};

bool EsBisiesto(int anio);
int DiasMes(int mes, int anio);  // 1..12; February knows leap years
bool EsValida(const Fecha& f);

Fecha SumaDias(const Fecha& f, int dias);  // keeps the time of day

// "dd/mm/yyyy"
std::string FormatoFecha(const Fecha& f);
// "yyyymmdd"
std::string FormatoFechaCompacta(const Fecha& f);
// "yyyy-mm-dd", or "yyyy-mm-dd hh:mm:ss" when there is a time of day: how the
// working store keeps dates, so that text order is date order.
std::string FechaIso(const Fecha& f);

// "dd/mm/yyyy" (also d/m/yyyy); nullopt when it is not a valid date.
std::optional<Fecha> LeeFecha(std::string_view texto);
// The fiscal year as stored in the company's row (text): 0 to 9999, or
// modelos::Error "El ejercicio … no es un año válido.".
int AnioDeEjercicio(const std::string& ejercicio);
// "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or "yyyy-mm-ddThh:mm:ss"; nullopt when not valid.
std::optional<Fecha> LeeFechaIso(std::string_view texto);

// Jet keeps a date as days since 30/12/1899 plus the fraction of the day.
Fecha FechaDesdeSerie(double serie);
double SerieDesdeFecha(const Fecha& f);

// Today's date from the system clock.
Fecha Hoy();

}  // namespace modelos
