/*
 * Describes the classic 303 record as one fixed-width line of 1351 positions, from the opening tag
 * to the closing one, and wraps it as a file format of one declaration record. Diseno303 builds
 * the field list once and Formato303 points to it, so both hand out references to objects that
 * live until the program ends. Accrued-VAT fields fill the first part of the record and deductible
 * ones follow. Runs of constant zeros take the place of the boxes this record never fills.
 */
#include "models/303/fichero303.h"

namespace modelos {

using namespace campo;

// Amounts take 17 positions ("0" + 14 integer digits + 2 decimals), rates 5
// ("0" + 2 + 2); their sign is not written. "Dev" fields come from the issued
// invoices (accrued VAT), "Ded" fields from the received ones (deductible VAT).
const Diseno& Diseno303() {
    // Positions count from 1 and each field starts where the previous one ends: DevTipo1 at 89
    // takes 5, so DevCuota1 starts at 94. Ceros425 with 68 zeros runs to 493, where
    // DedBaseIntracom starts, and Blancos898 with 445 reaches 1343, whose 9-character closing tag
    // ends the 1351 positions.
    static const Diseno diseno(1351, {
                                         Constante("EtiquetaApertura", 1, "<T30301>"),
                                         Blancos("Blanco9", 9, 1),
                                         Constante("TipoDeclaracion", 10, "C"),
                                         Texto("Nif", 11, 9),
                                         Texto("Nombre", 20, 30),
                                         Blancos("Blancos50", 50, 15),
                                         Literal("TipoPeriodo", 65, 1),
                                         Numero("Ejercicio", 66, 4),
                                         Literal("Periodo", 70, 2),
                                         Importe("DevBase1", 72, 17),
                                         Importe("DevTipo1", 89, 5),
                                         Importe("DevCuota1", 94, 17),
                                         Importe("DevBase2", 111, 17),
                                         Importe("DevTipo2", 128, 5),
                                         Importe("DevCuota2", 133, 17),
                                         Importe("DevBase3", 150, 17),
                                         Importe("DevTipo3", 167, 5),
                                         Importe("DevCuota3", 172, 17),
                                         Importe("DevBaseRecargo1", 189, 17),
                                         Importe("DevTipoRecargo1", 206, 5),
                                         Importe("DevCuotaRecargo1", 211, 17),
                                         Importe("DevBaseRecargo2", 228, 17),
                                         Importe("DevTipoRecargo2", 245, 5),
                                         Importe("DevCuotaRecargo2", 250, 17),
                                         Importe("DevBaseRecargo3", 267, 17),
                                         Importe("DevTipoRecargo3", 284, 5),
                                         Importe("DevCuotaRecargo3", 289, 17),
                                         Importe("DevBaseIntracom", 306, 17),
                                         Importe("DevCuotaIntracom", 323, 17),
                                         Importe("TotalDevengado", 340, 17),
                                         Importe("DedBaseInteriores", 357, 17),
                                         Importe("DedCuotaInteriores", 374, 17),
                                         Importe("DedBaseInversion", 391, 17),
                                         Importe("DedCuotaInversion", 408, 17),
                                         Constante("Ceros425", 425, std::string(68, '0')),
                                         Importe("DedBaseIntracom", 493, 17),
                                         Importe("DedCuotaIntracom", 510, 17),
                                         Constante("Ceros527", 527, std::string(85, '0')),
                                         Importe("TotalDeducible", 612, 17),
                                         Importe("Diferencia", 629, 17),
                                         Constante("TipoCero", 646, "00000"),
                                         Constante("Ceros651", 651, std::string(170, '0')),
                                         Constante("Cero821", 821, "0"),
                                         Importe("ADevolver", 822, 17),
                                         Texto("EntidadDevolucion", 839, 4),
                                         Texto("OficinaDevolucion", 843, 4),
                                         Texto("DcDevolucion", 847, 2),
                                         Texto("CuentaDevolucion", 849, 10),
                                         Constante("Tres859", 859, "3"),
                                         Importe("AIngresar", 860, 17),
                                         Texto("EntidadIngreso", 877, 4),
                                         Texto("OficinaIngreso", 881, 4),
                                         Texto("DcIngreso", 885, 2),
                                         Texto("CuentaIngreso", 887, 10),
                                         Constante("Cero897", 897, "0"),
                                         Blancos("Blancos898", 898, 445),
                                         Constante("EtiquetaCierre", 1343, "</T30301>"),
                                     });
    // The function-local static is built on the first call and shared afterwards, so the field
    // list is not rebuilt for each export.
    return diseno;
}

const FormatoFichero& Formato303() {
    // One-record format on lines: a single "declaracion" record that must appear once, its design
    // taken by address from Diseno303.
    static const FormatoFichero f{
        "modelo 303", Separacion::Lineas, {{"declaracion", {&Diseno303()}, Repeticion::Uno}}};
    return f;
}

}  // namespace modelos
