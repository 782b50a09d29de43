#include "models/340/disenos340.h"

#include <vector>

namespace modelos {
namespace {

// Positions 1 to 235 of every detail record. Each signed amount is a sign
// position ("N" or blank) followed by its digits.
std::vector<Campo> ComunDetalle() {
    return {
        {"TIPO", 1, 1},
        {"MODELO", 2, 3},
        {"EJERCICIO", 5, 4},
        {"NIFDECLARANTE", 9, 9},
        {"NIFDECLARADO", 18, 9},
        {"NIFREPRESENTANTE", 27, 9},
        {"NOMBRE", 36, 40},
        {"CODIGOPAIS", 76, 2},
        {"CLAVEIDENTIFICACION", 78, 1},
        {"NIFPAISRESIDENCIA", 79, 20},
        {"CLAVELIBRO", 99, 1},
        {"CLAVEOPERACION", 100, 1},
        {"FECHAEXPEDICION", 101, 8},
        {"FECHAOPERACION", 109, 8},
        {"TIPOIMPOSITIVO", 117, 5},
        {"SIGNOBASE", 122, 1},
        {"BASEIMPONIBLE", 123, 13},
        {"SIGNOCUOTA", 136, 1},
        {"CUOTAIMPUESTO", 137, 13},
        {"SIGNOTOTAL", 150, 1},
        {"IMPORTETOTAL", 151, 13},
        {"BASECOSTE", 164, 14},
        {"IDFACTURA", 178, 40},
        {"NUMEROREGISTRO", 218, 18},
    };
}

std::vector<Campo> Con(std::vector<Campo> campos, std::initializer_list<Campo> cola) {
    campos.insert(campos.end(), cola);
    return campos;
}

}  // namespace

const Diseno& DisenoDeclarante340() {
    static const Diseno d(500, {
                                   {"TIPO", 1, 1},
                                   {"MODELO", 2, 3},
                                   {"EJERCICIO", 5, 4},
                                   {"NIFDECLARANTE", 9, 9},
                                   {"NOMBRE", 18, 40},
                                   {"SOPORTE", 58, 1},
                                   {"TELEFONO", 59, 9},
                                   {"PERSONACONTACTO", 68, 40},
                                   {"NUMERODECLARACION", 108, 13},
                                   {"TIPODECLARACION", 121, 2},
                                   {"NUMEROANTERIOR", 123, 13},
                                   {"PERIODO", 136, 2},
                                   {"NUMEROREGISTROS", 138, 9},
                                   {"SIGNOBASE", 147, 1},
                                   {"BASEIMPONIBLE", 148, 17},
                                   {"SIGNOCUOTA", 165, 1},
                                   {"CUOTAIMPUESTO", 166, 17},
                                   {"SIGNOTOTAL", 183, 1},
                                   {"IMPORTETOTAL", 184, 17},
                                   {"BLANCOS1", 201, 190},
                                   {"BLANCOS2", 391, 9},
                                   {"BLANCOS3", 400, 16},
                                   {"BLANCOS4", 416, 85},
                               });
    return d;
}

const Diseno& DisenoDetalleE340() {
    static const Diseno d(500, Con(ComunDetalle(), {
                                                       {"FACTURAS", 236, 8},
                                                       {"DESGLOSE", 244, 2},
                                                       {"TICKETINICIAL", 246, 40},
                                                       {"TICKETFINAL", 286, 40},
                                                       {"BLANCOS1", 326, 40},
                                                       {"RECARGO", 366, 5},
                                                       {"SIGNORECARGO", 371, 1},
                                                       {"CUOTARECARGO", 372, 13},
                                                       {"SITUACIONINMUEBLE", 385, 1},
                                                       {"BLANCOS2", 386, 25},
                                                       {"IMPORTEMETALICO", 411, 15},
                                                       {"EJERCICIOMETALICO", 426, 4},
                                                       {"IMPORTETRANSMISIONES", 430, 15},
                                                       {"CEROS", 445, 21},
                                                       {"BLANCOS3", 466, 35},
                                                   }));
    return d;
}

const Diseno& DisenoDetalleR340() {
    static const Diseno d(500, Con(ComunDetalle(), {
                                                       {"FACTURAS", 236, 18},
                                                       {"DESGLOSE", 254, 2},
                                                       {"TICKETINICIAL", 256, 40},
                                                       {"TICKETFINAL", 296, 40},
                                                       {"SIGNODEDUCIBLE", 336, 1},
                                                       {"CUOTADEDUCIBLE", 337, 13},
                                                       {"CEROS", 350, 21},
                                                       {"BLANCOS1", 371, 130},
                                                   }));
    return d;
}

const Diseno& DisenoDetalleI340() {
    static const Diseno d(500, Con(ComunDetalle(), {
                                                       {"PRORRATA", 236, 3},
                                                       {"REGULARIZACION", 239, 14},
                                                       {"IDENTIFICACIONENTREGA", 253, 40},
                                                       {"REGULARIZACIONDEDUCCION", 293, 14},
                                                       {"FECHAINICIO", 307, 8},
                                                       {"IDENTIFICACIONBIENES", 315, 17},
                                                       {"BLANCOS1", 332, 169},
                                                   }));
    return d;
}

const Diseno* DisenoDetalle340(std::string_view clave) {
    if (clave == "E") return &DisenoDetalleE340();
    if (clave == "R") return &DisenoDetalleR340();
    if (clave == "I") return &DisenoDetalleI340();
    return nullptr;
}

}  // namespace modelos
