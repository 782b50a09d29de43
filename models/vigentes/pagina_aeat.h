#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/registro.h"

// The fields of the agency's designs in force, as typed fields of a record
// layout (support/registro.h): the same table writes a page, reads it back and
// checks it. The names follow the designs' own types: "An" alphanumeric,
// "Num" unsigned number or amount, "N" amount with "N" in its first position
// when negative.
namespace modelos::aeat {

// An alphanumeric field: upper case, accents dropped, Ñ and Ç kept.
Campo An(std::string nombre, int posicion, int longitud);
// An alphanumeric field written as it is given (a code, a flag letter).
Campo Codigo(std::string nombre, int posicion, int longitud);
// Blanks reserved for the agency.
Campo Reservado(int posicion, int longitud);
Campo Reservado(std::string nombre, int posicion, int longitud);
// A "Num" whole number, zeros while not given.
Campo Num(std::string nombre, int posicion, int longitud);
// A "Num" flag of one position whose value is `defecto` while not given.
Campo Indicador(std::string nombre, int posicion, char defecto);
// A "Num" amount in cents over the whole width, zeros while not given.
Campo Importe(std::string nombre, int posicion, int longitud = 17);
// An "N" amount: "N" in its first position when negative.
Campo ImporteN(std::string nombre, int posicion, int longitud = 17);
// A "Tipo %" field of five positions (two decimals) whose values the design
// fixes by period.
Campo Tipo(std::string nombre, int posicion, std::vector<FijoEnPeriodos> filas);
// A "Tipo %" field whose value is the same in every period.
Campo Tipo(std::string nombre, int posicion, std::string constante);

// Positions 1-135 of the declarant record of the yearly returns of 500
// characters (180, 347): record type 1, the model, the declarant, the contact,
// the declaration's number and kind and the number of the one it completes.
std::vector<Campo> IdentificacionDeclarante(const std::string& modelo);

}  // namespace modelos::aeat

namespace modelos {

// The amount a written amount field holds, in euros; modelos::Error when the
// bytes are not an amount.
double LeeImporteAeat(std::string_view bytes);

// The fields of a written page by name, as bytes; modelos::Error when its
// length is not the page's or a constant differs.
std::map<std::string, std::string> LeePaginaAeat(const Diseno& pagina, std::string_view bytes);

}  // namespace modelos
