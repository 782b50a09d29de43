#pragma once
#include <string>

#include "db/conexion.h"

namespace modelos {

// The company row of `Empresas` that models 115 and 180 declare for: every
// company field of both files comes from it. Texts in UTF-8 as stored.
struct Declarante {
    std::string Cif, Nombre;
    std::string Capla, Via, Numero, Escalera, Piso, Puerta, Telefono;
    std::string Municipio, Provincia, CPostal;
    std::string Ejercicio;
};

// Locates the company by its code and year (exact match on both numbers).
// When there is none: "No se encuentra la empresa :" + code text + "-" + year
// text + " , traspaso cancelado", the texts as the user typed them.
Declarante LocalizaDeclarante(db::Conexion& maestro, int codigo, int ejercicio,
                              const std::string& codigoTexto, const std::string& ejercicioTexto);

}  // namespace modelos
