/*
 * Builds and reads fixed-length records from a layout described as a table of fields. Diseno
 * checks its fields once, when it is built, and keeps a template record made by formatting every
 * field with no value. Registro starts from that template and writes each field through Coloca,
 * the one place that checks the length and the values the period admits. DecodificaRegistro and
 * LeeRegistro go the other way, slicing a written record field by field with the same positions.
 */
#include "support/registro.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "support/error.h"
#include "support/texto.h"

namespace modelos {
namespace {

// "1 posición" for one, "N posiciones" for any other count, zero included.
std::string Posiciones(int n) {
    return std::to_string(n) + (n == 1 ? " posición" : " posiciones");
}

// Positions are 1-based: a field at posicion 3 with longitud 2 is bytes 2 and 3 of the view. The
// callers have already checked that the record has the layout's length, so the slice is never
// short.
std::string_view Trozo(std::string_view registro, const Campo& c) {
    return registro.substr(static_cast<std::size_t>(c.posicion - 1),
                           static_cast<std::size_t>(c.longitud));
}

[[noreturn]] void Falla(const std::string& porque) {
    throw std::logic_error("Diseño de registro: " + porque);
}

// An amount needs room for its integer and decimal digits: longitud 17 with 15 enteros and 2
// decimales passes, while 16 and 2 fails. For a separate sign, Busca itself throws when the named
// field does not exist.
void ValidaCampo(const Diseno& d, const Campo& c) {
    if (c.clase == Clase::Importe &&
        (c.decimales < 0 || c.enteros < 0 || c.enteros + c.decimales > c.longitud))
        Falla("el importe " + c.nombre + " no cabe en sus posiciones");
    if (c.clase == Clase::Fecha && c.longitud != 8) Falla("la fecha " + c.nombre + " no ocupa 8");
    if ((c.clase == Clase::Marca || c.clase == Clase::Signo) && c.longitud != 1)
        Falla("el campo " + c.nombre + " ha de ocupar una posición");
    if (!c.fijo.empty() && static_cast<int>(c.fijo.size()) != c.longitud)
        Falla("el contenido fijo del campo " + c.nombre + " no tiene su longitud");
    if (c.signo == ReglaSigno::Aparte && d.Busca(c.campoSigno).clase != Clase::Signo)
        Falla("el signo del importe " + c.nombre + " no es un campo de signo");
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

// The first pass checks that each field starts where the previous one ended, and that names are
// unique. For fields of lengths 1 and 9, siguiente goes 1, 2, 11, so longitud must be 10. The
// per-field checks run in a second pass because a sign field named by an amount may come later in
// the table.
void Diseno::Valida() {
    int siguiente = 1;
    // These views point into the names in campos_, which does not change while the set is alive.
    std::set<std::string_view> nombres;
    for (const Campo& c : campos_) {
        if (c.posicion != siguiente || c.longitud <= 0)
            Falla("el campo " + c.nombre + " no sigue al anterior (posición " +
                  std::to_string(c.posicion) + ", se esperaba " + std::to_string(siguiente) + ")");
        if (!nombres.insert(c.nombre).second) Falla("campo repetido " + c.nombre);
        siguiente += c.longitud;
    }
    if (siguiente - 1 != longitud_)
        Falla("los campos suman " + std::to_string(siguiente - 1) +
              " posiciones y el registro tiene " + std::to_string(longitud_));
    std::string plantilla;
    for (const Campo& c : campos_) {
        ValidaCampo(*this, c);
        plantilla += FormateaCampo(c, std::monostate{});
    }
    // The template is stored only after every check has passed.
    plantilla_ = std::move(plantilla);
}

const Campo& Diseno::Busca(std::string_view nombre) const {
    const auto it = std::find_if(campos_.begin(), campos_.end(),
                                 [nombre](const Campo& c) { return c.nombre == nombre; });
    if (it == campos_.end()) Falla("no hay campo " + std::string(nombre));
    return *it;
}

// Only Constante fields are compared with their fixed bytes; the content of every other field is
// not looked at.
bool Diseno::Reconoce(std::string_view registro) const {
    if (static_cast<int>(registro.size()) != longitud_) return false;
    return std::all_of(campos_.begin(), campos_.end(), [&](const Campo& c) {
        return c.clase != Clase::Constante || Trozo(registro, c) == c.fijo;
    });
}

// diseno_ is a reference, so the Diseno must outlive this Registro.
Registro::Registro(const Diseno& diseno) : diseno_(diseno), bytes_(diseno.Plantilla()) {}

// periodo_ is set before the defaults are placed, so Coloca checks each first admitted value
// against its own list, and that check passes.
Registro& Registro::Periodo(int anio, std::string_view periodo) {
    periodo_.emplace(anio, std::string(periodo));
    for (const Campo& c : diseno_.Campos())
        if (const FijoEnPeriodos* f = c.FijoEn(anio, periodo); f && !f->valores.empty())
            Coloca(c, f->valores.front());
    return *this;
}

// Length is checked first, so replace swaps exactly c.longitud bytes and never moves the later
// positions. The period check applies only after Periodo has been called.
void Registro::Coloca(const Campo& c, std::string_view cp1252) {
    if (static_cast<int>(cp1252.size()) != c.longitud)
        throw Error("El valor \"" + Cp1252AUtf8(cp1252) + "\" del campo " + c.nombre + " ocupa " +
                    Posiciones(static_cast<int>(cp1252.size())) + " y el campo tiene " +
                    std::to_string(c.longitud));
    const FijoEnPeriodos* f = periodo_ ? c.FijoEn(periodo_->first, periodo_->second) : nullptr;
    if (f && std::find(f->valores.begin(), f->valores.end(), cp1252) == f->valores.end()) {
        std::string admitidos;
        for (const std::string& v : f->valores)
            admitidos += (admitidos.empty() ? "\"" : ", \"") + Cp1252AUtf8(v) + "\"";
        throw Error("El campo " + c.nombre + " admite en el periodo " + periodo_->second + " de " +
                    std::to_string(periodo_->first) + " " + admitidos + " y no \"" +
                    Cp1252AUtf8(cp1252) + "\"");
    }
    bytes_.replace(static_cast<std::size_t>(c.posicion - 1), cp1252.size(), cp1252);
}

Registro& Registro::Pon(const Campo& c, Clase clase, const Valor& valor) {
    if (c.clase != clase) Falla("el campo " + c.nombre + " no es del tipo del valor que se le da");
    return Pon(c, valor);
}

Registro& Registro::Pon(std::string_view campo, const Valor& valor) {
    return Pon(diseno_.Busca(campo), valor);
}

// Constante and Signo fields are refused because their bytes come from the template or from an
// amount. After an amount, its sign field is written: SignoDe for a double, and a blank for
// anything else, such as std::monostate restoring the default.
Registro& Registro::Pon(const Campo& c, const Valor& valor) {
    if (c.clase == Clase::Constante || c.clase == Clase::Signo)
        Falla("el campo " + c.nombre + " no se escribe por separado");
    Coloca(c, FormateaCampo(c, valor));
    if (c.signo == ReglaSigno::Aparte) {
        const double* importe = std::get_if<double>(&valor);
        Coloca(diseno_.Busca(c.campoSigno), importe ? SignoDe(*importe) : " ");
    }
    return *this;
}

Registro& Registro::Texto(std::string_view campo, std::string_view utf8) {
    return Pon(diseno_.Busca(campo), Clase::Texto, std::string(utf8));
}

Registro& Registro::Numero(std::string_view campo, long long valor) {
    return Pon(diseno_.Busca(campo), Clase::Numero, valor);
}

Registro& Registro::Importe(std::string_view campo, double valor) {
    return Pon(diseno_.Busca(campo), Clase::Importe, valor);
}

Registro& Registro::Fecha(std::string_view campo, const modelos::Fecha& valor) {
    return Pon(diseno_.Busca(campo), Clase::Fecha, valor);
}

Registro& Registro::Marca(std::string_view campo, bool valor) {
    return Pon(diseno_.Busca(campo), Clase::Marca, valor);
}

// This skips the kind check but still goes through Coloca, so the length and period rules hold.
Registro& Registro::Bytes(std::string_view campo, std::string_view cp1252) {
    Coloca(diseno_.Busca(campo), cp1252);
    return *this;
}

const Valor& RegistroLeido::En(std::string_view campo) const {
    const auto it = valores.find(campo);
    if (it == valores.end()) throw std::out_of_range("No hay campo " + std::string(campo));
    return it->second;
}

bool RegistroLeido::Vacio(std::string_view campo) const {
    return std::holds_alternative<std::monostate>(En(campo));
}

namespace {
// A blank field reads as T{}. Any other kind that differs from T makes std::get throw
// std::bad_variant_access.
template <class T>
T Lee(const RegistroLeido& r, std::string_view campo) {
    const Valor& v = r.En(campo);
    if (std::holds_alternative<std::monostate>(v)) return T{};
    return std::get<T>(v);
}
}  // namespace

std::string RegistroLeido::Texto(std::string_view campo) const {
    return Lee<std::string>(*this, campo);
}
long long RegistroLeido::Numero(std::string_view campo) const {
    return Lee<long long>(*this, campo);
}
double RegistroLeido::Importe(std::string_view campo) const {
    return Lee<double>(*this, campo);
}
modelos::Fecha RegistroLeido::Fecha(std::string_view campo) const {
    return Lee<modelos::Fecha>(*this, campo);
}
bool RegistroLeido::Marca(std::string_view campo) const {
    return Lee<bool>(*this, campo);
}

// A wrong length is reported at position 1. For an amount with a separate sign, the bytes of its
// sign field are passed along with its own bytes. A modelos::Error raised by one field is thrown
// again as ErrorRegistro carrying that field's position. tipo is left empty.
RegistroLeido DecodificaRegistro(const Diseno& diseno, std::string_view registro) {
    if (static_cast<int>(registro.size()) != diseno.Longitud())
        throw ErrorRegistro("El registro tiene " + Posiciones(static_cast<int>(registro.size())) +
                                " y su diseño " + Posiciones(diseno.Longitud()),
                            1);
    RegistroLeido leido;
    leido.diseno = &diseno;
    for (const Campo& c : diseno.Campos()) {
        const std::string_view signo = c.signo == ReglaSigno::Aparte
                                           ? Trozo(registro, diseno.Busca(c.campoSigno))
                                           : std::string_view{};
        try {
            leido.valores[c.nombre] = DecodificaCampo(c, Trozo(registro, c), signo);
        } catch (const Error& e) {
            throw ErrorRegistro(
                std::string("Posición ") + std::to_string(c.posicion) + ": " + e.what(),
                c.posicion);
        }
    }
    return leido;
}

// An unknown name makes Busca throw std::logic_error. Constante and Signo names are skipped rather
// than passed to Pon, which would refuse them, so decoded values can be written back whole.
std::string EscribeRegistro(const Diseno& diseno, const Valores& valores) {
    Registro r(diseno);
    for (const auto& [nombre, valor] : valores) {
        const Clase clase = diseno.Busca(nombre).clase;
        if (clase != Clase::Constante && clase != Clase::Signo) r.Pon(nombre, valor);
    }
    return r.Contenido();
}

// Bytes are returned undecoded, and a wrong length throws a plain modelos::Error without a
// position.
std::map<std::string, std::string> LeeRegistro(const Diseno& diseno, std::string_view registro) {
    if (static_cast<int>(registro.size()) != diseno.Longitud())
        throw Error("El registro tiene " + Posiciones(static_cast<int>(registro.size())) +
                    " y su diseño " + Posiciones(diseno.Longitud()));
    std::map<std::string, std::string> campos;
    for (const Campo& c : diseno.Campos()) campos[c.nombre] = std::string(Trozo(registro, c));
    return campos;
}

}  // namespace modelos
