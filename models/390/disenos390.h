#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "support/formato_fichero.h"
#include "support/registro.h"

// The record designs of the model 390 (the yearly summary of VAT) as data:
// one table per page of each design, as the agency's design file gives it.
// Boxes are named as the agency numbers them ("[01]", "[47]"); a box printed
// twice on a page takes the name of its section the second time
// ("Territorio[84]"). A new design is one more table in disenos390.cpp and a
// row of DisenosAeat().
namespace modelos {

// The pages the program knows, by the code in their tags.
inline constexpr const char* kPaginas390[] = {"01000", "02000", "02B00", "03000", "04000",
                                              "05000", "06000", "07000", "08000"};

// A page of a design ("DR390e25", "01000"); std::logic_error when unknown.
const Diseno& Pagina390(std::string_view diseno, std::string_view pagina);

// The header, pages 01 to 04 and 06 (02B00 may be left out), pages 05 and
// 07 when they are used, 08 when it is, and the closing tag, all on one line
// with nothing after it. The program writes neither 05 nor 08: they are read.
const FormatoFichero& Formato390Vigente(std::string_view diseno);

// The totals of the design as the form writes them, in the order they are
// worked out: the block totals of pages 02 to 04, [47], [64], [65], [84],
// [86], [94] and [108].
const std::vector<Formula>& Formulas390(std::string_view diseno);

}  // namespace modelos
