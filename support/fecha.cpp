/*
 * Converts between the Fecha struct, its text forms (dd/mm/yyyy, yyyymmdd, ISO) and Jet's serial
 * day numbers. Arithmetic goes through std::chrono sys_days: Dias turns a Fecha into a day count,
 * and DesdeDias turns it back while carrying the time of day separately. The parsers trim spaces,
 * read fixed digit counts with LeeCifras and Separador, reject trailing text and return only dates
 * that EsValida accepts. The formatters return an empty string for an empty date.
 */
#include "support/fecha.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "support/error.h"
#include "support/numeros.h"

namespace modelos {
namespace {

using namespace std::chrono;

// Day zero of the Jet serial numbers; serial 1.0 is 31/12/1899.
constexpr sys_days kOrigenJet = sys_days{year{1899} / December / 30};
constexpr int kSegundosDia = 86400;

sys_days Dias(const Fecha& f) {
    return sys_days{year{f.anio} / month{static_cast<unsigned>(f.mes)} /
                    day{static_cast<unsigned>(f.dia)}};
}

// The date comes from d and the time fields from hora, so the caller decides whether the time
// survives.
Fecha DesdeDias(sys_days d, const Fecha& hora) {
    const year_month_day ymd{d};
    return Fecha{static_cast<int>(ymd.year()),
                 static_cast<int>(unsigned(ymd.month())),
                 static_cast<int>(unsigned(ymd.day())),
                 hora.hora,
                 hora.minuto,
                 hora.segundo};
}

// Reads between `minimo` and `maximo` digits at `pos`.
bool LeeCifras(std::string_view s, std::size_t& pos, int minimo, int maximo, int& valor) {
    int leidas = 0;
    valor = 0;
    // Stops after maximo digits even when more follow, so "123" read with 1..2 gives 12 and leaves
    // pos on the 3, for the next check to reject.
    while (pos < s.size() && leidas < maximo && s[pos] >= '0' && s[pos] <= '9') {
        valor = valor * 10 + (s[pos++] - '0');
        ++leidas;
    }
    return leidas >= minimo;
}

bool Separador(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

std::string_view SinBlancos(std::string_view texto) {
    // Only spaces are trimmed; tabs and line ends stay and make the parse fail.
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string_view::npos) return {};
    return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

std::optional<Fecha> SiValida(const Fecha& f) {
    if (!EsValida(f)) return std::nullopt;
    return f;
}

// Every part of a valid date fits its digits. Written by hand: the reader of
// Access files writes one for every dated value of a register, and printf's
// formatting cost more than the rest of the value.
std::string FechaIsoValida(const Fecha& f, bool hora) {
    // The separators stay in place; cifras fills each field right to left from index fin, so mes 7
    // with fin 6 writes '7' at 6 and '0' at 5.
    char texto[] = "0000-00-00 00:00:00";
    const auto cifras = [&](int valor, int fin, int ancho) {
        for (int i = fin; i > fin - ancho; --i, valor /= 10)
            texto[i] = static_cast<char>('0' + valor % 10);
    };
    cifras(f.anio, 3, 4);
    cifras(f.mes, 6, 2);
    cifras(f.dia, 9, 2);
    if (!hora) return std::string(texto, 10);
    cifras(f.hora, 12, 2);
    cifras(f.minuto, 15, 2);
    cifras(f.segundo, 18, 2);
    return std::string(texto, 19);
}

}  // namespace

bool EsBisiesto(int anio) {
    // 1900 is not a leap year; 2000 is.
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

int DiasMes(int mes, int anio) {
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12) return 0;
    // A month outside 1..12 gives 0, which makes EsValida reject it through the day check.
    return mes == 2 && EsBisiesto(anio) ? 29 : kDias[mes - 1];
}

bool EsValida(const Fecha& f) {
    return f.anio >= 1 && f.anio <= 9999 && f.dia >= 1 && f.dia <= DiasMes(f.mes, f.anio) &&
           f.hora >= 0 && f.hora <= 23 && f.minuto >= 0 && f.minuto <= 59 && f.segundo >= 0 &&
           f.segundo <= 59;
}

Fecha SumaDias(const Fecha& f, int dias) {
    if (f.Vacia()) return f;
    return DesdeDias(Dias(f) + days{dias}, f);
}

std::string FormatoFecha(const Fecha& f) {
    if (f.Vacia()) return {};
    char texto[32];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", f.dia, f.mes, f.anio);
    return texto;
}

std::string FormatoFechaCompacta(const Fecha& f) {
    if (f.Vacia()) return {};
    char texto[32];
    std::snprintf(texto, sizeof texto, "%04d%02d%02d", f.anio, f.mes, f.dia);
    return texto;
}

std::string FechaIso(const Fecha& f) {
    if (f.Vacia()) return {};
    // A time of exactly 00:00:00 is written as a date alone.
    const bool hora = f.hora != 0 || f.minuto != 0 || f.segundo != 0;
    // Dates that fail EsValida are still printed, field by field, through snprintf.
    if (EsValida(f)) return FechaIsoValida(f, hora);
    char texto[64];
    if (!hora)
        std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", f.anio, f.mes, f.dia);
    else
        std::snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d", f.anio, f.mes, f.dia,
                      f.hora, f.minuto, f.segundo);
    return texto;
}

std::optional<Fecha> LeeFecha(std::string_view texto) {
    texto = SinBlancos(texto);
    std::size_t pos = 0;
    Fecha f;
    // Day and month take one or two digits, the year exactly four, and nothing may follow:
    // "1/2/2024" gives 1 February 2024.
    if (!LeeCifras(texto, pos, 1, 2, f.dia) || !Separador(texto, pos, '/') ||
        !LeeCifras(texto, pos, 1, 2, f.mes) || !Separador(texto, pos, '/') ||
        !LeeCifras(texto, pos, 4, 4, f.anio) || pos != texto.size())
        return std::nullopt;
    return SiValida(f);
}

std::optional<Fecha> LeeFechaIso(std::string_view texto) {
    texto = SinBlancos(texto);
    std::size_t pos = 0;
    Fecha f;
    if (!LeeCifras(texto, pos, 4, 4, f.anio) || !Separador(texto, pos, '-') ||
        !LeeCifras(texto, pos, 2, 2, f.mes) || !Separador(texto, pos, '-') ||
        !LeeCifras(texto, pos, 2, 2, f.dia))
        return std::nullopt;
    if (pos == texto.size()) return SiValida(f);
    // After the date, only a space or 'T' may introduce the time.
    if (!Separador(texto, pos, ' ') && !Separador(texto, pos, 'T')) return std::nullopt;
    if (!LeeCifras(texto, pos, 2, 2, f.hora) || !Separador(texto, pos, ':') ||
        !LeeCifras(texto, pos, 2, 2, f.minuto) || !Separador(texto, pos, ':') ||
        !LeeCifras(texto, pos, 2, 2, f.segundo) || pos != texto.size())
        return std::nullopt;
    return SiValida(f);
}

// Before 30/12/1899 Jet counts whole days backwards but keeps the time of day
// as a positive fraction: -1.25 is 29/12/1899 at 06:00, not 28/12 at 18:00.
Fecha FechaDesdeSerie(double serie) {
    // 01/01/0100 and 31/12/9999, the range Jet accepts.
    if (!std::isfinite(serie) || serie < -657435.0 || serie >= 2958466.0) return Fecha{};
    const double enteros = std::trunc(serie);
    // The fraction is taken as a magnitude, which matches Jet's rule for negative serials;
    // rounding to whole seconds can reach 86400.
    auto segundos = static_cast<long long>(std::llround(std::fabs(serie - enteros) * kSegundosDia));
    auto dia = kOrigenJet + days{static_cast<long long>(enteros)};
    if (segundos >= kSegundosDia) {  // rounded up to the next midnight
        segundos -= kSegundosDia;
        dia += days{1};
    }
    const Fecha hora{0,
                     0,
                     0,
                     static_cast<int>(segundos / 3600),
                     static_cast<int>(segundos / 60 % 60),
                     static_cast<int>(segundos % 60)};
    const Fecha f = DesdeDias(dia, hora);
    // Anything EsValida rejects comes back as the empty date.
    return EsValida(f) ? f : Fecha{};
}

double SerieDesdeFecha(const Fecha& f) {
    if (f.Vacia()) return 0;
    const double dias = static_cast<double>((Dias(f) - kOrigenJet).count());
    const double fraccion =
        (f.hora * 3600 + f.minuto * 60 + f.segundo) / static_cast<double>(kSegundosDia);
    // Negative day counts subtract the fraction, the inverse of FechaDesdeSerie: 29/12/1899 06:00
    // gives -1 - 0.25 = -1.25.
    return dias < 0 ? dias - fraccion : dias + fraccion;
}

Fecha Hoy() {
    const std::time_t ahora = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a tm the caller owns instead of a shared static buffer; the time fields of
    // the result stay 0.
    localtime_r(&ahora, &local);
    return Fecha{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int AnioDeEjercicio(const std::string& ejercicio) {
    const auto anio = TextoAEntero(ejercicio);
    // Text that cannot be parsed, a negative year or a year above 9999 throws.
    if (!anio || *anio < 0 || *anio > 9999)
        throw Error("El ejercicio \"" + ejercicio + "\" no es un año válido.");
    return static_cast<int>(*anio);
}

}  // namespace modelos
