#include "models/115_180/disenos115_180.h"

namespace modelos {

const Diseno& Diseno115() {
    static const Diseno diseno(751, {
                                        {"MODELO", 1, 3},
                                        {"PAGINA", 4, 2},
                                        {"BLANCO_6", 6, 1},
                                        {"TIPO_DECLARACION", 7, 1},
                                        {"ADMINISTRACION", 8, 5},
                                        {"NIF", 13, 9},
                                        {"LETRAS_ETIQUETA", 22, 4},
                                        {"NOMBRE", 26, 30},
                                        {"BLANCO_56", 56, 15},
                                        {"SIGLAS_VIA", 71, 2},
                                        {"VIA", 73, 17},
                                        {"NUMERO", 90, 4},
                                        {"ESCALERA", 94, 2},
                                        {"PISO", 96, 2},
                                        {"PUERTA", 98, 2},
                                        {"TELEFONO", 100, 9},
                                        {"MUNICIPIO", 109, 20},
                                        {"PROVINCIA", 129, 15},
                                        {"CODIGO_POSTAL", 144, 5},
                                        {"EJERCICIO", 149, 4},
                                        {"PERIODO", 153, 2},
                                        {"PERCEPTORES", 155, 6},
                                        {"BASE_RETENCIONES", 161, 13},
                                        {"RETENCIONES", 174, 13},
                                        {"A_DEDUCIR", 187, 13},
                                        {"RESULTADO", 200, 13},
                                        {"BLANCO_213", 213, 16},
                                        {"BLANCO_229", 229, 13},
                                        {"PERSONA_CONTACTO", 242, 100},
                                        {"TELEFONO_CONTACTO", 342, 9},
                                        {"BLANCO_351", 351, 350},
                                        {"PAGO_EFECTIVO", 701, 1},
                                        {"PAGO_CUENTA", 702, 1},
                                        {"IMPORTE_INGRESO", 703, 13},
                                        {"ENTIDAD", 716, 4},
                                        {"OFICINA", 720, 4},
                                        {"DIGITOS_CONTROL", 724, 2},
                                        {"NUMERO_CUENTA", 726, 10},
                                        {"DIA", 736, 2},
                                        {"MES", 738, 10},
                                        {"ANIO", 748, 4},
                                    });
    return diseno;
}

const Diseno& Diseno180Declarante() {
    static const Diseno diseno(250, {
                                        {"TIPO_REGISTRO", 1, 1},
                                        {"MODELO", 2, 3},
                                        {"EJERCICIO", 5, 4},
                                        {"NIF_DECLARANTE", 9, 9},
                                        {"NOMBRE_DECLARANTE", 18, 40},
                                        {"SOPORTE", 58, 1},
                                        {"TELEFONO_CONTACTO", 59, 9},
                                        {"PERSONA_CONTACTO", 68, 40},
                                        {"JUSTIFICANTE", 108, 13},
                                        {"TIPO_DECLARACION", 121, 2},
                                        {"JUSTIFICANTE_ANTERIOR", 123, 13},
                                        {"PERCEPTORES", 136, 9},
                                        {"SIGNO_BASE", 145, 1},
                                        {"BASE_RETENCIONES", 146, 15},
                                        {"RETENCIONES", 161, 15},
                                        {"BLANCOS", 176, 75},
                                    });
    return diseno;
}

const Diseno& Diseno180Perceptor() {
    static const Diseno diseno(250, {
                                        {"TIPO_REGISTRO", 1, 1},
                                        {"MODELO", 2, 3},
                                        {"EJERCICIO", 5, 4},
                                        {"NIF_DECLARANTE", 9, 9},
                                        {"NIF_PERCEPTOR", 18, 9},
                                        {"NIF_REPRESENTANTE", 27, 9},
                                        {"NOMBRE_PERCEPTOR", 36, 40},
                                        {"PROVINCIA", 76, 2},
                                        {"MODALIDAD", 78, 1},
                                        {"SIGNO_BASE", 79, 1},
                                        {"BASE_RETENCIONES", 80, 13},
                                        {"PORCENTAJE", 93, 4},
                                        {"RETENCIONES", 97, 13},
                                        {"EJERCICIO_DEVENGO", 110, 4},
                                        {"BLANCOS", 114, 137},
                                    });
    return diseno;
}

}  // namespace modelos
