#include "support/registro.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

std::string Posiciones(int n) {
    return std::to_string(n) + (n == 1 ? " posición" : " posiciones");
}

// The mask of an amount field: one position goes to the leading 0 that
// ImporteSinComa adds, `decimales` to the decimals, the rest to the integer part.
std::string MascaraImporte(int longitud, int decimales) {
    const int enteros = longitud - 1 - decimales;
    if (enteros < 0 || decimales < 0)
        throw std::logic_error("Campo de importe demasiado corto para sus decimales");
    std::string mascara(static_cast<std::size_t>(enteros), '0');
    if (decimales > 0) mascara += "." + std::string(static_cast<std::size_t>(decimales), '0');
    return mascara;
}

// Puts an already formatted value in its field, refusing one of another length.
void Coloca(std::string& bytes, const Campo& c, std::string_view cp1252) {
    if (static_cast<int>(cp1252.size()) != c.longitud)
        throw Error("El valor \"" + Cp1252AUtf8(cp1252) + "\" del campo " + c.nombre + " ocupa " +
                    Posiciones(static_cast<int>(cp1252.size())) + " y el campo tiene " +
                    std::to_string(c.longitud));
    bytes.replace(static_cast<std::size_t>(c.posicion - 1), cp1252.size(), cp1252);
}

}  // namespace

Diseno::Diseno(int longitud, std::initializer_list<Campo> campos)
    : longitud_(longitud), campos_(campos) {
    Valida();
}

Diseno::Diseno(int longitud, std::vector<Campo> campos)
    : longitud_(longitud), campos_(std::move(campos)) {
    Valida();
}

void Diseno::Valida() const {
    int siguiente = 1;
    std::set<std::string_view> nombres;
    for (const Campo& c : campos_) {
        if (c.posicion != siguiente || c.longitud <= 0)
            throw std::logic_error("Diseño de registro: el campo " + c.nombre +
                                   " no sigue al anterior (posición " + std::to_string(c.posicion) +
                                   ", se esperaba " + std::to_string(siguiente) + ")");
        if (!nombres.insert(c.nombre).second)
            throw std::logic_error("Diseño de registro: campo repetido " + c.nombre);
        siguiente += c.longitud;
    }
    if (siguiente - 1 != longitud_)
        throw std::logic_error("Diseño de registro: los campos suman " +
                               std::to_string(siguiente - 1) + " posiciones y el registro tiene " +
                               std::to_string(longitud_));
}

const Campo& Diseno::Busca(std::string_view nombre) const {
    const auto it = std::find_if(campos_.begin(), campos_.end(),
                                 [nombre](const Campo& c) { return c.nombre == nombre; });
    if (it == campos_.end())
        throw std::logic_error("Diseño de registro: no hay campo " + std::string(nombre));
    return *it;
}

Registro::Registro(const Diseno& diseno)
    : diseno_(diseno), bytes_(static_cast<std::size_t>(diseno.Longitud()), ' ') {}

const Campo& Registro::Prepara(std::string_view campo) const {
    return diseno_.Busca(campo);
}

Registro& Registro::Texto(std::string_view campo, std::string_view utf8) {
    const Campo& c = Prepara(campo);
    Coloca(bytes_, c, NormalizaTexto(AjustaTexto(Utf8ACp1252(utf8), c.longitud)));
    return *this;
}

Registro& Registro::Literal(std::string_view campo, std::string_view utf8) {
    const Campo& c = Prepara(campo);
    Coloca(bytes_, c, AjustaTexto(Utf8ACp1252(utf8), c.longitud));
    return *this;
}

Registro& Registro::Numero(std::string_view campo, long long valor) {
    const Campo& c = Prepara(campo);
    if (valor < 0)
        throw Error("El número " + std::to_string(valor) + " no puede ir en el campo " + c.nombre +
                    ", que no admite negativos");
    const std::string cifras = FormateaEntero(valor, c.longitud);
    if (static_cast<int>(cifras.size()) != c.longitud)
        throw Error("El número " + cifras + " no cabe en el campo " + c.nombre + " (" +
                    Posiciones(c.longitud) + ")");
    Coloca(bytes_, c, cifras);
    return *this;
}

Registro& Registro::Importe(std::string_view campo, double valor, int decimales) {
    const Campo& c = Prepara(campo);
    const std::string cifras =
        ImporteSinComa(FormateaMascara(valor, MascaraImporte(c.longitud, decimales)));
    if (static_cast<int>(cifras.size()) != c.longitud) {
        const std::string mascara =
            decimales > 0 ? "0." + std::string(static_cast<std::size_t>(decimales), '0') : "0";
        throw Error("El importe " + FormateaMascara(valor, mascara) + " no cabe en el campo " +
                    c.nombre + " (" + Posiciones(c.longitud) + ")");
    }
    Coloca(bytes_, c, cifras);
    return *this;
}

Registro& Registro::Bytes(std::string_view campo, std::string_view cp1252) {
    Coloca(bytes_, Prepara(campo), cp1252);
    return *this;
}

std::map<std::string, std::string> LeeRegistro(const Diseno& diseno, std::string_view registro) {
    if (static_cast<int>(registro.size()) != diseno.Longitud())
        throw Error("El registro tiene " + Posiciones(static_cast<int>(registro.size())) +
                    " y su diseño " + Posiciones(diseno.Longitud()));
    std::map<std::string, std::string> campos;
    for (const Campo& c : diseno.Campos())
        campos[c.nombre] = std::string(registro.substr(static_cast<std::size_t>(c.posicion - 1),
                                                       static_cast<std::size_t>(c.longitud)));
    return campos;
}

}  // namespace modelos
