#pragma once
#include <filesystem>
#include <memory>

namespace modelos::db {

// The lock of one working store: an exclusive flock() on "<store>.lock" beside
// it. Whoever builds the store from its Access file, or fills its scratch
// tables and writes returns from them, holds it, so two runs of the program on
// one data directory take turns on each company instead of rebuilding a store
// under each other or mixing their scratch rows.
//
// The lock belongs to the process: taking it again while this process already
// holds it (a company opened twice, an export inside a batch) only counts, and
// the file is unlocked when the last holder goes. The kernel drops it when the
// process dies, so a killed run never leaves the store locked. The lock file
// itself stays; removing it would let two runs lock two different files.
class CerrojoAlmacen {
  public:
    // Waits until no other process holds the lock. When the lock file cannot be
    // created (a folder nobody may write to, where no store can be written
    // either) the object holds nothing.
    explicit CerrojoAlmacen(const std::filesystem::path& almacen);
    ~CerrojoAlmacen();
    CerrojoAlmacen(const CerrojoAlmacen&) = delete;
    CerrojoAlmacen& operator=(const CerrojoAlmacen&) = delete;

    static std::filesystem::path RutaDe(const std::filesystem::path& almacen);

  private:
    std::filesystem::path ruta_;
    bool tomado_ = false;
};

}  // namespace modelos::db
