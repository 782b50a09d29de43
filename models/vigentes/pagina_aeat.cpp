/*
 * Maps the agency's field types onto the generic field constructors of the record layout, and
 * parses written pages back. Each helper picks a campo kind and chains its options. For example,
 * Importe is an amount over the full width, zeros while unset and with negatives refused, and
 * ImporteN adds the "N" sign on top of it. LeePaginaAeat checks the page length before splitting
 * the fields, and then each constant.
 */
#include "models/vigentes/pagina_aeat.h"

#include <algorithm>

#include "support/error.h"

namespace modelos::aeat {

Campo An(std::string nombre, int posicion, int longitud) {
    return campo::Alfanumerico(std::move(nombre), posicion, longitud);
}

Campo Codigo(std::string nombre, int posicion, int longitud) {
    return campo::Literal(std::move(nombre), posicion, longitud);
}

// The name comes from the position, so Reservado(23, 70) is "Reservado23". Two reserved fields of
// one layout get distinct names only if their positions differ.
Campo Reservado(int posicion, int longitud) {
    return Reservado("Reservado" + std::to_string(posicion), posicion, longitud);
}

Campo Reservado(std::string nombre, int posicion, int longitud) {
    return campo::Blancos(std::move(nombre), posicion, longitud);
}

Campo Num(std::string nombre, int posicion, int longitud) {
    return campo::Numero(std::move(nombre), posicion, longitud).Cero();
}

// A one-position number whose fixed value holds the default flag.
Campo Indicador(std::string nombre, int posicion, char defecto) {
    Campo c = campo::Numero(std::move(nombre), posicion, 1);
    c.fijo = std::string(1, defecto);
    return c;
}

Campo Importe(std::string nombre, int posicion, int longitud) {
    return campo::Importe(std::move(nombre), posicion, longitud)
        .AnchoCompleto()
        .Cero()
        .SinNegativos();
}

Campo ImporteN(std::string nombre, int posicion, int longitud) {
    return Importe(std::move(nombre), posicion, longitud).SignoN();
}

// The width is always 5, two of the positions being decimals.
Campo Tipo(std::string nombre, int posicion, std::vector<FijoEnPeriodos> filas) {
    return Importe(std::move(nombre), posicion, 5).EnPeriodos(std::move(filas));
}

// Wraps the constant in a single row covering the years 0 to 9999.
Campo Tipo(std::string nombre, int posicion, std::string constante) {
    return Tipo(std::move(nombre), posicion, {{0, 9999, {}, {std::move(constante)}}});
}

// The declaration number takes 111-120, right after the model repeated at 108-110. Read together,
// the two give the 13 digits that start with the return's id. The fields run contiguously, ending
// with the previous number at 123-135.
std::vector<Campo> IdentificacionDeclarante(const std::string& modelo) {
    return {
        campo::Constante("TipoRegistro", 1, "1"),
        campo::Constante("Modelo", 2, modelo),
        Num("Ejercicio", 5, 4),
        An("NifDeclarante", 9, 9),
        An("NombreDeclarante", 18, 40),
        campo::Constante("TipoSoporte", 58, "T"),
        Num("Telefono", 59, 9),
        An("PersonaContacto", 68, 40),
        campo::Constante("ModeloDeclaracion", 108, modelo),
        Num("NumeroDeclaracion", 111, 10),
        Codigo("Complementaria", 121, 1),
        Codigo("Sustitutiva", 122, 1),
        Num("NumeroAnterior", 123, 13),
    };
}

}  // namespace modelos::aeat

namespace modelos {

// "N00000000000012345" gives -123.45. A lone "N" or empty bytes throw, as does any non-digit.
double LeeImporteAeat(std::string_view bytes) {
    const bool negativo = !bytes.empty() && bytes.front() == 'N';
    const std::string_view digitos = negativo ? bytes.substr(1) : bytes;
    if (digitos.empty() ||
        !std::all_of(digitos.begin(), digitos.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw Error("\"" + std::string(bytes) + "\" no es un importe.");
    const double valor = static_cast<double>(std::stoll(std::string(digitos))) / 100;
    return negativo ? -valor : valor;
}

std::map<std::string, std::string> LeePaginaAeat(const Diseno& pagina, std::string_view bytes) {
    // The length is checked first, so LeeRegistro always gets a page of exactly the layout's
    // width.
    if (static_cast<int>(bytes.size()) != pagina.Longitud())
        throw Error("La página tiene " + std::to_string(bytes.size()) + " posiciones y su diseño " +
                    std::to_string(pagina.Longitud()) + ".");
    auto campos = LeeRegistro(pagina, bytes);
    // Constants are compared as the bytes read, so a page from another model fails on its Modelo
    // field.
    for (const Campo& c : pagina.Campos())
        if (c.clase == Clase::Constante && campos[c.nombre] != c.fijo)
            throw Error("El campo " + c.nombre + " debería ser \"" + c.fijo + "\" y es \"" +
                        campos[c.nombre] + "\".");
    return campos;
}

}  // namespace modelos
