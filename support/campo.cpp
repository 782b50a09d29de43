/*
 * Turns typed values into the fixed-width Windows-1252 bytes of a record field and back, and
 * builds the fields that layout tables list. FormateaCampo and DecodificaCampo each switch on the
 * field's Clase and hand off to one writer or reader per kind. Both throw Error for data that does
 * not fit, and std::logic_error through TipoEquivocado when the value's type does not match the
 * kind. The Campo builders return modified copies, so a table can chain them on a campo:: factory.
 * An amount whose sign lives apart is handled in two steps: its digits here, and its sign through
 * SignoDe when writing or through the sign bytes passed to DecodificaCampo when reading.
 */
#include "support/campo.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

// Singular or plural for messages: 1 gives "1 posición" and 3 gives "3 posiciones".
std::string Posiciones(int n) {
    return std::to_string(n) + (n == 1 ? " posición" : " posiciones");
}

// Unlike the check module's version, an empty view counts as all digits here, so callers test for
// blanks first.
bool SoloCifras(std::string_view t) {
    return t.find_first_not_of("0123456789") == std::string_view::npos;
}

bool SoloBlancos(std::string_view t) {
    return t.find_first_not_of(' ') == std::string_view::npos;
}

[[noreturn]] void TipoEquivocado(const Campo& c) {
    throw std::logic_error("Diseño de registro: valor de otro tipo para el campo " + c.nombre);
}

// Reads the value as T, turning a type mismatch into TipoEquivocado's logic_error instead of
// std::bad_variant_access.
template <class T>
const T& Como(const Campo& c, const Valor& v) {
    const T* p = std::get_if<T>(&v);
    if (p == nullptr) TipoEquivocado(c);
    return *p;
}

// The bytes written for a value left blank: fijo when it is set (zeros after Cero), otherwise
// longitud blanks.
std::string Relleno(const Campo& c) {
    return c.fijo.empty() ? std::string(static_cast<std::size_t>(c.longitud), ' ') : c.fijo;
}

// Converted, fitted and normalised in one buffer: a large 340 formats
// millions of text fields.
std::string FormateaTexto(const Campo& c, const std::string& utf8) {
    if (c.alfanumerico) return TextoAeat(utf8, c.longitud);
    std::string bytes = Utf8ACp1252(utf8);
    // Cuts a longer text to the width and pads a shorter one with blanks; the max with 0 keeps a
    // negative width from becoming a huge size.
    bytes.resize(static_cast<std::size_t>(std::max(c.longitud, 0)), ' ');  // as AjustaTexto
    if (c.normaliza) NormalizaTextoEnSitio(bytes);
    // A control byte (a line end above all) would break the record apart.
    for (char& b : bytes)
        if (TieneControles(std::string_view(&b, 1))) b = ' ';
    return bytes;
}

std::string FormateaNumero(const Campo& c, long long valor) {
    // Negatives are refused outright, since a number field has no place for a sign.
    if (valor < 0)
        throw Error("El número " + std::to_string(valor) + " no puede ir en el campo " + c.nombre +
                    ", que no admite negativos");
    // A value with more digits than longitud comes back longer than the width, e.g. 12345 in a
    // 4-position field, and the length test turns that into an Error.
    const std::string cifras = FormateaEntero(valor, c.longitud);
    if (static_cast<int>(cifras.size()) != c.longitud)
        throw Error("El número " + cifras + " no cabe en el campo " + c.nombre + " (" +
                    Posiciones(c.longitud) + ")");
    return cifras;
}

// Zero mask for FormateaMascara: Mascara(3, 2) is "000.00" and Mascara(1, 0) is "0".
std::string Mascara(int enteros, int decimales) {
    std::string m(static_cast<std::size_t>(enteros), '0');
    if (decimales > 0) m += "." + std::string(static_cast<std::size_t>(decimales), '0');
    return m;
}

// The message uses a single integer zero in the mask, so the value is shown at its natural width
// rather than padded.
[[noreturn]] void ImporteNoCabe(const Campo& c, double valor) {
    throw Error("El importe " + FormateaMascara(valor, Mascara(1, c.decimales)) +
                " no cabe en el campo " + c.nombre + " (" + Posiciones(c.longitud) + ")");
}

// The value rounded by the zero mask (ties away from zero), its digits
// right-aligned and zero-padded; the sign as the field's rule says.
std::string FormateaImporte(const Campo& c, double valor) {
    // Example: longitud 10 with 2 decimales in the classic layout gives enteros 7, the mask
    // "0000000.00", and 9 digits once any '-' and ',' are dropped.
    const std::string texto = FormateaMascara(valor, Mascara(c.enteros, c.decimales));
    const bool negativo = !texto.empty() && texto.front() == '-';
    std::string cifras;
    for (char ch : texto)
        if (ch != '-' && ch != ',') cifras += ch;
    // An amount with more integer digits than enteros yields a longer digit string, so a value too
    // large for the field is caught here.
    if (static_cast<int>(cifras.size()) != c.enteros + c.decimales) ImporteNoCabe(c, valor);
    // A negative that rounds to all zeros passes, since its digits carry no sign to lose.
    if (negativo && c.signo == ReglaSigno::SinNegativos &&
        cifras.find_first_not_of('0') != std::string::npos)
        throw Error("El campo " + c.nombre + " no admite importes negativos y vale " +
                    FormateaMascara(valor, Mascara(1, c.decimales)));
    // Pads on the left to the full width: the classic layout's extra first position becomes '0',
    // and with AnchoCompleto nothing is added. In the example above, 1234.5 ends as "0000123450".
    std::string bytes = std::string(static_cast<std::size_t>(c.longitud) - cifras.size(), '0');
    bytes += cifras;
    // The 'N' replaces the first byte, so that byte must be a padding zero; with AnchoCompleto
    // this means the leading integer digit has to be 0.
    if (negativo && c.signo == ReglaSigno::EnPrimeraPosicion) {
        if (bytes.front() != '0') ImporteNoCabe(c, valor);
        bytes.front() = 'N';
    }
    return bytes;
}

std::string FormateaFecha(const Campo& c, const Fecha& f) {
    // Each part must fit in its 4 or 2 digits; no calendar check is made, so zeros for an empty
    // date are written as eight zeros.
    if (f.anio < 0 || f.anio > 9999 || f.mes < 0 || f.mes > 99 || f.dia < 0 || f.dia > 99)
        throw Error("La fecha " + FormatoFecha(f) + " no cabe en el campo " + c.nombre);
    const std::string anio = FormateaEntero(f.anio, 4);
    const std::string mes = FormateaEntero(f.mes, 2);
    const std::string dia = FormateaEntero(f.dia, 2);
    return c.orden == OrdenFecha::AAAAMMDD ? anio + mes + dia : dia + mes + anio;
}

// Accepts "N", a blank or an empty string, which is what DecodificaCampo returns for a blank sign
// after trimming, so a read sign writes back unchanged.
std::string FormateaSigno(const Campo& c, const std::string& signo) {
    if (signo == "N") return "N";
    if (signo.empty() || signo == " ") return " ";
    TipoEquivocado(c);
}

[[noreturn]] void NoSirve(const Campo& c, std::string_view bytes, const std::string& porque) {
    throw Error("El campo " + c.nombre + " contiene \"" + Cp1252Visible(bytes) + "\", que " +
                porque);
}

// Trailing blanks are dropped before the conversion to UTF-8, so an all-blank field reads as an
// empty string.
std::string TextoLeido(std::string_view bytes) {
    const auto fin = bytes.find_last_not_of(' ');
    return Cp1252AUtf8(fin == std::string_view::npos ? std::string_view{}
                                                     : bytes.substr(0, fin + 1));
}

Valor LeeNumero(const Campo& c, std::string_view bytes) {
    // A blank number reads as monostate, the same value that FormateaCampo writes as the field's
    // Relleno.
    if (SoloBlancos(bytes)) return std::monostate{};
    if (!SoloCifras(bytes)) NoSirve(c, bytes, "no es un número");
    long long n = 0;
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), n);
    return n;
}

// signo holds the bytes of the separate sign field and is used only under ReglaSigno::Aparte;
// there it must be "N" or a blank, so the default empty view throws.
Valor LeeImporte(const Campo& c, std::string_view bytes, std::string_view signo) {
    if (SoloBlancos(bytes)) return std::monostate{};
    bool negativo = false;
    std::string_view cifras = bytes;
    // Only the SignoN rule lets a leading 'N' through; under any other rule it fails the digit
    // test below.
    if (c.signo == ReglaSigno::EnPrimeraPosicion && !cifras.empty() && cifras.front() == 'N') {
        negativo = true;
        cifras.remove_prefix(1);
    }
    if (!SoloCifras(cifras)) NoSirve(c, bytes, "no es un importe");
    if (c.signo == ReglaSigno::Aparte) {
        if (signo != "N" && signo != " ")
            throw Error("El signo del campo " + c.nombre + " es \"" + Cp1252AUtf8(signo) +
                        "\" y ha de ser \"N\" o un blanco");
        negativo = signo == "N";
    }
    // Inserts the decimal point decimales places from the right: with 2 decimales, "N000012345"
    // under SignoN becomes "0000123.45" and reads as -123.45.
    const std::size_t d = static_cast<std::size_t>(c.decimales);
    const std::string texto = std::string(cifras.substr(0, cifras.size() - d)) + "." +
                              std::string(cifras.substr(cifras.size() - d));
    double valor = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return negativo ? -valor : valor;
}

Valor LeeFecha(const Campo& c, std::string_view bytes) {
    if (SoloBlancos(bytes)) return std::monostate{};
    if (!SoloCifras(bytes)) NoSirve(c, bytes, "no es una fecha");
    // An all-zero field is the empty date and skips the validity check.
    if (bytes.find_first_not_of('0') == std::string_view::npos) return Fecha{};
    const auto parte = [&](std::size_t desde, std::size_t n) {
        return std::stoi(std::string(bytes.substr(desde, n)));
    };
    const bool anioPrimero = c.orden == OrdenFecha::AAAAMMDD;
    // DDMMAAAA puts the day in bytes 0-1, the month in bytes 2-3 and the year in bytes 4-7.
    const Fecha f = anioPrimero ? Fecha{parte(0, 4), parte(4, 2), parte(6, 2)}
                                : Fecha{parte(4, 4), parte(2, 2), parte(0, 2)};
    if (!EsValida(f)) NoSirve(c, bytes, "no es una fecha válida");
    return f;
}

Valor LeeMarca(const Campo& c, std::string_view bytes) {
    if (bytes == "X") return true;
    if (bytes == " ") return false;
    NoSirve(c, bytes, "ha de ser \"X\" o un blanco");
}

Valor LeeTexto(const Campo& c, std::string_view bytes) {
    if (TieneControles(bytes)) NoSirve(c, bytes, "tiene caracteres de control");
    // A normalised field refuses bytes that NormalizaTexto would change, that is, text its writer
    // would not have produced; a literal field takes any bytes that are not control bytes.
    if (c.normaliza && NormalizaTexto(bytes) != bytes)
        NoSirve(c, bytes, "tiene caracteres que el campo no admite");
    return TextoLeido(bytes);
}

}  // namespace

// Each builder copies the field and changes one setting, so the calls can be chained.
Campo Campo::ConSigno(std::string signoCampo) const {
    Campo c = *this;
    c.signo = ReglaSigno::Aparte;
    c.campoSigno = std::move(signoCampo);
    return c;
}

Campo Campo::SignoN() const {
    Campo c = *this;
    c.signo = ReglaSigno::EnPrimeraPosicion;
    return c;
}

Campo Campo::SinNegativos() const {
    Campo c = *this;
    c.signo = ReglaSigno::SinNegativos;
    return c;
}

// Gives every position to digits: longitud 17 with 2 decimales moves enteros from 14 to 15.
Campo Campo::AnchoCompleto() const {
    Campo c = *this;
    c.enteros = c.longitud - c.decimales;
    return c;
}

// Only the bytes written for a missing value change; the field keeps its kind and its reading
// rules.
Campo Campo::Cero() const {
    Campo c = *this;
    c.fijo = std::string(static_cast<std::size_t>(c.longitud), '0');
    return c;
}

Campo Campo::EnPeriodos(std::vector<FijoEnPeriodos> filas) const {
    Campo c = *this;
    c.periodos = std::move(filas);
    return c;
}

// Rows are tried in order, so an earlier row wins where ranges overlap.
const FijoEnPeriodos* Campo::FijoEn(int anio, std::string_view periodo) const {
    for (const FijoEnPeriodos& f : periodos)
        if (f.Cubre(anio, periodo)) return &f;
    return nullptr;
}

// Years are inclusive at both ends; a row with no periods covers every period of those years.
bool FijoEnPeriodos::Cubre(int anio, std::string_view periodo) const {
    return anio >= desde && anio <= hasta &&
           (periodos.empty() ||
            std::find(periodos.begin(), periodos.end(), periodo) != periodos.end());
}

namespace campo {

// The width comes from the bytes, so a constant's longitud always equals the size of its fijo.
Campo Constante(std::string nombre, int posicion, std::string bytes) {
    const int longitud = static_cast<int>(bytes.size());
    Campo c{std::move(nombre), posicion, longitud, Clase::Constante};
    c.fijo = std::move(bytes);
    return c;
}

// Blank positions are a constant, so reading refuses anything but blanks there.
Campo Blancos(std::string nombre, int posicion, int longitud) {
    return Constante(std::move(nombre), posicion,
                     std::string(static_cast<std::size_t>(longitud), ' '));
}

Campo Texto(std::string nombre, int posicion, int longitud) {
    return Campo{std::move(nombre), posicion, longitud, Clase::Texto};
}

// Same as Texto but with normaliza off, so both writing and reading leave the characters as they
// are.
Campo Literal(std::string nombre, int posicion, int longitud) {
    Campo c{std::move(nombre), posicion, longitud, Clase::Texto};
    c.normaliza = false;
    return c;
}

Campo Alfanumerico(std::string nombre, int posicion, int longitud) {
    Campo c = Literal(std::move(nombre), posicion, longitud);
    c.alfanumerico = true;
    return c;
}

Campo Numero(std::string nombre, int posicion, int longitud) {
    return Campo{std::move(nombre), posicion, longitud, Clase::Numero};
}

// The first position is reserved: longitud 17 with 2 decimales gives 14 integer digits.
Campo Importe(std::string nombre, int posicion, int longitud, int decimales) {
    Campo c{std::move(nombre), posicion, longitud, Clase::Importe};
    c.decimales = decimales;
    c.enteros = longitud - 1 - decimales;
    return c;
}

Campo Signo(std::string nombre, int posicion) {
    return Campo{std::move(nombre), posicion, 1, Clase::Signo};
}

Campo Fecha(std::string nombre, int posicion, OrdenFecha orden) {
    Campo c{std::move(nombre), posicion, 8, Clase::Fecha};
    c.orden = orden;
    return c;
}

Campo Marca(std::string nombre, int posicion) {
    return Campo{std::move(nombre), posicion, 1, Clase::Marca};
}

}  // namespace campo

// Zero and negative zero both give a blank, because -0.0 < 0 is false.
std::string_view SignoDe(double importe) {
    return importe < 0 ? "N" : " ";
}

std::string FormateaCampo(const Campo& c, const Valor& v) {
    // A constant accepts either no value or its own bytes, and is written as fijo in both cases.
    if (c.clase == Clase::Constante) {
        if (!std::holds_alternative<std::monostate>(v) && Como<std::string>(c, v) != c.fijo)
            TipoEquivocado(c);
        return c.fijo;
    }
    // A missing value writes the filler bytes without looking at the kind.
    if (std::holds_alternative<std::monostate>(v)) return Relleno(c);
    switch (c.clase) {
        case Clase::Texto:
            return FormateaTexto(c, Como<std::string>(c, v));
        case Clase::Numero:
            return FormateaNumero(c, Como<long long>(c, v));
        case Clase::Importe:
            return FormateaImporte(c, Como<double>(c, v));
        case Clase::Signo:
            return FormateaSigno(c, Como<std::string>(c, v));
        case Clase::Fecha:
            return FormateaFecha(c, Como<modelos::Fecha>(c, v));
        case Clase::Marca:
            return Como<bool>(c, v) ? "X" : " ";
        case Clase::Constante:
            break;
    }
    TipoEquivocado(c);
}

Valor DecodificaCampo(const Campo& c, std::string_view bytes, std::string_view signo) {
    // The length is checked before any kind-specific reading, so every reader can rely on
    // bytes.size() equal to longitud.
    if (static_cast<int>(bytes.size()) != c.longitud)
        throw Error("El campo " + c.nombre + " ocupa " + Posiciones(c.longitud) + " y se leen " +
                    std::to_string(bytes.size()));
    switch (c.clase) {
        case Clase::Constante:
            if (bytes != c.fijo) NoSirve(c, bytes, "había de ser \"" + Cp1252AUtf8(c.fijo) + "\"");
            // Returns the constant as trimmed UTF-8 text; a constant of blanks reads as an empty
            // string.
            return TextoLeido(bytes);
        case Clase::Texto:
            return LeeTexto(c, bytes);
        case Clase::Numero:
            return LeeNumero(c, bytes);
        case Clase::Importe:
            return LeeImporte(c, bytes, signo);
        case Clase::Signo:
            if (bytes != "N" && bytes != " ") NoSirve(c, bytes, "ha de ser \"N\" o un blanco");
            // A blank sign reads as an empty string, which FormateaSigno accepts back.
            return TextoLeido(bytes);
        case Clase::Fecha:
            return LeeFecha(c, bytes);
        case Clase::Marca:
            return LeeMarca(c, bytes);
    }
    TipoEquivocado(c);
}

// A blank value and a false flag both show as an empty string; an amount is shown with the field's
// decimals and an integer part of at least one digit.
std::string TextoDeValor(const Campo& c, const Valor& valor) {
    if (const auto* texto = std::get_if<std::string>(&valor)) return *texto;
    if (const auto* numero = std::get_if<long long>(&valor)) return std::to_string(*numero);
    if (const auto* importe = std::get_if<double>(&valor))
        return FormateaMascara(*importe, Mascara(1, c.decimales));
    if (const auto* fecha = std::get_if<modelos::Fecha>(&valor))
        return fecha->Vacia() ? std::string() : FormatoFecha(*fecha);
    if (const auto* marca = std::get_if<bool>(&valor)) return *marca ? "X" : "";
    return {};
}

}  // namespace modelos
