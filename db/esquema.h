#pragma once
#include <string>
#include <vector>

#include "db/conexion.h"

namespace modelos {

class Informe;

// Scratch tables of the exports, from parallel lists of column names, SQL type
// words and sizes (0: the type alone). The statements are those of the Jet
// dialect; the database layer carries them out on its store.
std::string SentenciaCreaTabla(const std::string& tabla, const std::vector<std::string>& nombres,
                               const std::vector<std::string>& tipos,
                               const std::vector<int>& tamanos);
std::string SentenciaCreaIndice(const std::string& tabla, const std::string& indice,
                                const std::string& columnas, bool unico, bool primario);

// When the lists differ in length, shows "la longitud de los parámetros de los
// campos es diferente" through `informe` and does nothing else. An existing
// table (name compared in upper case) is dropped first when `borrar`, and left
// untouched otherwise.
void CreaTabla(db::Conexion& con, const std::string& tabla, const std::vector<std::string>& nombres,
               const std::vector<std::string>& tipos, const std::vector<int>& tamanos, bool borrar,
               Informe& informe);
void CreaIndice(db::Conexion& con, const std::string& tabla, const std::string& indice,
                const std::string& columnas, bool unico, bool primario);

}  // namespace modelos
