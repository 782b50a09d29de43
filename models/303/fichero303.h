#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "db/conexion.h"
#include "empresa/empresa.h"
#include "models/303/exporta303.h"
#include "support/formato_fichero.h"
#include "support/registro.h"

namespace modelos {

// The one record of the 303 file, 1,351 characters between "<T30301>" and
// "</T30301>".
const Diseno& Diseno303();
const FormatoFichero& Formato303();

// The period code, when the 303 can be presented for it (1-4 quarters, 11-22
// months); "No se ha seleccionado ningún periodo" for 0, another message for
// any other code.
int CompruebaPeriodo303(int codigo);
// The year text as a number of at most four digits, or a message.
int EjercicioDe303(const Parametros303& p);

// Period name + "_" + year text + ".303" in the export directory.
std::filesystem::path NombreFichero303(const Parametros303& p);

// The two rows of the scratch table ("E", "R"), every column by its upper-case
// name, null as 0.
std::pair<std::map<std::string, double>, std::map<std::string, double>> LeeFilas303(
    db::Conexion& empresa);

// The record from the two rows of the scratch table ("E" then "R").
std::string Registro303(db::Conexion& empresa, const EmpresaActiva& activa, const Parametros303& p);

// Writes the 303 file from the scratch table: safely, the previous file of the
// period stays as it was when anything fails. Returns the path written.
std::filesystem::path EscribeFichero303(db::Conexion& empresa, const EmpresaActiva& activa,
                                        const Parametros303& p);

}  // namespace modelos
