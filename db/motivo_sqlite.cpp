/*
 * Turns SQLite result codes into Spanish reasons for the user. An extended code is reduced to its
 * primary one with & 0xff, and the full code is kept only to tell unique and primary-key
 * violations apart. Plain SQLITE_ERROR is split further by its English text. Codes for a damaged
 * or non-database file also call AnotaDano.
 */
#include "db/motivo_sqlite.h"

#include <sqlite3.h>

#include "db/revision.h"

namespace modelos::db {

namespace {

// Texts of SQLITE_ERROR that a damaged source or store can produce.
std::string MotivoDeError(const std::string& texto) {
    const auto empieza = [&](const char* inicio) { return texto.rfind(inicio, 0) == 0; };
    if (empieza("duplicate column name")) return "nombre de columna repetido";
    if (empieza("no such column")) return "no existe la columna";
    if (empieza("no such table")) return "no existe la tabla";
    // "already exists" may stand anywhere in the text, unlike the prefixes above.
    if (texto.find("already exists") != std::string::npos) return "nombre repetido";
    return "error de la base de datos";
}

std::string MotivoDeCodigo(int codigo, const std::string& texto) {
    if (codigo < 0) return "error de la base de datos";
    // SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19 (SQLITE_CONSTRAINT). A bare 19 gets
    // the general constraint reason.
    switch (codigo & 0xff) {
        case SQLITE_ERROR:
            return MotivoDeError(texto);
        case SQLITE_CONSTRAINT:
            return codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY
                       ? "valor repetido donde debe ser único"
                       : "un valor no cumple las condiciones de su columna";
        case SQLITE_FULL:
            return "no queda espacio en el disco";
        case SQLITE_CANTOPEN:
            return "no se puede abrir ni crear el fichero";
        case SQLITE_CORRUPT:
            AnotaDano();  // no working store is then noted as sound (revision.h)
            return "el fichero está dañado";
        case SQLITE_NOTADB:
            AnotaDano();
            return "el fichero no es una base de datos";
        case SQLITE_READONLY:
            return "no se puede escribir en el fichero: es de solo lectura o no hay permiso, y el "
                   "programa crea en él sus tablas de trabajo";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "no hay permiso";
        case SQLITE_IOERR:
            return "error de lectura o escritura en el disco";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "otro proceso está usando el fichero";
        case SQLITE_NOMEM:
            return "no hay memoria suficiente";
        case SQLITE_TOOBIG:
            return "un valor es demasiado grande";
        default:
            return "error de la base de datos " + std::to_string(codigo);
    }
}

}  // namespace

// SQLite's own English text is added only where the Spanish reason is the
// general one and the text is all there is to tell what happened.
std::string MotivoSqlite(int codigo, const std::string& texto) {
    const std::string motivo = MotivoDeCodigo(codigo, texto);
    // SQLite's text is appended only to reasons starting with the general text: unmatched
    // SQLITE_ERROR texts, negative codes and the default. A full disk gets the Spanish reason
    // alone.
    if (motivo.rfind("error de la base de datos", 0) != 0 || texto.empty()) return motivo;
    return motivo + " (" + texto + ")";
}

std::string MotivoSqlite(const SQLite::Exception& e) {
    // The extended code is preferred whenever the exception has one.
    const int codigo = e.getExtendedErrorCode() != -1 ? e.getExtendedErrorCode() : e.getErrorCode();
    return MotivoSqlite(codigo, e.what());
}

bool EsDanoSqlite(const SQLite::Exception& e) {
    // Tests only the primary code and, unlike MotivoSqlite, does not call AnotaDano.
    const int primario = e.getErrorCode() & 0xff;
    return primario == SQLITE_CORRUPT || primario == SQLITE_NOTADB;
}

}  // namespace modelos::db
