#pragma once
#include <QString>

class VentanaModelo;

namespace modelos::ui {

// Saves a picture of the start page and of every return page, each with the
// company of the command line selected, into `directorio` (principal.png,
// modelo347.png ...), the review of page 347 with the invoices of one
// finding (revisar347.png, facturas347.png) and its file exported into a
// temporary folder and shown by "Ver fichero" (fichero347.png). Message boxes
// are written to standard error instead of waiting for a person. Returns the
// number of pictures that failed.
int GuardaCapturas(VentanaModelo& ventana, const QString& directorio);

}  // namespace modelos::ui
