#pragma once
#include <filesystem>
#include <string>

#include "db/conexion.h"
#include "empresa/empresa.h"
#include "models/303/exporta303.h"

// The 303 file in a design in force (DR303e24, DR303e26): header with <AUX>,
// page 01, page 03, the bank page when the result is debited or refunded, and
// the closing tag, all on one line.
namespace modelos {

// Period name + "_" + year text + ".vigente.303" in the export directory:
// never the classic file's name.
std::filesystem::path NombreFichero303Vigente(const Parametros303& p);

// The file's bytes, up to the closing tag that ends it, from the scratch table's rows.
std::string Contenido303Vigente(db::Conexion& empresa, const EmpresaActiva& activa,
                                const Parametros303& p, const std::string& diseno);

// Writes the file safely; the previous one stays as it was when anything fails.
std::filesystem::path EscribeFichero303Vigente(db::Conexion& empresa, const EmpresaActiva& activa,
                                               const Parametros303& p, const std::string& diseno);

}  // namespace modelos
