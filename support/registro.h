#pragma once
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/campo.h"
#include "support/error.h"

// Record layouts as data: a record is described once as a table of typed
// fields (support/campo.h). The same table builds a record from named values,
// takes a written record apart into named typed values (amounts as numbers,
// dates as dates) and tells whether a record is one of its kind, so tests and
// viewers speak of "field NIFDECLARADO of record 2" instead of slicing strings.
namespace modelos {

class Diseno {
  public:
    // Throws std::logic_error when the fields are not contiguous from position 1,
    // do not add up to `longitud`, repeat a name, or an amount names a sign field
    // that is not a one-position campo::Signo: a layout is a fixed part of the program.
    Diseno(int longitud, std::initializer_list<Campo> campos);
    Diseno(int longitud, std::vector<Campo> campos);

    int Longitud() const { return longitud_; }
    const std::vector<Campo>& Campos() const { return campos_; }
    const Campo& Busca(std::string_view nombre) const;  // std::logic_error when unknown

    // The record with every constant and every default in place, blanks elsewhere.
    const std::string& Plantilla() const { return plantilla_; }
    // Whether `registro` has this layout's length and all its constants.
    bool Reconoce(std::string_view registro) const;

  private:
    void Valida();
    int longitud_;
    std::vector<Campo> campos_;
    std::string plantilla_;
};

// One record being built: Windows-1252 bytes, starting from the layout's
// template. Each setter checks that the field holds that kind of value (a
// fault of the program, std::logic_error, otherwise). A value that does not
// fit its field throws modelos::Error with a message that names the field,
// rather than shifting every later position.
class Registro {
  public:
    explicit Registro(const Diseno& diseno);

    // The fiscal year and period ("1T", "01") of the return the record
    // belongs to: each field whose design fixes its value in that period
    // takes the first value admitted, and a value given later that the period
    // does not admit throws modelos::Error naming field, value and period.
    Registro& Periodo(int anio, std::string_view periodo);

    // A text field; normalised or literal as the field says. Text in UTF-8.
    Registro& Texto(std::string_view campo, std::string_view utf8);
    // A whole number; a negative value or one with too many digits is an error.
    Registro& Numero(std::string_view campo, long long valor);
    // An amount, rounded to the field's decimals (ties away from zero), its
    // sign written as the field's rule says (its sign field too).
    Registro& Importe(std::string_view campo, double valor);
    Registro& Fecha(std::string_view campo, const modelos::Fecha& valor);
    Registro& Marca(std::string_view campo, bool valor);
    // Any value of the field's kind; std::monostate puts back the field's default.
    Registro& Pon(std::string_view campo, const Valor& valor);
    // Bytes already formatted, for a field that is truly special; must have
    // exactly the field's length.
    Registro& Bytes(std::string_view campo, std::string_view cp1252);

    const std::string& Contenido() const { return bytes_; }

  private:
    Registro& Pon(const Campo& c, Clase clase, const Valor& valor);
    Registro& Pon(const Campo& c, const Valor& valor);
    void Coloca(const Campo& c, std::string_view cp1252);
    const Diseno& diseno_;
    std::string bytes_;
    std::optional<std::pair<int, std::string>> periodo_;
};

// Named values of one record.
using Valores = std::map<std::string, Valor, std::less<>>;

// A written record read back.
struct RegistroLeido {
    const Diseno* diseno = nullptr;
    std::string tipo;  // the kind of record in its file ("declarante", "pagina01"); may be empty
    Valores valores;   // every field of the layout

    const Valor& En(std::string_view campo) const;  // std::out_of_range when unknown
    bool Vacio(std::string_view campo) const;       // left blank (std::monostate)
    // Typed reads; a field left blank reads as "", 0, 0.0, an empty date, false.
    // std::bad_variant_access when the field holds another kind.
    std::string Texto(std::string_view campo) const;
    long long Numero(std::string_view campo) const;
    double Importe(std::string_view campo) const;
    modelos::Fecha Fecha(std::string_view campo) const;
    bool Marca(std::string_view campo) const;
};

// A written record that its layout cannot read: the message names the field;
// Posicion() is the field's 1-based position in the record (1 for a record of
// another length).
class ErrorRegistro : public Error {
  public:
    ErrorRegistro(const std::string& mensaje, int posicion) : Error(mensaje), posicion_(posicion) {}
    int Posicion() const { return posicion_; }

  private:
    int posicion_;
};

// The typed values of a written record. ErrorRegistro when the record has
// another length or a field holds what its kind cannot (a letter in a number,
// a constant that differs).
RegistroLeido DecodificaRegistro(const Diseno& diseno, std::string_view registro);

// The record written from named values (those of DecodificaRegistro give the
// record back byte for byte). Fields not named keep their default; constants
// and sign fields are the layout's and the amounts' own.
std::string EscribeRegistro(const Diseno& diseno, const Valores& valores);

// The fields of a written record, by name, as Windows-1252 bytes.
std::map<std::string, std::string> LeeRegistro(const Diseno& diseno, std::string_view registro);

}  // namespace modelos
