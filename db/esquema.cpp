/*
 * Builds Jet-dialect CREATE TABLE and CREATE INDEX text and runs it through the connection.
 * CreaTabla first checks that the three lists are parallel, then looks for an existing table
 * without regard to case. It either drops that table or returns before creating anything.
 */
#include "db/esquema.h"

#include "support/informe.h"
#include "support/texto.h"

namespace modelos {

std::string SentenciaCreaTabla(const std::string& tabla, const std::vector<std::string>& nombres,
                               const std::vector<std::string>& tipos,
                               const std::vector<int>& tamanos) {
    // For nombres {Id, Nombre}, tipos {Long, Text} and tamanos {0, 40}, the result is "Create
    // Table T(\r\nId Long,\r\nNombre Text(40))".
    std::string sql = "Create Table " + tabla + "(";
    for (size_t i = 0; i < nombres.size(); ++i) {
        sql += "\r\n" + nombres[i] + " " + tipos[i];
        if (tamanos[i] != 0) sql += "(" + std::to_string(tamanos[i]) + ")";
        sql += i + 1 < nombres.size() ? "," : ")";
    }
    return sql;
}

std::string SentenciaCreaIndice(const std::string& tabla, const std::string& indice,
                                const std::string& columnas, bool unico, bool primario) {
    // With both flags false this gives "Create  Index [i] on [t] (c) ".
    return std::string("Create ") + (unico ? "Unique" : "") + " Index [" + indice + "] on [" +
           tabla + "] (" + columnas + ") " + (primario ? "With Primary" : "");
}

void CreaTabla(db::Conexion& con, const std::string& tabla, const std::vector<std::string>& nombres,
               const std::vector<std::string>& tipos, const std::vector<int>& tamanos, bool borrar,
               Informe& informe) {
    if (nombres.size() != tipos.size() || nombres.size() != tamanos.size()) {
        informe.Aviso("la longitud de los parámetros de los campos es diferente");
        return;
    }
    std::string buscada = Mayusculas(tabla);
    for (const auto& existente : con.Tablas()) {
        if (Mayusculas(existente) != buscada) continue;
        if (!borrar) return;
        // The drop uses the name as passed, not the stored spelling. The loop stops at the first
        // match.
        con.Ejecuta("Drop Table " + tabla);
        break;
    }
    con.Ejecuta(SentenciaCreaTabla(tabla, nombres, tipos, tamanos));
}

void CreaIndice(db::Conexion& con, const std::string& tabla, const std::string& indice,
                const std::string& columnas, bool unico, bool primario) {
    con.Ejecuta(SentenciaCreaIndice(tabla, indice, columnas, unico, primario));
}

}  // namespace modelos
