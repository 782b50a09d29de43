/*
 * Declares, as statics built on first call, the field layouts of the classic file's two
 * 500-position records and the format that joins them. Positions are counted from 1, and each
 * field starts where the previous one ends. Formato347 holds the designs by address, and
 * function-local statics keep them alive for as long as the format.
 */
#include "models/347/disenos347.h"

namespace modelos {

using namespace campo;

const Diseno& DisenoDeclarante347() {
    // Example of the packing: TELEFONO starts at 59 with 9 positions and ends at 67, so
    // PERSONA_CONTACTO starts at 68. BLANCOS takes 315 positions from 186, which fills the record
    // to 500.
    static const Diseno d(
        500, {
                 Constante("TIPO_REGISTRO", 1, "1"),
                 Constante("MODELO", 2, "347"),
                 Numero("EJERCICIO", 5, 4),
                 Texto("NIF_DECLARANTE", 9, 9),
                 Texto("NOMBRE_DECLARANTE", 18, 40),
                 Constante("TIPO_SOPORTE", 58, "T"),
                 Numero("TELEFONO", 59, 9).Cero(),
                 Texto("PERSONA_CONTACTO", 68, 40),
                 Numero("NUMERO_DECLARACION", 108, 13).Cero(),
                 Texto("COMPLEMENTARIA_SUSTITUTIVA", 121, 2),
                 Numero("NUMERO_ANTERIOR", 123, 13).Cero(),
                 Numero("NUMERO_DECLARADOS", 136, 9),
                 Signo("SIGNO_TOTAL", 145),
                 Importe("IMPORTE_TOTAL", 146, 15).ConSigno("SIGNO_TOTAL"),
                 Numero("NUMERO_INMUEBLES", 161, 9).Cero(),
                 Signo("SIGNO_ARRENDAMIENTOS", 170),
                 Importe("IMPORTE_ARRENDAMIENTOS", 171, 15).ConSigno("SIGNO_ARRENDAMIENTOS").Cero(),
                 Blancos("BLANCOS", 186, 315),
             });
    return d;
}

// CODIGO_PAIS takes three positions here (79-81). Each quarter takes 32 positions: a sign, an
// amount of 15, then a sign and an amount of 15 for transmissions. IMPORTE_1T's block starts at
// 136, and the 4T block ends at 263, just before NIF_COMUNITARIO. BLANCOS takes 201 positions from
// 300, ending at 500.
const Diseno& DisenoDeclarado347() {
    // Amounts with a sign of their own; the property transfers are not
    // gathered and stay zeros.
    static const Diseno d(
        500,
        {
            Constante("TIPO_REGISTRO", 1, "2"),
            Constante("MODELO", 2, "347"),
            Numero("EJERCICIO", 5, 4),
            Texto("NIF_DECLARANTE", 9, 9),
            Texto("NIF_DECLARADO", 18, 9),
            Texto("NIF_REPRESENTANTE", 27, 9),
            Texto("NOMBRE", 36, 40),
            Constante("TIPO_HOJA", 76, "D"),
            Texto("CODIGO_PROVINCIA", 77, 2),
            Texto("CODIGO_PAIS", 79, 3),
            Texto("CLAVE_OPERACION", 82, 1),
            Signo("SIGNO_IMPORTE", 83),
            Importe("IMPORTE", 84, 15).ConSigno("SIGNO_IMPORTE"),
            Marca("SEGURO", 99),
            Marca("ARRENDAMIENTO", 100),
            Importe("IMPORTE_METALICO", 101, 15).Cero(),
            Signo("SIGNO_TRANSMISIONES", 116),
            Importe("IMPORTE_TRANSMISIONES", 117, 15).ConSigno("SIGNO_TRANSMISIONES").Cero(),
            Numero("EJERCICIO_METALICO", 132, 4).Cero(),
            Signo("SIGNO_1T", 136),
            Importe("IMPORTE_1T", 137, 15).ConSigno("SIGNO_1T"),
            Signo("SIGNO_TRANSMISIONES_1T", 152),
            Importe("IMPORTE_TRANSMISIONES_1T", 153, 15).ConSigno("SIGNO_TRANSMISIONES_1T").Cero(),
            Signo("SIGNO_2T", 168),
            Importe("IMPORTE_2T", 169, 15).ConSigno("SIGNO_2T"),
            Signo("SIGNO_TRANSMISIONES_2T", 184),
            Importe("IMPORTE_TRANSMISIONES_2T", 185, 15).ConSigno("SIGNO_TRANSMISIONES_2T").Cero(),
            Signo("SIGNO_3T", 200),
            Importe("IMPORTE_3T", 201, 15).ConSigno("SIGNO_3T"),
            Signo("SIGNO_TRANSMISIONES_3T", 216),
            Importe("IMPORTE_TRANSMISIONES_3T", 217, 15).ConSigno("SIGNO_TRANSMISIONES_3T").Cero(),
            Signo("SIGNO_4T", 232),
            Importe("IMPORTE_4T", 233, 15).ConSigno("SIGNO_4T"),
            Signo("SIGNO_TRANSMISIONES_4T", 248),
            Importe("IMPORTE_TRANSMISIONES_4T", 249, 15).ConSigno("SIGNO_TRANSMISIONES_4T").Cero(),
            Texto("NIF_COMUNITARIO", 264, 17),
            Marca("CRITERIO_CAJA", 281),
            Marca("SUJETO_PASIVO", 282),
            Marca("DEPOSITO_ADUANERO", 283),
            Signo("SIGNO_CRITERIO_CAJA", 284),
            Importe("IMPORTE_CRITERIO_CAJA", 285, 15).ConSigno("SIGNO_CRITERIO_CAJA"),
            Blancos("BLANCOS", 300, 201),
        });
    return d;
}

// Section names tie the totals and count rules to the records they cover. The "declarante" section
// appears once and "declarado" repeats. IMPORTE_TOTAL is derived from the IMPORTE fields of
// "declarado" records, and NUMERO_DECLARADOS counts those records.
const FormatoFichero& Formato347() {
    static const FormatoFichero f{"modelo 347",
                                  Separacion::Lineas,
                                  {{"declarante", {&DisenoDeclarante347()}, Repeticion::Uno},
                                   {"declarado", {&DisenoDeclarado347()}, Repeticion::Varios}},
                                  // The declarant sums up its declared records.
                                  {{"IMPORTE_TOTAL", {{"IMPORTE", 1}}, "declarado"}},
                                  {{"NUMERO_DECLARADOS", "declarado"}}};
    return f;
}

}  // namespace modelos
