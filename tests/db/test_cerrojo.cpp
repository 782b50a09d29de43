// The lock of a working store, seen from another open file description (which
// is how flock() sees another process).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "comun.h"
#include "db/cerrojo.h"
#include "db/conexion.h"

using modelos::db::CerrojoAlmacen;
using modelos::db::Conexion;

namespace {

// True when someone else could take the lock right now.
bool Libre(const std::filesystem::path& almacen) {
    int fd = ::open(CerrojoAlmacen::RutaDe(almacen).c_str(), O_RDWR | O_CREAT, 0666);
    if (fd < 0) return false;
    bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return libre;
}

TEST(CerrojoAlmacen, HeldUntilTheLastHolderOfTheProcessGoes) {
    pruebas::DirTemporal dir;
    auto almacen = dir.Ruta() / "007-2023.modelos.db";
    {
        CerrojoAlmacen uno(almacen);
        EXPECT_FALSE(Libre(almacen));
        {
            // Taken again by this process (an export inside a batch): no waiting on itself.
            CerrojoAlmacen dos(dir.Ruta() / "." / "007-2023.modelos.db");
            EXPECT_FALSE(Libre(almacen));
        }
        EXPECT_FALSE(Libre(almacen));
    }
    EXPECT_TRUE(Libre(almacen));
    EXPECT_TRUE(std::filesystem::exists(CerrojoAlmacen::RutaDe(almacen)));
}

TEST(CerrojoAlmacen, AnExclusiveConnectionKeepsItsStoreLocked) {
    pruebas::DirTemporal dir;
    SALTA_SIN_FIXTURE("sample", dir.Ruta());
    auto mdb = dir.Ruta() / "007-2024.MDB";
    std::filesystem::path almacen;
    {
        auto con = Conexion::Abre(mdb, true);
        almacen = con->RutaAlmacen();
        EXPECT_FALSE(Libre(almacen));
    }
    EXPECT_TRUE(Libre(almacen));
    // Without `exclusiva` the lock covers only the reading of the Access file.
    auto con = Conexion::Abre(mdb);
    EXPECT_TRUE(Libre(con->RutaAlmacen()));
}

}  // namespace
