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

// |valor| * 10^decimales rounded half away from zero, computed exactly in
// 128-bit integers: a double is m * 2^e with m below 2^53. False when the
// value is too large for that arithmetic (the slow path takes over).
bool EscaladoExacto(double valor, int decimales, unsigned __int128& resultado) {
    if (decimales > 18) return false;
    const double a = std::fabs(valor);
    if (a == 0) {
        resultado = 0;
        return true;
    }
    int e = 0;
    const double f = std::frexp(a, &e);
    const auto m = static_cast<unsigned long long>(std::ldexp(f, 53));
    e -= 53;  // a == m * 2^e exactly
    const unsigned __int128 n = static_cast<unsigned __int128>(m) * kPotencias10[decimales];
    if (e >= 0) {
        if (e > 14) return false;  // n < 2^113: shifting by 14 still fits
        resultado = n << e;
        return true;
    }
    const int s = -e;
    if (s >= 120) {  // below 2^-7 once scaled: rounds to 0
        resultado = 0;
        return true;
    }
    const unsigned __int128 uno = 1;
    resultado = n >> s;
    if ((n & ((uno << s) - 1)) >= (uno << (s - 1))) ++resultado;
    return true;
}

std::string Cifras(unsigned __int128 n) {
    std::string r;
    do {
        r.insert(r.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return r;
}

// Splits the rounded digits into integer part (no leading zeros) and fraction.
Decimal Reparte(std::string digitos, int decimales, bool negativo) {
    if (static_cast<int>(digitos.size()) <= decimales)
        digitos.insert(0, static_cast<std::size_t>(decimales) + 1 - digitos.size(), '0');
    Decimal d;
    d.entero = digitos.substr(0, digitos.size() - decimales);
    d.fraccion = digitos.substr(digitos.size() - decimales);
    d.entero.erase(0, std::min(d.entero.find_first_not_of('0'), d.entero.size()));
    const bool cero = d.entero.empty() && d.fraccion.find_first_not_of('0') == std::string::npos;
    d.negativo = negativo && !cero;
    return d;
}

// Rounds the exact decimal expansion of `valor`. The common case is done in
// integers; otherwise printf is asked for the exact expansion (it cannot be
// asked for the rounded digits: it rounds a tie to even and would round
// twice), which glibc prints when given enough digits: a double has at most
// 53 - exponent fraction digits, never more than 1074.
Decimal Redondea(double valor, int decimales) {
    if (!std::isfinite(valor)) throw Error("El valor numérico no es válido.");
    unsigned __int128 escalado = 0;
    if (EscaladoExacto(valor, decimales, escalado))
        return Reparte(Cifras(escalado), decimales, std::signbit(valor));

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
    return Reparte(digitos, decimales, std::signbit(valor));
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
    decimales = std::max(decimales, 0);
    // Reading the rounded text back gives the double nearest to it; so does
    // one correctly rounded division when both operands are exact doubles.
    unsigned __int128 escalado = 0;
    if (decimales <= 18 && EscaladoExacto(valor, decimales, escalado) &&
        escalado < (static_cast<unsigned __int128>(1) << 53)) {
        const double r = static_cast<double>(static_cast<unsigned long long>(escalado)) /
                         static_cast<double>(kPotencias10[decimales]);
        return std::signbit(valor) && r != 0 ? -r : r;
    }
    const Decimal d = Redondea(valor, decimales);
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

std::string CifraDeMensaje(double valor, int decimales) {
    if (!std::isfinite(valor)) return "no es un número";
    return FormateaMascara(valor, decimales > 0 ? "0." + std::string(decimales, '0') : "0");
}

}  // namespace modelos
