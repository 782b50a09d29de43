#pragma once
#include <string_view>

#include "support/formato_fichero.h"
#include "support/registro.h"

// The records of the model 340 file, 500 positions each: the declarant record
// and one detail record per book key. The detail records share positions 1 to
// 235; from 236 on each book has its own fields.
namespace modelos {

const Diseno& DisenoDeclarante340();
const Diseno& DisenoDetalleE340();  // issued invoices
const Diseno& DisenoDetalleR340();  // received invoices
const Diseno& DisenoDetalleI340();  // investment goods

// The detail layout of a book key ("E", "R" or "I"); nullptr for any other key.
const Diseno* DisenoDetalle340(std::string_view clave);

// The declarant record, then the detail records of every book.
const FormatoFichero& Formato340();

}  // namespace modelos
