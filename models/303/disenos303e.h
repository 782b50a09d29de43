#pragma once
#include <string_view>

#include "models/vigentes/pagina_aeat.h"
#include "support/formato_fichero.h"

// The pages of the 303 designs in force that the program writes: 01 (general
// regime), 03 (result) and DID (bank account), for DR303e24 and DR303e26.
// Boxes are named as the agency numbers them: "[01]", "[27]".
namespace modelos {

const Diseno& Pagina01De303(std::string_view diseno);
const Diseno& Pagina03De303(std::string_view diseno);
const Diseno& PaginaBancoDe303();

// The whole file: header, page 01, page 03, the bank page when there is one,
// and the closing tag.
const FormatoFichero& Formato303Vigente(std::string_view diseno);

}  // namespace modelos
