#include "db/datos_propios.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "db/motivo_sqlite.h"
#include "support/error.h"

namespace modelos::db {
namespace {

namespace fs = std::filesystem;

// Each step takes the schema from version i to i + 1. A step is never changed
// once released: a new table or column is a new step at the end.
const std::vector<const char*>& Migraciones() {
    static const std::vector<const char*> pasos = {
        // 0 -> 1: where the file belongs, and the register of leased properties.
        "CREATE TABLE propios (clave TEXT PRIMARY KEY, valor TEXT NOT NULL);"
        "CREATE TABLE inmuebles ("
        " id INTEGER PRIMARY KEY,"
        " empresa INTEGER NOT NULL,"
        " cuenta TEXT NOT NULL,"
        " rol TEXT NOT NULL CHECK (rol IN ('inquilino', 'arrendador')),"
        " nif_representante TEXT NOT NULL DEFAULT '',"
        " situacion INTEGER NOT NULL,"
        " referencia_catastral TEXT NOT NULL DEFAULT '',"
        " tipo_via TEXT NOT NULL DEFAULT '', nombre_via TEXT NOT NULL DEFAULT '',"
        " tipo_numeracion TEXT NOT NULL DEFAULT '', numero TEXT NOT NULL DEFAULT '',"
        " calificador TEXT NOT NULL DEFAULT '', bloque TEXT NOT NULL DEFAULT '',"
        " portal TEXT NOT NULL DEFAULT '', escalera TEXT NOT NULL DEFAULT '',"
        " planta TEXT NOT NULL DEFAULT '', puerta TEXT NOT NULL DEFAULT '',"
        " complemento TEXT NOT NULL DEFAULT '', localidad TEXT NOT NULL DEFAULT '',"
        " municipio TEXT NOT NULL DEFAULT '', codigo_municipio TEXT NOT NULL DEFAULT '',"
        " provincia TEXT NOT NULL DEFAULT '', codigo_postal TEXT NOT NULL DEFAULT '',"
        " porcentaje REAL NOT NULL DEFAULT 100);"
        "CREATE INDEX inmuebles_cuenta ON inmuebles (empresa, rol, cuenta);",
        // 1 -> 2: the subkey of key G of the 190 for the accounts of professionals
        // whose withholding rate does not tell it.
        "CREATE TABLE subclaves190 ("
        " empresa INTEGER NOT NULL,"
        " cuenta TEXT NOT NULL,"
        " subclave TEXT NOT NULL,"
        " PRIMARY KEY (empresa, cuenta));",
    };
    return pasos;
}

std::string Restaura(const fs::path& ruta) {
    return " No se ha tocado: con el programa cerrado, ponga en su lugar la copia de seguridad "
           "de " +
           ruta.filename().string() + ".";
}

// FNV-1a of the canonical path: the same directory always gives the same
// name, and the path kept inside the file tells two directories apart.
std::string Huella(const std::string& texto) {
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : texto) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

fs::path CarpetaUsuario() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "modelos";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "modelos";
}

// The directory's one name: absolute, links resolved, no final separator
// ("DIR" and "DIR/" are the same directory).
std::string Canonica(const fs::path& datos) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(fs::absolute(datos), ec);
    if (ec) c = fs::absolute(datos).lexically_normal();
    if (!c.has_filename() && c.has_parent_path() && c != c.root_path()) c = c.parent_path();
    return c.string();
}

void Comprueba(SQLite::Database& db, const fs::path& ruta) {
    // The integrity check, not the quick one: two pages of different tables
    // swapped keep every tree in order, and only the indexes show it.
    SQLite::Statement q(db, "PRAGMA integrity_check");
    std::string resultado;
    while (q.executeStep())
        resultado += (resultado.empty() ? "" : "; ") + q.getColumn(0).getString();
    if (resultado != "ok")
        throw Error("El fichero de datos propios " + ruta.string() + " está dañado (" + resultado +
                    ")." + Restaura(ruta));
}

void Migra(SQLite::Database& db, const fs::path& ruta) {
    const int version = db.execAndGet("PRAGMA user_version").getInt();
    const int ultima = VersionDatosPropios();
    if (version > ultima)
        throw Error("El fichero de datos propios " + ruta.string() + " es de una versión más " +
                    "nueva del programa (esquema " + std::to_string(version) +
                    "): actualice el programa para usarlo.");
    for (int v = version; v < ultima; ++v) {
        SQLite::Transaction t(db);
        db.exec(Migraciones()[static_cast<std::size_t>(v)]);
        db.exec("PRAGMA user_version = " + std::to_string(v + 1));
        t.commit();
    }
}

// The directory the file was made for; a file of another one is refused.
void CompruebaDirectorio(SQLite::Database& db, const fs::path& ruta, const std::string& dir) {
    SQLite::Statement q(db, "SELECT valor FROM propios WHERE clave = 'directorio'");
    if (q.executeStep()) {
        const std::string suyo = q.getColumn(0).getString();
        if (suyo != dir)
            throw Error("El fichero de datos propios " + ruta.string() +
                        " es del directorio de datos " + suyo + ", no de " + dir + ".");
        return;
    }
    SQLite::Statement ins(db, "INSERT INTO propios VALUES ('directorio', ?)");
    ins.bind(1, dir);
    ins.exec();
}

}  // namespace

int VersionDatosPropios() {
    return static_cast<int>(Migraciones().size());
}

fs::path RutaDatosPropios(const fs::path& datos) {
    const fs::path junto = datos / kFicheroDatosPropios;
    const fs::path delUsuario = CarpetaUsuario() / ("datos-" + Huella(Canonica(datos)) + ".db");
    std::error_code ec;
    if (fs::exists(junto, ec)) return junto;
    // Data kept in the user's folder while the directory was read-only stay
    // there when it can be written again.
    if (fs::exists(delUsuario, ec)) return delUsuario;
    return ::access(datos.c_str(), W_OK) == 0 ? junto : delUsuario;
}

std::optional<DatosPropios> DatosPropios::Abre(const fs::path& datos, bool crear) {
    const fs::path ruta = RutaDatosPropios(datos);
    std::error_code ec;
    const bool existe = fs::exists(ruta, ec);
    if (!existe && !crear) return std::nullopt;
    try {
        if (!existe) fs::create_directories(ruta.parent_path(), ec);
        const int modo = SQLite::OPEN_READWRITE | (existe ? 0 : SQLite::OPEN_CREATE);
        auto db =
            std::make_unique<SQLite::Database>(ruta.string(), modo | SQLITE_OPEN_NOMUTEX, 5000);
        Comprueba(*db, ruta);
        Migra(*db, ruta);
        // The file beside the data belongs to its directory by its place; only
        // one in the user's folder must say which directory it serves.
        if (ruta.filename() != kFicheroDatosPropios) {
            SQLite::Transaction t(*db);
            CompruebaDirectorio(*db, ruta, Canonica(datos));
            t.commit();
        }
        return DatosPropios(ruta, std::move(db));
    } catch (const SQLite::Exception& e) {
        const int codigo = e.getErrorCode() & 0xFF;
        const bool danado = codigo == SQLITE_CORRUPT || codigo == SQLITE_NOTADB;
        throw Error("No se puede abrir el fichero de datos propios " + ruta.string() + ": " +
                    MotivoSqlite(e) + "." + (danado ? Restaura(ruta) : std::string()));
    }
}

void DatosPropios::Cambia(const std::function<void(SQLite::Database&)>& cambio) {
    try {
        SQLite::Transaction t(*db_);
        cambio(*db_);
        t.commit();
    } catch (const SQLite::Exception& e) {
        throw Error("No se han guardado los cambios en " + ruta_.string() + ": " + MotivoSqlite(e) +
                    ".");
    }
}

}  // namespace modelos::db
