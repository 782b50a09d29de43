// The working store of an Access file after runs that were killed, after
// damage, and beside odd files: the next run must get sound data or a message
// naming the file at fault, never a store that fails for good.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "comun.h"
#include "db/conexion.h"
#include "support/error.h"

namespace fs = std::filesystem;
using modelos::Error;
using modelos::db::Conexion;

namespace {

class Almacen : public ::testing::Test {
  protected:
    void SetUp() override {
        SALTA_SIN_FIXTURE("sample", dir_.Ruta());
        mdb_ = dir_.Ruta() / "007-2024.MDB";
        almacen_ = dir_.Ruta() / "007-2024.modelos.db";
        diario_ = almacen_.string() + "-journal";
        Conexion::Abre(mdb_);
        ASSERT_TRUE(fs::exists(almacen_));
    }

    // A run killed in the middle of a transaction that had already written
    // into the store: its journal stays beside the store, hot. An earlier run
    // left a scratch table, so the journal holds pages a fresh store lacks.
    void MuereAMitad() {
        auto con = Conexion::Abre(mdb_);
        if (!con->NombreTabla("Marca")) con->Ejecuta("CREATE TABLE Marca(x INTEGER)");
        con.reset();
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(almacen_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(db,
                         "PRAGMA cache_size=1; BEGIN; DELETE FROM CentrosTrabajo;"
                         "CREATE TABLE Auxiliar(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                         "SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO Auxiliar SELECT "
                         "randomblob(500) FROM n;",
                         nullptr, nullptr, nullptr);
            ::_exit(0);
        }
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        ASSERT_TRUE(fs::exists(diario_));
    }

    // The data as the Access file has it, and a store SQLite finds sound:
    // the one of before the killed run, or one read again.
    void CompruebaSano(bool reutilizado) {
        auto con = Conexion::Abre(mdb_);
        EXPECT_EQ(con->CuentaFilas("CentrosTrabajo"), 4);
        EXPECT_FALSE(con->NombreTabla("Auxiliar"));
        EXPECT_EQ(con->NombreTabla("Marca").has_value(), reutilizado);
        auto q = con->Selecciona("PRAGMA integrity_check");
        ASSERT_TRUE(q.Siguiente());
        EXPECT_EQ(q.Texto(0), "ok");
        EXPECT_FALSE(fs::exists(diario_));
    }

    void Escribe(const fs::path& ruta, const std::string& datos, std::size_t en = 0) {
        std::fstream f(ruta, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(en));
        f << datos;
    }

    pruebas::DirTemporal dir_;
    fs::path mdb_, almacen_, diario_;
};

TEST_F(Almacen, AKilledRunIsRolledBackAndTheStoreReused) {
    MuereAMitad();
    CompruebaSano(true);
}

TEST_F(Almacen, AKilledRunsJournalIsNotPlayedIntoAStoreReadAgain) {
    MuereAMitad();
    fs::last_write_time(mdb_, fs::last_write_time(mdb_) + std::chrono::seconds(5));
    CompruebaSano(false);
    MuereAMitad();
    fs::remove(almacen_);  // a user tidying up by hand: the journal stays
    CompruebaSano(false);
    CompruebaSano(false);
}

TEST_F(Almacen, ADamagedStoreIsReadAgain) {
    const auto tamano = fs::file_size(almacen_);
    ASSERT_GE(tamano, 4 * 4096u);
    Escribe(almacen_, std::string(4096, '\x5a'), tamano - 2 * 4096);  // btree pages
    CompruebaSano(false);
    Escribe(almacen_, "no es una base de datos");
    CompruebaSano(false);
}

// Damage that appears while a run has the store open, and that the run
// trips over, is not noted as sound when it closes the store: the next run
// checks the store and reads it again.
TEST_F(Almacen, DamageSeenDuringARunIsNotTakenForSound) {
    auto con = Conexion::Abre(mdb_);
    // The first page of one register: nothing the opening of a store reads.
    long long pagina = 0, tamano = 0;
    {
        auto raiz = con->Selecciona("SELECT rootpage FROM sqlite_master WHERE name = ?",
                                    {std::string("FacturasEmitidas")});
        ASSERT_TRUE(raiz.Siguiente());
        pagina = raiz.Entero(0);
        auto paginas = con->Selecciona("PRAGMA page_size");
        ASSERT_TRUE(paginas.Siguiente());
        tamano = paginas.Entero(0);
    }
    Escribe(almacen_, std::string(static_cast<std::size_t>(tamano), '\x5a'),
            static_cast<std::size_t>(tamano * (pagina - 1)));
    try {
        auto q = con->Selecciona("SELECT * FROM FacturasEmitidas");
        while (q.Siguiente()) {
        }
        ADD_FAILURE() << "leída";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("dañado"), std::string::npos) << e.what();
    }
    con.reset();
    CompruebaSano(false);
}

// What cannot be repaired names the store, not the intact Access file.
TEST_F(Almacen, AStoreThatCannotBeWrittenIsNamed) {
    fs::remove(almacen_);
    fs::create_directories(almacen_ / "dentro");
    try {
        Conexion::Abre(mdb_);
        ADD_FAILURE() << "abierto";
    } catch (const Error& e) {
        const std::string mensaje = e.what();
        EXPECT_NE(mensaje.find("copia de trabajo " + almacen_.string()), std::string::npos)
            << mensaje;
        EXPECT_EQ(mensaje.find("dañado"), std::string::npos) << mensaje;
    }
    EXPECT_TRUE(fs::is_directory(almacen_ / "dentro"));
}

// An Access file that turns out damaged while it is read into a new store,
// on the reading thread or on the caller's, leaves the store of before as it
// was and no half-read store behind.
TEST_F(Almacen, AFileFoundDamagedWhileReadLeavesThePreviousStore) {
    const std::string antes = pruebas::LeeFichero(almacen_);
    // The data page of table Tipos (15 rows) says it holds more rows than a page can.
    const std::string datos = pruebas::LeeFichero(mdb_);
    const auto u32 = [&](std::size_t en) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(datos[en + i]);
        return v;
    };
    std::size_t tdef = 0, pagina = 0;
    for (std::size_t p = 1; p < datos.size() / 4096; ++p) {
        if (datos[p * 4096] == 2 && u32(p * 4096 + 16) == 15) tdef = p;
        if (tdef && datos[p * 4096] == 1 && u32(p * 4096 + 4) == tdef) pagina = p;
    }
    ASSERT_NE(pagina, 0u);
    Escribe(mdb_, "\xff\xff", pagina * 4096 + 12);
    for (const bool hilo : {false, true}) {
        SCOPED_TRACE(hilo ? "dos hilos" : "un hilo");
        pruebas::SegundoHilo segundo(hilo);
        try {
            Conexion::Abre(mdb_);
            ADD_FAILURE() << "abierto";
        } catch (const Error& e) {
            const std::string mensaje = e.what();
            EXPECT_NE(mensaje.find("El fichero " + mdb_.string() + " está dañado"),
                      std::string::npos)
                << mensaje;
            EXPECT_NE(mensaje.find("página ilegible"), std::string::npos) << mensaje;
        }
        EXPECT_TRUE(pruebas::LeeFichero(almacen_) == antes) << "la copia de trabajo cambió";
        for (const auto& f : fs::directory_iterator(dir_.Ruta()))
            EXPECT_EQ(f.path().string().find(".tmp-"), std::string::npos) << f.path();
    }
}

// Stores half read by killed runs go; one another run is still reading stays.
TEST_F(Almacen, LeftoversOfDeadRunsAreRemoved) {
    const fs::path muerto = almacen_.string() + ".tmp-99999";
    const fs::path otro = dir_.Ruta() / "012-2024.modelos.db.tmp-4242";
    const fs::path vivo = almacen_.string() + ".tmp-1";
    const fs::path ajeno = dir_.Ruta() / "notas.tmp-1";
    for (const auto& f : {muerto, otro, vivo, ajeno}) std::ofstream(f) << "x";
    const int fd = ::open(vivo.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    fs::last_write_time(mdb_, fs::last_write_time(mdb_) + std::chrono::seconds(5));
    CompruebaSano(false);
    EXPECT_FALSE(fs::exists(muerto));
    EXPECT_FALSE(fs::exists(otro));
    EXPECT_TRUE(fs::exists(vivo));
    EXPECT_TRUE(fs::exists(ajeno));
    ::close(fd);
}

// A pipe or a device under the name of a database is never opened for
// reading (it would block), and a link that leads nowhere says why.
TEST(FicherosRaros, SayWhatIsWrongWithoutBlocking) {
    pruebas::DirTemporal dir;
    const fs::path tuberia = dir.Ruta() / "MAESTROS.MDB";
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    const fs::path bucle = dir.Ruta() / "007-2023.MDB";
    fs::create_symlink(bucle, bucle);
    const std::pair<fs::path, const char*> casos[] = {
        {tuberia, "no es un fichero normal"},
        {"/dev/zero", "no es un fichero normal"},
        {bucle, "bucle"},
    };
    for (const auto& [ruta, motivo] : casos) {
        try {
            Conexion::Abre(ruta);
            ADD_FAILURE() << ruta << " se abrió";
        } catch (const Error& e) {
            const std::string mensaje = e.what();
            EXPECT_NE(mensaje.find("No se puede abrir el fichero " + ruta.string()),
                      std::string::npos)
                << mensaje;
            EXPECT_NE(mensaje.find(motivo), std::string::npos) << mensaje;
        }
    }
}

}  // namespace
