#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/fecha.h"

// One field of a record layout: where it is and what it holds. The kind decides
// both how a value is written into the field's positions and how the written
// bytes are read back, so that a layout table serves the writer, the viewer and
// the check of a file alike.
namespace modelos {

enum class Clase {
    Constante,  // fixed bytes, part of the layout
    Texto,      // left-aligned, blank-padded; normalised (upper case, kept letters) or literal
    Numero,     // whole number, right-aligned, zero-padded, never negative
    Importe,    // amount without separator: the last `decimales` digits are the decimals
    Signo,      // the separate sign position of an amount: "N" below zero, a blank otherwise
    Fecha,      // digits of a date in the field's order; zeros for no date
    Marca,      // "X" or a blank
};

// Where an amount keeps its sign.
enum class ReglaSigno {
    Ninguno,            // not written: the digits are those of the magnitude
    Aparte,             // in a sign field of its own (Clase::Signo), named by the amount
    EnPrimeraPosicion,  // "N" instead of the first digit when below zero
    SinNegativos        // the field has no sign: a value below zero is an error
};

enum class OrdenFecha { AAAAMMDD, DDMMAAAA };

// A typed value of a field. std::monostate: a field left blank (a number,
// amount or date the writer did not give). Constants, texts and signs read
// back as text, numbers as long long, amounts as double, dates as Fecha, flags
// as bool.
using Valor = std::variant<std::monostate, std::string, long long, double, Fecha, bool>;

// What a note of a design fixes in a field for some of its periods: a rate
// that changes from one year to the next, a flag whose value outside the last
// period is given. The field admits only `valores` in those periods, and is
// written with the first of them while the writer gives nothing else.
struct FijoEnPeriodos {
    int desde = 0;                      // first fiscal year
    int hasta = 9999;                   // last fiscal year
    std::vector<std::string> periodos;  // "1T".."4T", "01".."12"; empty: every period
    std::vector<std::string> valores;   // the bytes admitted, the default first

    bool Cubre(int anio, std::string_view periodo) const;
};

struct Campo {
    std::string nombre;
    int posicion = 1;  // 1-based
    int longitud = 1;
    Clase clase = Clase::Texto;
    bool normaliza = true;  // Texto: NormalizaTexto on the Windows-1252 bytes
    int decimales = 0;      // Importe
    int enteros = 0;        // Importe: integer digits that fit (the rest of the width stays 0)
    ReglaSigno signo = ReglaSigno::Ninguno;   // Importe
    std::string campoSigno = {};              // Importe with ReglaSigno::Aparte
    OrdenFecha orden = OrdenFecha::AAAAMMDD;  // Fecha
    // Constante: its bytes. Other kinds: the bytes written while the writer
    // gives no value (empty: blanks).
    std::string fijo = {};
    // Texto: the alphabet of the tax agency's current designs (letters
    // without accents, Ñ, Ç, digits and blanks; anything else a blank),
    // instead of the classic normalisation.
    bool alfanumerico = false;
    // Rows of the values the design fixes by period; the first row that
    // covers a period is the one that holds.
    std::vector<FijoEnPeriodos> periodos = {};

    // The amount keeps its sign in the field `signo` (a campo::Signo).
    Campo ConSigno(std::string signo) const;
    // The amount carries "N" in its first position when below zero.
    Campo SignoN() const;
    // The amount is never below zero: a negative value is refused, not
    // written without its sign.
    Campo SinNegativos() const;
    // The amount fills the whole width with integer digits and decimals (the
    // tax agency's current designs); by default the first position stays 0.
    Campo AnchoCompleto() const;
    // A number or amount written as zeros until the writer gives its value.
    Campo Cero() const;
    // The field with the values the design fixes by period.
    Campo EnPeriodos(std::vector<FijoEnPeriodos> filas) const;
    // The row of `periodo` of `anio`; nullptr when the design fixes nothing then.
    const FijoEnPeriodos* FijoEn(int anio, std::string_view periodo) const;
};

// The layout tables build their fields with these; positions are 1-based.
namespace campo {

Campo Constante(std::string nombre, int posicion, std::string bytes);
Campo Blancos(std::string nombre, int posicion, int longitud);
Campo Texto(std::string nombre, int posicion, int longitud);    // normalised
Campo Literal(std::string nombre, int posicion, int longitud);  // as it stands
// Text of the agency's current designs: upper case, accents dropped, Ñ and Ç
// kept, digits kept, any other character a blank.
Campo Alfanumerico(std::string nombre, int posicion, int longitud);
Campo Numero(std::string nombre, int posicion, int longitud);
// Amount of `decimales` decimals, sign not written; the first position is the
// 0 that the classic designs keep before the integer digits.
Campo Importe(std::string nombre, int posicion, int longitud, int decimales = 2);
Campo Signo(std::string nombre, int posicion);
Campo Fecha(std::string nombre, int posicion, OrdenFecha orden = OrdenFecha::AAAAMMDD);
Campo Marca(std::string nombre, int posicion);

}  // namespace campo

// The bytes of a value in its field, exactly `longitud` of them (Windows-1252).
// A value of the wrong type for the field is a fault of the program
// (std::logic_error); a value that does not fit throws modelos::Error naming
// the field. An amount with ReglaSigno::Aparte gives its digits only: its sign
// is SignoDe(valor).
std::string FormateaCampo(const Campo& c, const Valor& valor);

// "N" for an amount below zero, a blank otherwise.
std::string_view SignoDe(double importe);

// The value of the field's bytes (exactly `longitud` of them). For an amount
// with ReglaSigno::Aparte the caller gives the bytes of its sign field too.
// Bytes the field cannot hold (a letter in a number, a constant that differs)
// throw modelos::Error saying why.
Valor DecodificaCampo(const Campo& c, std::string_view bytes, std::string_view signo = {});

// A value as the program shows it: amounts with a decimal comma and the
// field's decimals, dates as dd/mm/aaaa, a flag as "X"; empty for a field
// left blank and for an empty date.
std::string TextoDeValor(const Campo& c, const Valor& valor);

}  // namespace modelos
