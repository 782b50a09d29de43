#include "db/conexion.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <regex>

#include "db/access.h"
#include "db/metadatos.h"
#include "db/motivo_sqlite.h"
#include "db/revision.h"
#include "support/error.h"
#include "support/motivo.h"
#include "support/temporal.h"
#include "support/texto.h"

namespace fs = std::filesystem;

namespace modelos::db {

namespace {

// What identifies the Access file a working store was read from, and the way
// it was read: a store written by another version of the reader is read again.
constexpr const char* kVersionAlmacen = "1";
// How long a statement waits for another run's write to end.
constexpr int kEsperaMs = 5000;

std::string HuellaDe(const fs::path& mdb) {
    struct stat st {};
    if (::stat(mdb.c_str(), &st) != 0) throw Error("No se encuentra el fichero " + mdb.string());
    return std::string(kVersionAlmacen) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
           fs::absolute(mdb).string();
}

fs::path AlmacenDe(const fs::path& mdb) {
    fs::path dir = mdb.parent_path().empty() ? fs::path(".") : mdb.parent_path();
    std::string nombre = mdb.stem().string() + ".modelos.db";
    if (::access(dir.c_str(), W_OK) == 0) return dir / nombre;
    // A data directory we may not write to: keep the working store in the
    // user's cache, named after the full path of the Access file.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    fs::path cache = xdg && *xdg ? fs::path(xdg) : fs::path(home ? home : "/tmp") / ".cache";
    cache /= "modelos";
    std::error_code ec;
    fs::create_directories(cache, ec);
    if (ec || ::access(cache.c_str(), W_OK) != 0)
        throw Error("No se puede escribir la copia de trabajo de " + mdb.string() +
                    ": el directorio de datos es de solo lectura y tampoco se puede escribir en " +
                    cache.string() + ".");
    auto h = std::hash<std::string>{}(fs::absolute(mdb).string());
    return cache / (std::to_string(h) + "-" + nombre);
}

std::string Diario(const fs::path& almacen, const char* sufijo) {
    return almacen.string() + sufijo;
}

// Whether the working store was read from this very Access file and is sound.
// It is opened for writing so that SQLite rolls back what a killed run left
// half done (the store's journal); anything SQLite cannot open or read, or
// its quick check finds wrong, is read again from the Access file. The quick
// check is left out for a store just as this program left it (revision.h).
bool AlmacenVigente(const fs::path& almacen, const std::string& huella) {
    std::error_code ec;
    if (!fs::is_regular_file(almacen, ec)) return false;
    try {
        SQLite::Database db(almacen.string(), SQLite::OPEN_READWRITE, 5000);
        RegistraColacionJet(db);
        if (!db.tableExists("_modelos_origen")) return false;
        SQLite::Statement q(db, "SELECT valor FROM _modelos_origen WHERE clave = 'huella'");
        if (!q.executeStep() || q.getColumn(0).getString() != huella) return false;
        // After the reading above: rolling a journal back changes the file.
        if (RevisadoSinCambios(almacen)) return true;
        SQLite::Statement revision(db, "PRAGMA quick_check");
        return revision.executeStep() && revision.getColumn(0).getString() == "ok";
    } catch (const SQLite::Exception&) {
        return false;
    }
}

// The temporary store of this run, made anew and locked against the clean-up
// of other runs (see BorraTemporalesAbandonados).
fs::path CreaTemporal(const fs::path& almacen, BloqueoTemporal& bloqueo) {
    fs::path temporal = almacen;
    temporal += ".tmp-" + std::to_string(::getpid());
    for (int intento = 0; intento < 5; ++intento) {
        const int fd = ::open(temporal.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            throw Error("No se puede crear la copia de trabajo " + temporal.string() + ": " +
                        MotivoSistema(errno) + ".");
        const bool tomado = bloqueo.Toma(fd, temporal);
        ::close(fd);
        if (tomado) return temporal;
    }
    throw Error("No se puede crear la copia de trabajo " + temporal.string() + ".");
}

void AlDisco(const fs::path& fichero) {
    const int fd = ::open(fichero.c_str(), O_RDONLY | O_CLOEXEC);
    const bool hecho = fd >= 0 && ::fsync(fd) == 0;
    const int codigo = errno;
    if (fd >= 0) ::close(fd);
    if (!hecho)
        throw fs::filesystem_error("fsync", fichero,
                                   std::error_code(codigo, std::generic_category()));
}

std::string NoSePuedeCrear(const fs::path& almacen, const fs::path& mdb) {
    return "No se puede crear la copia de trabajo " + almacen.string() + " de " + mdb.string() +
           ": ";
}

// Reads the Access file into a fresh working store and puts it in place only
// when complete, so an interrupted reading never leaves half a store behind.
void ConstruyeAlmacen(const fs::path& mdb, const fs::path& almacen, const std::string& huella) {
    BloqueoTemporal bloqueo;
    const fs::path temporal = CreaTemporal(almacen, bloqueo);
    std::error_code ec;
    try {
        {
            // One thread writes it: no mutex taken on every bound value.
            SQLite::Database db(temporal.string(),
                                SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
            // Pages bigger than SQLite's default: a register's rows are written
            // in fewer pages and syscalls, and read back in fewer.
            db.exec("PRAGMA page_size=16384; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
            CreaMetadatos(db);
            ImportaAccess(mdb, db);
            SQLite::Statement ins(db, "INSERT OR REPLACE INTO _modelos_origen VALUES('huella', ?)");
            ins.bind(1, huella);
            ins.exec();
        }
        // Written without syncs for speed, the store must be on disk before the
        // rename: a later run trusts an unchanged store without checking every page.
        AlDisco(temporal);
        // A journal left beside the old store would be played into the new one.
        for (const char* sufijo : {"-journal", "-wal", "-shm"}) fs::remove(Diario(almacen, sufijo));
        fs::rename(temporal, almacen);
    } catch (const SQLite::Exception& e) {
        fs::remove(temporal, ec);
        throw Error(NoSePuedeCrear(almacen, mdb) + MotivoSqlite(e));
    } catch (const fs::filesystem_error& e) {
        fs::remove(temporal, ec);
        throw Error(NoSePuedeCrear(almacen, mdb) + MotivoSistema(e.code()));
    } catch (...) {
        fs::remove(temporal, ec);
        throw;
    }
}

std::unique_ptr<SQLite::Database> AbreSqlite(const fs::path& ruta, int modo) {
    // Each connection is used by one thread at a time: no mutex on every call.
    auto db =
        std::make_unique<SQLite::Database>(ruta.string(), modo | SQLITE_OPEN_NOMUTEX, kEsperaMs);
    RegistraColacionJet(*db);
    db->exec("PRAGMA foreign_keys=OFF");
    return db;
}

// A native store's pages are checked before any of its data is used: two
// pages swapped or a file cut short are read by SQLite as other rows (fewer
// lines, another company's name) without an error. The check reads every page
// once; a store this program closed and nothing has touched since is not
// checked again (revision.h).
void CompruebaNativa(SQLite::Database& db, const fs::path& ruta) {
    if (RevisadoSinCambios(ruta)) return;
    try {
        // Not the quick check: two pages of different tables swapped keep
        // every tree in order, and only the indexes' agreement with their
        // tables shows it (about a third more time on a large store).
        SQLite::Statement revision(db, "PRAGMA integrity_check(1)");
        if (revision.executeStep() && revision.getColumn(0).getString() == "ok") return;
    } catch (const SQLite::Exception& e) {
        if ((e.getErrorCode() & 0xff) != SQLITE_CORRUPT) throw;
    }
    AnotaDano();
    throw Error("El fichero " + ruta.string() +
                " está dañado: la comprobación de sus páginas encuentra errores y no se ha usado "
                "ningún dato de él. Restáurelo desde una copia de seguridad.");
}

// Jet data-definition statements, as the scratch-table builder writes them.
const std::regex kCreaTabla(R"(^\s*create\s+table\s+\[?([^\s\[\]\(]+)\]?\s*\(([\s\S]*)\)\s*$)",
                            std::regex::icase);
const std::regex kBorraTabla(R"(^\s*drop\s+table\s+\[?([^\s\[\]]+)\]?\s*;?\s*$)",
                             std::regex::icase);
const std::regex kCreaIndice(
    R"(^\s*create\s+(unique\s+)?index\s+\[([^\]]+)\]\s+on\s+\[([^\]]+)\]\s*\(([^)]*)\)\s*(with\s+primary)?\s*$)",
    std::regex::icase);
const std::regex kColumna(R"(^\s*\[?([^\s\[\]]+)\]?\s+([A-Za-z]+)([\s\S]*)$)");

std::vector<std::string> Separa(const std::string& texto, char sep) {
    std::vector<std::string> r;
    std::string actual;
    for (char c : texto) {
        if (c == sep) {
            r.push_back(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    r.push_back(actual);
    return r;
}

}  // namespace

Conexion::Conexion(fs::path ruta, fs::path almacen, bool access,
                   std::unique_ptr<SQLite::Database> db)
    : ruta_(std::move(ruta)), almacen_(std::move(almacen)), access_(access), db_(std::move(db)) {}

Conexion::~Conexion() {
    // A native store is its own store: noted the same way, so that the next
    // run need not check its pages again (CompruebaNativa).
    if (lectora_) return;
    try {
        db_.reset();
        if (DanoVisto())
            fs::remove(RutaRevision(almacen_));
        else
            AnotaRevisado(almacen_);
    } catch (...) {
    }
}

std::shared_ptr<Conexion> Conexion::Abre(const fs::path& ruta, bool exclusiva) {
    TipoFichero tipo = TipoDeFichero(ruta);
    if (tipo == TipoFichero::Sqlite) {
        try {
            auto cerrojo = exclusiva ? std::make_unique<CerrojoAlmacen>(ruta) : nullptr;
            auto db = AbreSqlite(ruta, SQLite::OPEN_READWRITE);
            db->exec("SELECT count(*) FROM sqlite_master");  // a damaged file fails here
            CompruebaNativa(*db, ruta);
            auto c = std::shared_ptr<Conexion>(new Conexion(ruta, ruta, false, std::move(db)));
            c->cerrojo_ = std::move(cerrojo);
            return c;
        } catch (const SQLite::Exception& e) {
            throw Error("No se puede abrir la base de datos " + ruta.string() + ": " +
                        MotivoSqlite(e));
        }
    }
    if (tipo != TipoFichero::Access)
        throw Error("El fichero " + ruta.string() + " no es una base de datos reconocida.");
    fs::path almacen = AlmacenDe(ruta);
    auto cerrojo = std::make_unique<CerrojoAlmacen>(almacen);
    // Stores half read by runs that were killed.
    BorraTemporalesAbandonados(almacen.parent_path(), ".modelos.db.tmp-");
    std::string huella = HuellaDe(ruta);
    if (!AlmacenVigente(almacen, huella)) ConstruyeAlmacen(ruta, almacen, huella);
    try {
        auto db = AbreSqlite(almacen, SQLite::OPEN_READWRITE);
        auto c = std::shared_ptr<Conexion>(new Conexion(ruta, almacen, true, std::move(db)));
        if (exclusiva) c->cerrojo_ = std::move(cerrojo);
        return c;
    } catch (const SQLite::Exception& e) {
        throw Error("No se puede abrir la copia de trabajo " + almacen.string() + " de " +
                    ruta.string() + ": " + MotivoSqlite(e));
    }
}

std::unique_ptr<Conexion> Conexion::Lectora() {
    try {
        auto c = std::unique_ptr<Conexion>(
            new Conexion(ruta_, almacen_, access_, AbreSqlite(almacen_, SQLite::OPEN_READONLY)));
        c->lectora_ = true;
        return c;
    } catch (const SQLite::Exception& e) {
        Falla(e);
    }
}

std::shared_ptr<Conexion> Conexion::CreaNativa(const fs::path& ruta) {
    std::error_code ec;
    fs::remove(ruta, ec);
    try {
        auto db = AbreSqlite(ruta, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        CreaMetadatos(*db);
        return std::shared_ptr<Conexion>(new Conexion(ruta, ruta, false, std::move(db)));
    } catch (const SQLite::Exception& e) {
        throw Error("No se puede crear la base de datos " + ruta.string() + ": " + MotivoSqlite(e));
    }
}

std::string Conexion::Contexto() const {
    if (!access_) return "Error en la base de datos " + ruta_.string() + ": ";
    return "Error en la copia de trabajo " + almacen_.string() + " de " + ruta_.string() + ": ";
}

void Conexion::Falla(const std::exception& e) const {
    if (auto sqlite = dynamic_cast<const SQLite::Exception*>(&e))
        throw Error(Contexto() + MotivoSqlite(*sqlite));
    throw Error(Contexto() + e.what());
}

bool Conexion::Escribible(std::string_view tabla) {
    if (!access_) return true;
    auto q =
        Selecciona("SELECT 1 FROM _modelos_solo_lectura WHERE tabla = ?", {std::string(tabla)});
    return !q.Siguiente();
}

std::optional<std::string> Conexion::Recordado(std::string_view clave) {
    if (!access_) return std::nullopt;
    auto q = Selecciona("SELECT valor FROM _modelos_origen WHERE clave = ?",
                        {"recuerdo:" + std::string(clave)});
    if (!q.Siguiente()) return std::nullopt;
    return q.Texto(0);
}

void Conexion::Recuerda(std::string_view clave, std::string_view valor) {
    if (!access_) return;
    // Without waiting for another run that is writing: the window keeps
    // values while it fills its lists, and a value not kept is only worked
    // out again.
    sqlite3_busy_timeout(db_->getHandle(), 0);
    try {
        SQLite::Statement s(*db_, "INSERT OR REPLACE INTO _modelos_origen VALUES(?, ?)");
        s.bind(1, "recuerdo:" + std::string(clave));
        s.bind(2, std::string(valor));
        s.exec();
    } catch (const SQLite::Exception&) {
    }
    sqlite3_busy_timeout(db_->getHandle(), kEsperaMs);
}

std::vector<std::string> Conexion::Tablas() {
    std::vector<std::string> r;
    auto q = Selecciona("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    while (q.Siguiente()) {
        std::string n = q.Texto(0);
        if (!EsTablaInterna(n)) r.push_back(n);
    }
    return r;
}

std::optional<std::string> Conexion::NombreTabla(std::string_view tabla) {
    std::string buscada = Mayusculas(tabla);
    for (const auto& t : Tablas())
        if (Mayusculas(t) == buscada) return t;
    return std::nullopt;
}

std::string Conexion::TablaExistente(std::string_view tabla) {
    auto t = NombreTabla(tabla);
    if (!t)
        throw Error("No se encuentra la tabla " + std::string(tabla) + " en " + ruta_.string() +
                    ".");
    return *t;
}

std::vector<std::string> Conexion::Columnas(std::string_view tabla) {
    std::vector<std::string> r;
    auto q =
        Selecciona("SELECT name FROM pragma_table_info(?) ORDER BY cid", {TablaExistente(tabla)});
    while (q.Siguiente()) r.push_back(q.Texto(0));
    return r;
}

bool Conexion::TieneColumna(std::string_view tabla, std::string_view columna) {
    std::string buscada = Minusculas(columna);
    for (const auto& c : Columnas(tabla))
        if (Minusculas(c) == buscada) return true;
    return false;
}

std::vector<DefIndice> Conexion::Indices(std::string_view tabla) {
    std::string t = TablaExistente(tabla);
    try {
        return IndicesRegistrados(*db_, t);
    } catch (const SQLite::Exception& e) {
        Falla(e);
    }
}

std::string Conexion::OrdenIndice(std::string_view tabla, std::string_view indice) {
    for (const auto& def : Indices(tabla)) {
        if (Minusculas(def.nombre) != Minusculas(indice)) continue;
        std::string sql = " ORDER BY ";
        for (const auto& c : def.columnas) sql += Cita(c) + " COLLATE JET, ";
        return sql + "rowid";
    }
    throw Error("No se encuentra el índice " + std::string(indice) + " de la tabla " +
                std::string(tabla) + " en " + ruta_.string() + ".");
}

void Conexion::Ejecuta(std::string_view sql, const Parametros& parametros) {
    std::string texto(sql);
    std::smatch m;
    // Only data-definition statements need a translation; the rest go straight through.
    auto primero = texto.find_first_not_of(" \t\r\n");
    std::string inicio = Minusculas(texto.substr(std::min(primero, texto.size()), 6));
    const bool definicion = inicio.rfind("create", 0) == 0 || inicio.rfind("drop", 0) == 0;
    try {
        if (definicion && std::regex_match(texto, m, kCreaTabla)) {
            std::string tabla = m[1];
            std::string cuerpo;
            for (const auto& linea : Separa(m[2], ',')) {
                std::smatch c;
                std::string l = linea;
                l.erase(std::remove(l.begin(), l.end(), '\r'), l.end());
                if (!std::regex_match(l, c, kColumna))
                    throw Error("Definición de columna no válida: " + l);
                std::string tipo = Mayusculas(c[2].str());
                cuerpo += cuerpo.empty() ? "" : ", ";
                cuerpo += Cita(c[1]) + " ";
                if (tipo == "AUTOINCREMENT" || tipo == "COUNTER")
                    cuerpo += "INTEGER PRIMARY KEY AUTOINCREMENT";
                else
                    cuerpo += c[2].str() + c[3].str();
            }
            OlvidaTabla(*db_, tabla);
            db_->exec("CREATE TABLE " + Cita(tabla) + "(" + cuerpo + ")");
            return;
        }
        if (definicion && std::regex_match(texto, m, kBorraTabla)) {
            std::string tabla = TablaExistente(m[1].str());
            if (!Escribible(tabla)) throw Error("La tabla " + tabla + " es de solo lectura.");
            db_->exec("DROP TABLE " + Cita(tabla));
            OlvidaTabla(*db_, tabla);
            return;
        }
        if (definicion && std::regex_match(texto, m, kCreaIndice)) {
            DefIndice def;
            def.nombre = m[2];
            def.unico = m[1].matched;
            def.primario = m[5].matched;
            for (auto c : Separa(m[4], ',')) def.columnas.push_back(Recorta(c));
            RegistraIndice(*db_, TablaExistente(m[3].str()), def);
            return;
        }
        SQLite::Statement s(*db_, texto);
        Enlaza(s, parametros);
        while (s.executeStep()) {
        }
    } catch (const SQLite::Exception& e) {
        Falla(e);
    }
}

Consulta Conexion::Selecciona(std::string_view sql, const Parametros& parametros) {
    return Consulta(db_->getHandle(), sql, parametros, Contexto());
}

long long Conexion::CuentaFilas(std::string_view tabla) {
    auto q = Selecciona("SELECT count(*) FROM " + Cita(TablaExistente(tabla)));
    q.Siguiente();
    return q.Entero(0);
}

Transaccion::Transaccion(Conexion& c) : c_(c) {
    try {
        c_.db_->exec("BEGIN");
    } catch (const SQLite::Exception& e) {
        c_.Falla(e);
    }
}

Transaccion::~Transaccion() {
    if (hecha_) return;
    try {
        c_.db_->exec("ROLLBACK");
    } catch (...) {
    }
}

void Transaccion::Confirma() {
    try {
        c_.db_->exec("COMMIT");
        hecha_ = true;
    } catch (const SQLite::Exception& e) {
        c_.Falla(e);
    }
}

}  // namespace modelos::db
