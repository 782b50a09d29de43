/*
 * Builds each model 340 record layout once, as a function-local static on its first call, and
 * hands out references to it, so every caller shares the same `Diseno` objects. The three detail
 * layouts take positions 1 to 235 from `ComunDetalle` and append their own tail through `Con`.
 * `Formato340` puts the declarant layout and the three detail layouts into one file format,
 * together with the declarant fields computed from the detail records.
 */
#include "models/340/disenos340.h"

#include <vector>

namespace modelos {

using namespace campo;

namespace {

// A signed amount whose sign position is the field before it.
Campo ConSigno(const char* nombre, int posicion, int longitud, const char* signo) {
    // In every use the sign field sits one position before the amount it signs. For example,
    // SIGNOBASE is at 122 and BASEIMPONIBLE starts at 123.
    return Importe(nombre, posicion, longitud).ConSigno(signo);
}

// Positions 1 to 235 of every detail record; the book key is the layout's own.
std::vector<Campo> ComunDetalle(const char* libro) {
    // Each field starts where the one before it ends, ending at NUMEROREGISTRO 218 + 18 = 236.
    // Widening any field here therefore means shifting every later position, including the first
    // field of each book's tail. For example, NOMBRE covers 36 to 75, so CODIGOPAIS starts at 76.
    // The book key goes alone at 99, so callers pass one letter.
    return {
        Constante("TIPO", 1, "2"),
        Constante("MODELO", 2, "340"),
        Numero("EJERCICIO", 5, 4),
        Texto("NIFDECLARANTE", 9, 9),
        Texto("NIFDECLARADO", 18, 9),
        Texto("NIFREPRESENTANTE", 27, 9),
        Texto("NOMBRE", 36, 40),
        Literal("CODIGOPAIS", 76, 2),
        Literal("CLAVEIDENTIFICACION", 78, 1),
        Literal("NIFPAISRESIDENCIA", 79, 20),
        Constante("CLAVELIBRO", 99, libro),
        Literal("CLAVEOPERACION", 100, 1),
        campo::Fecha("FECHAEXPEDICION", 101),
        campo::Fecha("FECHAOPERACION", 109),
        Importe("TIPOIMPOSITIVO", 117, 5),
        Signo("SIGNOBASE", 122),
        ConSigno("BASEIMPONIBLE", 123, 13, "SIGNOBASE"),
        Signo("SIGNOCUOTA", 136),
        ConSigno("CUOTAIMPUESTO", 137, 13, "SIGNOCUOTA"),
        Signo("SIGNOTOTAL", 150),
        ConSigno("IMPORTETOTAL", 151, 13, "SIGNOTOTAL"),
        Constante("BASECOSTE", 164, " 0000000000000"),
        Texto("IDFACTURA", 178, 40),
        Literal("NUMEROREGISTRO", 218, 18),
    };
}

// `campos` is taken by value, so the vector from `ComunDetalle` is extended in place and returned.
// The tail must begin at 236 for the record to stay contiguous.
std::vector<Campo> Con(std::vector<Campo> campos, std::initializer_list<Campo> cola) {
    campos.insert(campos.end(), cola);
    return campos;
}

}  // namespace

const Diseno& DisenoDeclarante340() {
    // The declarant record uses 17-digit totals where the detail records use 13. The four blank
    // runs end exactly at 500: 201 + 190 = 391, 391 + 9 = 400, 400 + 16 = 416, and 416 + 85 = 501.
    static const Diseno d(500, {
                                   Constante("TIPO", 1, "1"),
                                   Constante("MODELO", 2, "340"),
                                   Numero("EJERCICIO", 5, 4),
                                   Texto("NIFDECLARANTE", 9, 9),
                                   Texto("NOMBRE", 18, 40),
                                   Constante("SOPORTE", 58, "T"),
                                   Texto("TELEFONO", 59, 9),
                                   Texto("PERSONACONTACTO", 68, 40),
                                   Texto("NUMERODECLARACION", 108, 13),
                                   Literal("TIPODECLARACION", 121, 2),
                                   Texto("NUMEROANTERIOR", 123, 13).Cero(),
                                   Literal("PERIODO", 136, 2),
                                   Numero("NUMEROREGISTROS", 138, 9),
                                   Signo("SIGNOBASE", 147),
                                   ConSigno("BASEIMPONIBLE", 148, 17, "SIGNOBASE"),
                                   Signo("SIGNOCUOTA", 165),
                                   ConSigno("CUOTAIMPUESTO", 166, 17, "SIGNOCUOTA"),
                                   Signo("SIGNOTOTAL", 183),
                                   ConSigno("IMPORTETOTAL", 184, 17, "SIGNOTOTAL"),
                                   Blancos("BLANCOS1", 201, 190),
                                   Blancos("BLANCOS2", 391, 9),
                                   Blancos("BLANCOS3", 400, 16),
                                   Blancos("BLANCOS4", 416, 85),
                               });
    return d;
}

const Diseno& DisenoDetalleE340() {
    // The book E tail runs contiguously from 236 to 500. For example, CUOTARECARGO covers 372 to
    // 384, and BLANCOS3 covers 466 + 35 − 1 = 500.
    static const Diseno d(
        500, Con(ComunDetalle("E"), {
                                        Constante("FACTURAS", 236, "00000001"),
                                        Constante("DESGLOSE", 244, "01"),
                                        Literal("TICKETINICIAL", 246, 40),
                                        Literal("TICKETFINAL", 286, 40),
                                        Blancos("BLANCOS1", 326, 40),
                                        Importe("RECARGO", 366, 5),
                                        Signo("SIGNORECARGO", 371),
                                        ConSigno("CUOTARECARGO", 372, 13, "SIGNORECARGO"),
                                        Constante("SITUACIONINMUEBLE", 385, "0"),
                                        Blancos("BLANCOS2", 386, 25),
                                        Importe("IMPORTEMETALICO", 411, 15).Cero(),
                                        Numero("EJERCICIOMETALICO", 426, 4).Cero(),
                                        Importe("IMPORTETRANSMISIONES", 430, 15).Cero(),
                                        Constante("CEROS", 445, std::string(21, '0')),
                                        Blancos("BLANCOS3", 466, 35),
                                    }));
    return d;
}

const Diseno& DisenoDetalleR340() {
    // In book R, FACTURAS is 18 wide against 8 in book E. As a result, DESGLOSE and both tickets
    // sit 10 positions later than in E.
    static const Diseno d(
        500, Con(ComunDetalle("R"), {
                                        Constante("FACTURAS", 236, "000000000000000001"),
                                        Constante("DESGLOSE", 254, "01"),
                                        Literal("TICKETINICIAL", 256, 40),
                                        Literal("TICKETFINAL", 296, 40),
                                        Signo("SIGNODEDUCIBLE", 336),
                                        ConSigno("CUOTADEDUCIBLE", 337, 13, "SIGNODEDUCIBLE"),
                                        Constante("CEROS", 350, std::string(21, '0')),
                                        Blancos("BLANCOS1", 371, 130),
                                    }));
    return d;
}

const Diseno& DisenoDetalleI340() {
    static const Diseno d(
        500, Con(ComunDetalle("I"), {
                                        Constante("PRORRATA", 236, "000"),
                                        Constante("REGULARIZACION", 239, " 0000000000000"),
                                        Texto("IDENTIFICACIONENTREGA", 253, 40),
                                        Constante("REGULARIZACIONDEDUCCION", 293, " 0000000000000"),
                                        campo::Fecha("FECHAINICIO", 307),
                                        Texto("IDENTIFICACIONBIENES", 315, 17),
                                        Blancos("BLANCOS1", 332, 169),
                                    }));
    return d;
}

// The comparison is exact and case-sensitive, so "e" or "" returns nullptr.
// `AvisosNif340::Declarado` dereferences the result without a check.
const Diseno* DisenoDetalle340(std::string_view clave) {
    if (clave == "E") return &DisenoDetalleE340();
    if (clave == "R") return &DisenoDetalleR340();
    if (clave == "I") return &DisenoDetalleI340();
    return nullptr;
}

// There is one declarant record and any number of detail records from the three books.
// NUMEROREGISTROS is counted over the "detalle" records.
const FormatoFichero& Formato340() {
    static const FormatoFichero f{
        "modelo 340",
        Separacion::Lineas,
        {{"declarante", {&DisenoDeclarante340()}, Repeticion::Uno},
         {"detalle",
          {&DisenoDetalleE340(), &DisenoDetalleR340(), &DisenoDetalleI340()},
          Repeticion::Varios}},
        // The declarant sums up the bases and quotas of its detail records; its
        // total is base plus quota, not the sum of the records' own totals.
        {{"BASEIMPONIBLE", {{"BASEIMPONIBLE", 1}}, "detalle"},
         {"CUOTAIMPUESTO", {{"CUOTAIMPUESTO", 1}}, "detalle"},
         {"IMPORTETOTAL", {{"BASEIMPONIBLE", 1}, {"CUOTAIMPUESTO", 1}}}},
        {{"NUMEROREGISTROS", "detalle"}}};
    return f;
}

}  // namespace modelos
