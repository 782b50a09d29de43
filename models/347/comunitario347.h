#pragma once
#include <string>
#include <string_view>

#include "models/347/auxiliar347.h"

// Parties of other member states in the designs in force of model 347. The
// declared party's NIF field (18-26) holds only NIFs assigned in Spain; an
// operator of another member state is declared by its VAT number, whole, in
// the community operator's field (264-280), as a non-resident: province 99
// (77-78) and its country (79-80).
namespace modelos {

// Whether the party's identifier is the VAT number of another member state:
// the two letters of its prefix and the number (DE123456789).
bool EsOperadorComunitario347(std::string_view nif);

// The party's country as positions 79-80 take it: two capital letters, or
// empty when its account gives none that fits.
std::string PaisDeclarado347(const FilaAuxiliar347& f);

// A declared record of a design in force with an operator of another member
// state moved to those fields; the record of any other party is unchanged.
std::string SituaOperadorComunitario347(std::string registro, const FilaAuxiliar347& f);

}  // namespace modelos
