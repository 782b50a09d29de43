#pragma once
#include <filesystem>
#include <string>

#include "models/115_180/declarante.h"
#include "models/115_180/exporta115_180.h"
#include "models/115_180/retenciones.h"
#include "models/vigentes/desarrollador.h"
#include "models/vigentes/pagina_aeat.h"

// Model 115 in the design in force, DR115e15: header with <AUX>, page 01 and
// the closing tag, on one line.
namespace modelos {

// Page 01, 500 positions.
const Diseno& Pagina01De115();
// The whole file: header, page 01 and the closing tag.
const FormatoFichero& Formato115Vigente();

// The boxes of page 01.
struct Casillas115 {
    long long Perceptores = 0;  // [01] distinct landlord NIFs of the period
    double Base = 0;            // [02]
    double Retenciones = 0;     // [03]
    double Anteriores = 0;      // [04] results of earlier returns of the same period
    double Resultado = 0;       // [05] = [03] - [04]
};

// The rent lines of the page's filter: base and withholdings summed as the
// classic record sums them, landlords counted by NIF (a line without NIF
// counts by its account).
Casillas115 Reune115(db::Conexion& empresa, const FiltroRetenciones& filtro, double anteriores,
                     Informe& informe);

// [05] from the others; a negative [05] throws modelos::Error (the field is
// unsigned: the earlier returns cannot have paid more than is withheld).
Casillas115 Liquida115(long long perceptores, double base, double retenciones, double anteriores);

// The declaration type of the design's note 1: "N" when [05] is 0, otherwise
// "U" for a direct debit, "G" for the tax current account, "I" for the rest.
char TipoDeclaracion115(double resultado, FormaPago pago);

// "1T".."4T" or "01".."12" for the item of the page's period box (0-15).
std::string PeriodoDe115(int item);

// The whole file without its final CR LF. `iban` is only read for a direct
// debit; empty then throws modelos::Error.
std::string Fichero115Vigente(const Declarante& d, const Parametros115& p, const Casillas115& c,
                              const std::string& iban, const Desarrollador& desarrollador);

}  // namespace modelos
