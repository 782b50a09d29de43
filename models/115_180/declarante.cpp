/*
 * Reads the declaring company's row from the Empresas table of the master database for models 115
 * and 180. It first checks that each of the thirteen columns it copies exists, so a damaged table
 * is reported by column name before any query runs. It then selects one row by code and year and
 * copies each of those columns by name into a Declarante.
 */
#include "models/115_180/declarante.h"

#include <array>

#include "support/error.h"

namespace modelos {

namespace {

constexpr std::array<const char*, 13> kColumnas = {
    "Cif",    "Nombre",   "Capla",     "Via",       "Numero",  "Escalera", "Piso",
    "Puerta", "Telefono", "Municipio", "Provincia", "CPostal", "Ejercicio"};

// A missing column is a damaged master database: say which one, before reading.
void CompruebaColumnas(db::Conexion& maestro) {
    // Stops at the first missing column in kColumnas order, and the error gives both that column
    // and the path of the database.
    for (const char* c : kColumnas)
        if (!maestro.TieneColumna("Empresas", c))
            throw Error("No se encuentra la columna " + std::string(c) +
                        " en la tabla Empresas de " + maestro.Ruta().string() + ".");
}

}  // namespace

Declarante LocalizaDeclarante(db::Conexion& maestro, int codigo, int ejercicio,
                              const std::string& codigoTexto, const std::string& ejercicioTexto) {
    CompruebaColumnas(maestro);
    const std::string tabla = maestro.TablaExistente("Empresas");
    // The first matching row in the table's own order, as a locate finds it.
    auto q = maestro.Selecciona(
        "SELECT * FROM \"" + tabla + "\" WHERE Codigo = ? AND Ejercicio = ? ORDER BY rowid LIMIT 1",
        {static_cast<long long>(codigo), static_cast<long long>(ejercicio)});
    // With no matching row, the message uses the code and year texts the caller passed, not the
    // numbers used in the query.
    if (!q.Siguiente())
        throw Error("No se encuentra la empresa :" + codigoTexto + "-" + ejercicioTexto +
                    " , traspaso cancelado");
    Declarante d;
    d.Cif = q.Texto("Cif");
    d.Nombre = q.Texto("Nombre");
    d.Capla = q.Texto("Capla");
    d.Via = q.Texto("Via");
    d.Numero = q.Texto("Numero");
    d.Escalera = q.Texto("Escalera");
    d.Piso = q.Texto("Piso");
    d.Puerta = q.Texto("Puerta");
    d.Telefono = q.Texto("Telefono");
    d.Municipio = q.Texto("Municipio");
    d.Provincia = q.Texto("Provincia");
    d.CPostal = q.Texto("CPostal");
    d.Ejercicio = q.Texto("Ejercicio");
    return d;
}

}  // namespace modelos
