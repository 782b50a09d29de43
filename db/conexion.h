#pragma once
#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/cerrojo.h"
#include "db/consulta.h"
#include "db/valor.h"

namespace modelos::db {

// One open database of the accounting application.
//
// The kind of file is told by its content. A native store (SQLite) is used as
// it is, read-write. An Access file is never written: its tables are read into
// a working store beside it ("<name>.modelos.db", or in the user's cache folder
// when that directory cannot be written) which is reused while the Access file
// keeps its size and modification time, and read again when it is found
// damaged. Scratch tables live in the store.
//
// The store's lock (CerrojoAlmacen) is held while an Access file is read into
// its store. With `exclusiva` the connection keeps it until it is closed: the
// command line opens each company that way, so that no other run rebuilds the
// store or replaces its scratch tables while this one works on it.
//
// Every failure throws modelos::Error with a Spanish message that names the file.
class Conexion {
  public:
    static std::shared_ptr<Conexion> Abre(const std::filesystem::path& ruta,
                                          bool exclusiva = false);
    // A new, empty native store (demo data, tests). An existing file is replaced.
    static std::shared_ptr<Conexion> CreaNativa(const std::filesystem::path& ruta);
    // A second connection to the same store, for reading only, by another
    // thread while this one goes on. It holds no lock of its own and notes
    // nothing when closed: close it before this one.
    std::unique_ptr<Conexion> Lectora();
    // Notes the working store as sound as this program leaves it (see revision.h).
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    const std::filesystem::path& Ruta() const { return ruta_; }
    // Where the data actually is: the file itself, or the Access file's working store.
    const std::filesystem::path& RutaAlmacen() const { return almacen_; }
    bool EsAccess() const { return access_; }
    // False for the tables read from an Access file.
    bool Escribible(std::string_view tabla);

    // What a run works out from tables read from an Access file, which do
    // not change while the working store lives, kept in the store for the
    // next runs under `clave`. Nothing is kept in a native store: its tables
    // may change. A value that cannot be written is simply not kept.
    std::optional<std::string> Recordado(std::string_view clave);
    void Recuerda(std::string_view clave, std::string_view valor);

    // User tables (internal bookkeeping excluded), in creation order.
    std::vector<std::string> Tablas();
    // The table's name as stored, found without regard to case.
    std::optional<std::string> NombreTabla(std::string_view tabla);
    // As NombreTabla, but a missing table throws "No se encuentra la tabla X en F".
    std::string TablaExistente(std::string_view tabla);
    std::vector<std::string> Columnas(std::string_view tabla);
    bool TieneColumna(std::string_view tabla, std::string_view columna);
    std::vector<DefIndice> Indices(std::string_view tabla);
    // " ORDER BY ..." for the columns of a named index (Jet sort order for text,
    // natural order to break ties). modelos::Error when the index does not exist.
    std::string OrdenIndice(std::string_view tabla, std::string_view indice);

    // A statement without result rows. Jet data-definition statements (Create
    // Table with AUTOINCREMENT, Create [Unique] Index [..] on [..] (..) [With
    // Primary], Drop Table) are carried out with equal effect.
    void Ejecuta(std::string_view sql, const Parametros& parametros = {});
    Consulta Selecciona(std::string_view sql, const Parametros& parametros = {});
    long long CuentaFilas(std::string_view tabla);

    SQLite::Database& Sqlite() { return *db_; }

  private:
    Conexion(std::filesystem::path ruta, std::filesystem::path almacen, bool access,
             std::unique_ptr<SQLite::Database> db);
    [[noreturn]] void Falla(const std::exception& e) const;
    // "Error en ...: " naming the file a failure is about: for an Access file,
    // its working store, which is where every statement runs.
    std::string Contexto() const;

    std::filesystem::path ruta_;
    std::filesystem::path almacen_;
    bool access_;
    bool lectora_ = false;
    std::unique_ptr<CerrojoAlmacen> cerrojo_;  // before the database: released after it
    std::unique_ptr<SQLite::Database> db_;

    friend class Transaccion;
};

// Groups many writes into one transaction; rolled back unless Confirma() is called.
class Transaccion {
  public:
    explicit Transaccion(Conexion& c);
    ~Transaccion();
    void Confirma();

  private:
    Conexion& c_;
    bool hecha_ = false;
};

}  // namespace modelos::db
