#pragma once
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The program's own data: what the accounting application does not hold and
// the user types once and keeps for years (the register of leased properties,
// later the 190 subkeys of an account). One SQLite file per data directory,
// keyed inside by company code. Unlike a working store it is never rebuilt nor
// deleted: its schema carries a version (PRAGMA user_version) and an older file
// is migrated forward; each change is one transaction; a damaged file is
// reported with its path and left as it is.
namespace modelos::db {

// "MODELOS.DATOS.db", beside MAESTROS.MDB.
inline constexpr const char* kFicheroDatosPropios = "MODELOS.DATOS.db";

// Where the own data of `datos` lives: the file in the data directory when it
// exists there; else the one in the user's data folder ($XDG_DATA_HOME/modelos
// or ~/.local/share/modelos, named by a hash of the directory's canonical path)
// when that exists; else the data directory's when it can be written, the user
// folder's otherwise.
std::filesystem::path RutaDatosPropios(const std::filesystem::path& datos);

// The version of the schema this program writes.
int VersionDatosPropios();

class DatosPropios {
  public:
    // Opens (and creates when `crear`) the own data of `datos`, migrating an
    // older schema. nullopt when it does not exist and `crear` is false.
    // modelos::Error with the path when the file is damaged, of a newer
    // program, or belongs to another data directory.
    static std::optional<DatosPropios> Abre(const std::filesystem::path& datos, bool crear);

    const std::filesystem::path& Ruta() const { return ruta_; }
    SQLite::Database& Base() { return *db_; }

    // Runs `cambio` in one transaction: all of it is kept or none.
    // modelos::Error naming the file when SQLite refuses it.
    void Cambia(const std::function<void(SQLite::Database&)>& cambio);

  private:
    DatosPropios(std::filesystem::path ruta, std::unique_ptr<SQLite::Database> db)
        : ruta_(std::move(ruta)), db_(std::move(db)) {}
    std::filesystem::path ruta_;
    std::unique_ptr<SQLite::Database> db_;
};

}  // namespace modelos::db
