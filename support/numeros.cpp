#include "support/numeros.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "support/error.h"

namespace modelos {
namespace {

// A value rounded to a number of decimals, as decimal digits: the integer part
// without leading zeros (empty for zero) and exactly `decimales` fraction digits.
struct Decimal {
    bool negativo = false;
    std::string entero;
    std::string fraccion;
};

// Rounds the exact decimal expansion of `valor`. printf cannot be asked for the
// rounded digits directly (it rounds a tie to even and would round twice), but
// glibc prints the exact expansion when given enough digits: a double has at
// most 53 - exponent fraction digits, never more than 1074.
Decimal Redondea(double valor, int decimales) {
    if (!std::isfinite(valor)) throw Error("El valor numérico no es válido.");
    int exponente = 0;
    std::frexp(valor, &exponente);
    const int precision = std::max(decimales + 1, std::min(53 - exponente, 1100));

    std::vector<char> buffer(static_cast<std::size_t>(precision) + 400);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, std::fabs(valor));
    std::string exacto(buffer.data());
    const auto punto = exacto.find('.');

    std::string digitos = exacto.substr(0, punto) + exacto.substr(punto + 1, decimales);
    const bool sube = exacto[punto + 1 + decimales] >= '5';
    if (sube) {
        int i = static_cast<int>(digitos.size()) - 1;
        for (; i >= 0 && digitos[i] == '9'; --i) digitos[i] = '0';
        if (i >= 0)
            ++digitos[i];
        else
            digitos.insert(digitos.begin(), '1');
    }

    Decimal d;
    d.entero = digitos.substr(0, digitos.size() - decimales);
    d.fraccion = digitos.substr(digitos.size() - decimales);
    d.entero.erase(0, std::min(d.entero.find_first_not_of('0'), d.entero.size()));
    const bool cero = d.entero.empty() && d.fraccion.find_first_not_of('0') == std::string::npos;
    d.negativo = std::signbit(valor) && !cero;
    return d;
}

std::string_view SinBlancos(std::string_view texto) {
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string_view::npos) return {};
    return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

bool SoloDigitos(std::string_view texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

double RedondeaDec(int decimales, double valor) {
    if (!std::isfinite(valor)) return valor;
    const Decimal d = Redondea(valor, std::max(decimales, 0));
    const std::string texto = (d.negativo ? "-" : "") + (d.entero.empty() ? "0" : d.entero) + "." +
                              (d.fraccion.empty() ? "0" : d.fraccion);
    double resultado = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), resultado);
    return resultado;
}

std::string FormateaMascara(double valor, std::string_view mascara) {
    const auto punto = mascara.find('.');
    const auto enteros = static_cast<std::size_t>(
        std::count(mascara.begin(), mascara.begin() + std::min(punto, mascara.size()), '0'));
    const int decimales =
        punto == std::string_view::npos
            ? 0
            : static_cast<int>(std::count(mascara.begin() + punto, mascara.end(), '0'));

    const Decimal d = Redondea(valor, decimales);
    std::string texto = d.negativo ? "-" : "";
    if (d.entero.size() < enteros) texto.append(enteros - d.entero.size(), '0');
    texto += d.entero;
    if (decimales > 0) texto += "," + d.fraccion;
    return texto;
}

std::string FormateaEntero(long long valor, int digitos) {
    const unsigned long long magnitud = valor < 0 ? 0ULL - static_cast<unsigned long long>(valor)
                                                  : static_cast<unsigned long long>(valor);
    std::string cifras = std::to_string(magnitud);
    if (static_cast<int>(cifras.size()) < digitos) cifras.insert(0, digitos - cifras.size(), '0');
    return (valor < 0 ? "-" : "") + cifras;
}

std::string ImporteSinComa(std::string_view importe) {
    // The sign goes to a field of its own in every return file, so it is
    // dropped also from a text without decimals ("-0005" gives "00005").
    if (!importe.empty() && importe.front() == '-') importe.remove_prefix(1);
    const auto coma = importe.find(',');
    if (coma == std::string_view::npos) return "0" + std::string(importe);
    return "0" + std::string(importe.substr(0, coma)) + std::string(importe.substr(coma + 1));
}

std::optional<double> TextoANumero(std::string_view texto) {
    texto = SinBlancos(texto);
    std::string_view cuerpo = texto;
    if (!cuerpo.empty() && (cuerpo.front() == '-' || cuerpo.front() == '+'))
        cuerpo.remove_prefix(1);
    const auto separador = cuerpo.find_first_of(",.");
    const auto entero = cuerpo.substr(0, separador);
    const auto fraccion =
        separador == std::string_view::npos ? std::string_view{} : cuerpo.substr(separador + 1);
    if (entero.empty() && fraccion.empty()) return std::nullopt;
    if (!SoloDigitos(entero) || !SoloDigitos(fraccion)) return std::nullopt;

    const std::string normal = std::string(texto.front() == '-' ? "-" : "") +
                               (entero.empty() ? "0" : std::string(entero)) + "." +
                               (fraccion.empty() ? "0" : std::string(fraccion));
    double valor = 0;
    const auto [fin, error] = std::from_chars(normal.data(), normal.data() + normal.size(), valor);
    if (error != std::errc{} || fin != normal.data() + normal.size()) return std::nullopt;
    return valor;
}

std::optional<long long> TextoAEntero(std::string_view texto) {
    texto = SinBlancos(texto);
    const bool negativo = !texto.empty() && texto.front() == '-';
    if (!texto.empty() && (negativo || texto.front() == '+')) texto.remove_prefix(1);
    if (texto.empty() || !SoloDigitos(texto)) return std::nullopt;
    const std::string normal = (negativo ? "-" : "") + std::string(texto);
    long long valor = 0;
    const auto [fin, error] = std::from_chars(normal.data(), normal.data() + normal.size(), valor);
    if (error != std::errc{} || fin != normal.data() + normal.size()) return std::nullopt;
    return valor;
}

std::string NumeroATexto(double valor) {
    if (valor == 0) return "0";
    char buffer[400];
    const auto [fin, error] =
        std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed);
    if (error != std::errc{}) return "0";
    std::string texto(buffer, fin);
    std::replace(texto.begin(), texto.end(), '.', ',');
    return texto;
}

}  // namespace modelos
