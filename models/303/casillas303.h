#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The boxes of the designs in force of the 303 (DR303e24, DR303e26), worked out
// from the same gathered totals as the classic record: the rows "E" and "R" of
// the scratch table, every column by its upper-case name.
namespace modelos {

using Fila303 = std::map<std::string, double>;

// A rate triplet of page 01: base, rate and quota boxes, and the rates its
// "Tipo %" field admits in the period (none: the triplet takes no line).
struct Triplete303 {
    std::string base;
    std::string tipo;
    std::string cuota;
    std::vector<double> tipos;  // percent
    bool recargo;               // a surcharge triplet
};

// The triplets of a period (`anio`, `codigo` 1-4 or 11-22) in a design, their
// rates from the values the layout fixes for the period: a rate field fixed
// at "00000" takes no line, except the 0 % triplet [150]-[152].
std::vector<Triplete303> Tripletes303(std::string_view diseno, int anio, int codigo);

// What the page adds to the gathered totals.
struct Entradas303 {
    double Pendiente = 0;  // [110] amounts to offset from earlier periods
    double Aplicada = 0;   // [78] part of them offset in this period
};

// The boxes by name ("[01]", "[27]"...) and the rate of each "Tipo %" box in
// use; boxes not listed hold 0.
struct Liquidacion303 {
    std::map<std::string, double> Importes;
    std::map<std::string, double> Tipos;
    double Casilla(const std::string& nombre) const;
};

// Each rate slot of the totals goes to the triplet whose rate equals it; a rate
// no triplet takes, or two rates for one triplet, throws modelos::Error naming
// the rate and the period, so nothing is written. Totals and results follow
// the formulas of the design: [27], [45], [46], [64], [66], [69], [71].
Liquidacion303 Liquida303(const Fila303& emitidas, const Fila303& recibidas,
                          const std::vector<Triplete303>& tripletes, int anio, int codigo,
                          const Entradas303& entradas, int decimales);

// The kind of declaration the user chose.
enum class Declaracion303 {
    Automatica,
    Ingreso,
    Domiciliacion,
    Compensacion,
    Devolucion,
    SinActividad
};

// The letter of the declaration type (the design's note 1) and the "sin
// actividad" mark. Automatica takes "I" for a positive [71], "C" for a negative
// one, "N" for 0; a choice that contradicts the sign of [71] throws
// modelos::Error.
struct TipoDeclaracion303 {
    char Letra;
    bool SinActividad;
    bool ConCuenta;  // direct debit or refund: the bank page goes into the file
};
TipoDeclaracion303 TipoDeclaracionDe303(Declaracion303 eleccion, const Liquidacion303& l);

// "ingreso", "domiciliacion", "compensacion", "devolucion", "sin-actividad" or
// "" (automatic); modelos::Error for anything else.
Declaracion303 LeeDeclaracion303(const std::string& texto);

}  // namespace modelos
