/*
 * Defines the fixed-width record layouts of models 115 and 180 and the file formats that hold
 * them. Each design is built once, on its first call, as a function-local static and returned by
 * reference, so every caller shares one instance. Fields are placed by 1-based start position and
 * width: the 115 record spans 751 positions, and each 180 record spans 250. Formato115 holds a
 * single 115 record, while Formato180 holds one declarant record followed by recipient records,
 * with the declarant's totals tied to the recipients' fields.
 */
#include "models/115_180/disenos115_180.h"

namespace modelos {

using namespace campo;

const Diseno& Diseno115() {
    // Fields sit back to back, each starting at the previous start plus its width: NOMBRE at 26
    // with 30 positions ends at 55, and BLANCO_56 fills 56 to 70 before SIGLAS_VIA at 71. The bank
    // fields 716/4, 720/4, 724/2 and 726/10 match the slices that Registro115 cuts from the bank
    // code.
    static const Diseno diseno(751, {
                                        Constante("MODELO", 1, "115"),
                                        Constante("PAGINA", 4, "01"),
                                        Blancos("BLANCO_6", 6, 1),
                                        Literal("TIPO_DECLARACION", 7, 1),
                                        Texto("ADMINISTRACION", 8, 5),
                                        Texto("NIF", 13, 9),
                                        Texto("LETRAS_ETIQUETA", 22, 4),
                                        Texto("NOMBRE", 26, 30),
                                        Blancos("BLANCO_56", 56, 15),
                                        Texto("SIGLAS_VIA", 71, 2),
                                        Texto("VIA", 73, 17),
                                        Texto("NUMERO", 90, 4),
                                        Texto("ESCALERA", 94, 2),
                                        Texto("PISO", 96, 2),
                                        Texto("PUERTA", 98, 2),
                                        Texto("TELEFONO", 100, 9),
                                        Texto("MUNICIPIO", 109, 20),
                                        Texto("PROVINCIA", 129, 15),
                                        Texto("CODIGO_POSTAL", 144, 5),
                                        Texto("EJERCICIO", 149, 4),
                                        Literal("PERIODO", 153, 2),
                                        Numero("PERCEPTORES", 155, 6),
                                        Importe("BASE_RETENCIONES", 161, 13),
                                        Importe("RETENCIONES", 174, 13),
                                        Importe("A_DEDUCIR", 187, 13).Cero(),
                                        Importe("RESULTADO", 200, 13),
                                        Blancos("BLANCO_213", 213, 16),
                                        Blancos("BLANCO_229", 229, 13),
                                        Texto("PERSONA_CONTACTO", 242, 100),
                                        Texto("TELEFONO_CONTACTO", 342, 9),
                                        Blancos("BLANCO_351", 351, 350),
                                        Marca("PAGO_EFECTIVO", 701),
                                        Marca("PAGO_CUENTA", 702),
                                        Importe("IMPORTE_INGRESO", 703, 13),
                                        Texto("ENTIDAD", 716, 4),
                                        Texto("OFICINA", 720, 4),
                                        Texto("DIGITOS_CONTROL", 724, 2),
                                        Texto("NUMERO_CUENTA", 726, 10),
                                        Numero("DIA", 736, 2),
                                        Texto("MES", 738, 10),
                                        Numero("ANIO", 748, 4),
                                    });
    // The reference stays valid for the life of the program, which is why Formato115 can keep its
    // address.
    return diseno;
}

const Diseno& Diseno180Declarante() {
    // The declarant record starts with type "1" and model "180", with the year at 5 and the NIF at
    // 9. SIGNO_BASE takes the one position at 145, and ConSigno ties BASE_RETENCIONES (146 to 160)
    // to that field by name. RETENCIONES has no sign field.
    static const Diseno diseno(250, {
                                        Constante("TIPO_REGISTRO", 1, "1"),
                                        Constante("MODELO", 2, "180"),
                                        Texto("EJERCICIO", 5, 4),
                                        Texto("NIF_DECLARANTE", 9, 9),
                                        Texto("NOMBRE_DECLARANTE", 18, 40),
                                        Constante("SOPORTE", 58, "T"),
                                        Texto("TELEFONO_CONTACTO", 59, 9),
                                        Texto("PERSONA_CONTACTO", 68, 40),
                                        Texto("JUSTIFICANTE", 108, 13).Cero(),
                                        Texto("TIPO_DECLARACION", 121, 2),
                                        Texto("JUSTIFICANTE_ANTERIOR", 123, 13).Cero(),
                                        Numero("PERCEPTORES", 136, 9),
                                        Signo("SIGNO_BASE", 145),
                                        Importe("BASE_RETENCIONES", 146, 15).ConSigno("SIGNO_BASE"),
                                        Importe("RETENCIONES", 161, 15),
                                        Blancos("BLANCOS", 176, 75),
                                    });
    return diseno;
}

const Diseno& Diseno180Perceptor() {
    // Positions 1 to 17 repeat the declarant record's layout with type "2" instead of "1".
    // PROVINCIA at 76 is two digits, and exporta180 fills it from the chart of accounts.
    static const Diseno diseno(250, {
                                        Constante("TIPO_REGISTRO", 1, "2"),
                                        Constante("MODELO", 2, "180"),
                                        Texto("EJERCICIO", 5, 4),
                                        Texto("NIF_DECLARANTE", 9, 9),
                                        Texto("NIF_PERCEPTOR", 18, 9),
                                        Texto("NIF_REPRESENTANTE", 27, 9),
                                        Texto("NOMBRE_PERCEPTOR", 36, 40),
                                        Numero("PROVINCIA", 76, 2),
                                        Constante("MODALIDAD", 78, "1"),
                                        Signo("SIGNO_BASE", 79),
                                        Importe("BASE_RETENCIONES", 80, 13).ConSigno("SIGNO_BASE"),
                                        // Percent with two decimals, no leading 0: 19 is "1900".
                                        Importe("PORCENTAJE", 93, 4).AnchoCompleto().Cero(),
                                        Importe("RETENCIONES", 97, 13).Cero(),
                                        Numero("EJERCICIO_DEVENGO", 110, 4).Cero(),
                                        Blancos("BLANCOS", 114, 137),
                                    });
    // Formato180 keeps the address of this design, like the other two.
    return diseno;
}

const FormatoFichero& Formato115() {
    // The file must hold exactly one declaration record (Repeticion::Uno), and Separacion::Lineas
    // gives each record its own line.
    static const FormatoFichero f{
        "modelo 115", Separacion::Lineas, {{"declaracion", {&Diseno115()}, Repeticion::Uno}}};
    return f;
}

const FormatoFichero& Formato180() {
    // The declarant record comes first and only once, followed by any number of "perceptor"
    // records. The totals rule ties the declarant's BASE_RETENCIONES and RETENCIONES to the fields
    // of the same name in those records. PERCEPTORES gets no such rule.
    static const FormatoFichero f{"modelo 180",
                                  Separacion::Lineas,
                                  {{"declarante", {&Diseno180Declarante()}, Repeticion::Uno},
                                   {"perceptor", {&Diseno180Perceptor()}, Repeticion::Varios}},
                                  // The declarant sums up its recipients' records
                                  // (a landlord may have several: no count).
                                  {{"BASE_RETENCIONES", {{"BASE_RETENCIONES", 1}}, "perceptor"},
                                   {"RETENCIONES", {{"RETENCIONES", 1}}, "perceptor"}}};
    return f;
}

}  // namespace modelos
