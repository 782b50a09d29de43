#include "models/347/disenos347.h"

namespace modelos {

const Diseno& DisenoDeclarante347() {
    static const Diseno d(500, {
                                   {"TIPO_REGISTRO", 1, 1},
                                   {"MODELO", 2, 3},
                                   {"EJERCICIO", 5, 4},
                                   {"NIF_DECLARANTE", 9, 9},
                                   {"NOMBRE_DECLARANTE", 18, 40},
                                   {"TIPO_SOPORTE", 58, 1},
                                   {"TELEFONO", 59, 9},
                                   {"PERSONA_CONTACTO", 68, 40},
                                   {"NUMERO_DECLARACION", 108, 13},
                                   {"COMPLEMENTARIA_SUSTITUTIVA", 121, 2},
                                   {"NUMERO_ANTERIOR", 123, 13},
                                   {"NUMERO_DECLARADOS", 136, 9},
                                   {"SIGNO_TOTAL", 145, 1},
                                   {"IMPORTE_TOTAL", 146, 15},
                                   {"NUMERO_INMUEBLES", 161, 9},
                                   {"SIGNO_ARRENDAMIENTOS", 170, 1},
                                   {"IMPORTE_ARRENDAMIENTOS", 171, 15},
                                   {"BLANCOS", 186, 315},
                               });
    return d;
}

const Diseno& DisenoDeclarado347() {
    static const Diseno d(500, {
                                   {"TIPO_REGISTRO", 1, 1},
                                   {"MODELO", 2, 3},
                                   {"EJERCICIO", 5, 4},
                                   {"NIF_DECLARANTE", 9, 9},
                                   {"NIF_DECLARADO", 18, 9},
                                   {"NIF_REPRESENTANTE", 27, 9},
                                   {"NOMBRE", 36, 40},
                                   {"TIPO_HOJA", 76, 1},
                                   {"CODIGO_PROVINCIA", 77, 2},
                                   {"CODIGO_PAIS", 79, 3},
                                   {"CLAVE_OPERACION", 82, 1},
                                   {"SIGNO_IMPORTE", 83, 1},
                                   {"IMPORTE", 84, 15},
                                   {"SEGURO", 99, 1},
                                   {"ARRENDAMIENTO", 100, 1},
                                   {"IMPORTE_METALICO", 101, 15},
                                   {"SIGNO_TRANSMISIONES", 116, 1},
                                   {"IMPORTE_TRANSMISIONES", 117, 15},
                                   {"EJERCICIO_METALICO", 132, 4},
                                   {"SIGNO_1T", 136, 1},
                                   {"IMPORTE_1T", 137, 15},
                                   {"SIGNO_TRANSMISIONES_1T", 152, 1},
                                   {"IMPORTE_TRANSMISIONES_1T", 153, 15},
                                   {"SIGNO_2T", 168, 1},
                                   {"IMPORTE_2T", 169, 15},
                                   {"SIGNO_TRANSMISIONES_2T", 184, 1},
                                   {"IMPORTE_TRANSMISIONES_2T", 185, 15},
                                   {"SIGNO_3T", 200, 1},
                                   {"IMPORTE_3T", 201, 15},
                                   {"SIGNO_TRANSMISIONES_3T", 216, 1},
                                   {"IMPORTE_TRANSMISIONES_3T", 217, 15},
                                   {"SIGNO_4T", 232, 1},
                                   {"IMPORTE_4T", 233, 15},
                                   {"SIGNO_TRANSMISIONES_4T", 248, 1},
                                   {"IMPORTE_TRANSMISIONES_4T", 249, 15},
                                   {"NIF_COMUNITARIO", 264, 17},
                                   {"CRITERIO_CAJA", 281, 1},
                                   {"SUJETO_PASIVO", 282, 1},
                                   {"DEPOSITO_ADUANERO", 283, 1},
                                   {"SIGNO_CRITERIO_CAJA", 284, 1},
                                   {"IMPORTE_CRITERIO_CAJA", 285, 15},
                                   {"BLANCOS", 300, 201},
                               });
    return d;
}

namespace {
constexpr std::string_view kCeros9 = "000000000";
constexpr std::string_view kCeros13 = "0000000000000";
constexpr std::string_view kCeros15 = "000000000000000";
}  // namespace

const Constantes& ConstantesDeclarante347() {
    // No property records are written: their count and total stay zero.
    static const Constantes c = {
        {"TIPO_REGISTRO", "1"},
        {"MODELO", "347"},
        {"TIPO_SOPORTE", "T"},
        {"TELEFONO", kCeros9},
        {"NUMERO_DECLARACION", kCeros13},
        {"NUMERO_ANTERIOR", kCeros13},
        {"NUMERO_INMUEBLES", kCeros9},
        {"IMPORTE_ARRENDAMIENTOS", kCeros15},
    };
    return c;
}

const Constantes& ConstantesDeclarado347() {
    static const Constantes c = {
        {"TIPO_REGISTRO", "2"},
        {"MODELO", "347"},
        {"TIPO_HOJA", "D"},
        {"IMPORTE_METALICO", kCeros15},
        {"IMPORTE_TRANSMISIONES", kCeros15},
        {"EJERCICIO_METALICO", "0000"},
        {"IMPORTE_TRANSMISIONES_1T", kCeros15},
        {"IMPORTE_TRANSMISIONES_2T", kCeros15},
        {"IMPORTE_TRANSMISIONES_3T", kCeros15},
        {"IMPORTE_TRANSMISIONES_4T", kCeros15},
    };
    return c;
}

void PonConstantes(Registro& r, const Constantes& constantes) {
    for (const auto& [campo, valor] : constantes) r.Bytes(campo, valor);
}

}  // namespace modelos
