/*
 * FicheroSalida writes each Linea followed by CR LF into a temporary and puts the result at the
 * target only on Confirma; without Confirma a previous file stays as it was and no temporary
 * remains. The fixture gives each test a fresh folder from mkdtemp, and Entradas counts that
 * folder's entries to show what is left. Failures to create the file are thrown as Error with
 * Spanish messages naming the target, and a line after Confirma throws std::logic_error.
 */
#include "support/fichero_salida.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/error.h"

namespace fs = std::filesystem;

namespace modelos {
namespace {

class FicheroSalidaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string plantilla = (fs::temp_directory_path() / "salida-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so the string's own buffer is passed; it returns
        // null on failure.
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        dir_ = plantilla;
    }
    void TearDown() override {
        std::error_code ignorado;
        // Permissions come back first because one test leaves the folder read-only, and its
        // entries could not be deleted otherwise; the error codes keep TearDown from throwing.
        fs::permissions(dir_, fs::perms::owner_all, ignorado);
        fs::remove_all(dir_, ignorado);
    }
    static std::string Lee(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int Entradas() const {
        return static_cast<int>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    fs::path dir_;
};

TEST_F(FicheroSalidaTest, WritesLinesWithCrLfOnConfirma) {
    const fs::path destino = dir_ / "OP2024.347";
    {
        FicheroSalida f(destino);
        f.Linea("1347");
        f.Linea(std::string("\xD1", 1));
        EXPECT_FALSE(fs::exists(destino));  // nothing visible before Confirma
        f.Confirma();
    }
    // Each line is written byte for byte, the non-ASCII one included, with CR LF after it.
    EXPECT_EQ(Lee(destino), "1347\r\n\xD1\r\n");
    EXPECT_EQ(Entradas(), 1);  // no temporary left
    EXPECT_NE(fs::status(destino).permissions() & fs::perms::owner_read, fs::perms::none);
}

TEST_F(FicheroSalidaTest, WithoutConfirmaThePreviousFileStaysAsItWas) {
    const fs::path destino = dir_ / "OP2024.347";
    std::ofstream(destino, std::ios::binary) << "anterior\r\n";
    {
        FicheroSalida f(destino);
        f.Linea("nuevo a medias");
    }  // an export that failed half-way
    // Leaving scope without Confirma threw away the partial output and its temporary.
    EXPECT_EQ(Lee(destino), "anterior\r\n");
    EXPECT_EQ(Entradas(), 1);
}

TEST_F(FicheroSalidaTest, SincronizaLeavesTheTargetUntilConfirma) {
    const fs::path destino = dir_ / "OP2024.347";
    std::ofstream(destino, std::ios::binary) << "anterior\r\n";
    {
        // More than the buffer holds, before and after the sync.
        const std::string registro(500, 'x');
        FicheroSalida f(destino);
        // 3000 lines of 500 bytes go well past the buffer; Sincroniza pushes them out but must
        // leave the target untouched.
        for (int i = 0; i < 3000; ++i) f.Linea(registro);
        f.Sincroniza();
        EXPECT_EQ(Lee(destino), "anterior\r\n");
        f.Linea("ultimo");
        f.Confirma();
    }
    const std::string escrito = Lee(destino);
    // 3000 lines of 500 bytes plus CR LF are 3000 × 502 = 1,506,000 bytes, and "ultimo\r\n" adds
    // 8.
    EXPECT_EQ(escrito.size(), 3000u * 502 + 8);
    EXPECT_EQ(escrito.substr(escrito.size() - 8), "ultimo\r\n");
    EXPECT_EQ(Entradas(), 1);
}

TEST_F(FicheroSalidaTest, ConfirmaReplacesThePreviousFile) {
    const fs::path destino = dir_ / "OP2024.347";
    // The previous file is longer than the new one, so a leftover tail would show in what is read.
    std::ofstream(destino, std::ios::binary) << "anterior, mas largo\r\n";
    FicheroSalida f(destino);
    f.Linea("nuevo");
    f.Confirma();
    EXPECT_EQ(Lee(destino), "nuevo\r\n");
    // Once confirmed, the object takes no more lines.
    EXPECT_THROW(f.Linea("tarde"), std::logic_error);
}

TEST_F(FicheroSalidaTest, MissingDirectoryIsASpanishError) {
    const fs::path destino = dir_ / "no-existe" / "OP2024.347";
    try {
        FicheroSalida f(destino);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "No se puede crear el fichero " + destino.string() + ": el directorio no existe");
    }
}

TEST_F(FicheroSalidaTest, DirectoryThatIsAFileIsASpanishError) {
    std::ofstream(dir_ / "fichero") << "x";
    const fs::path destino = dir_ / "fichero" / "OP2024.347";
    try {
        FicheroSalida f(destino);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "No se puede crear el fichero " + destino.string() +
                                             ": la ruta no es un directorio");
    }
}

TEST_F(FicheroSalidaTest, UnwritableDirectoryIsAnErrorAndLeavesTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    const fs::path destino = dir_ / "OP2024.347";
    std::ofstream(destino, std::ios::binary) << "anterior\r\n";
    // Read and search only: nothing can be created in the folder, so the constructor throws, and
    // the existing target must survive untouched with no temporary beside it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    try {
        FicheroSalida f(destino);
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(destino.string()), std::string::npos) << e.what();
    }
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(Lee(destino), "anterior\r\n");
    EXPECT_EQ(Entradas(), 1);
}

TEST_F(FicheroSalidaTest, TargetThatIsADirectoryFailsOnConfirma) {
    const fs::path destino = dir_ / "ocupado";
    // A non-empty folder at the target path: the constructor succeeds, and only Confirma fails,
    // leaving the folder and its content in place.
    fs::create_directory(destino);
    fs::create_directory(destino / "dentro");
    FicheroSalida f(destino);
    f.Linea("x");
    EXPECT_THROW(f.Confirma(), Error);
    EXPECT_TRUE(fs::is_directory(destino / "dentro"));
}

// Temporaries of killed runs (of returns of the same kind) go when the next
// export starts; one another run still writes, and anything else, stays.
TEST_F(FicheroSalidaTest, LeftoversOfKilledRunsAreRemoved) {
    // Temporaries are named after their target with ".tmp-" and six characters. The one for this
    // target and the one for OP2023.347 must go; the locked one, the one for a .180 file and the
    // one with nothing after ".tmp-" must stay.
    const fs::path muerto = dir_ / "OP2024.347.tmp-a1B2c3";
    const fs::path otro_nombre = dir_ / "OP2023.347.tmp-zzzzzz";
    const fs::path vivo = dir_ / "OP2024.347.tmp-v1v2v3";
    const fs::path otro_modelo = dir_ / "RET2024.180.tmp-x1x2x3";
    const fs::path solo_marca = dir_ / "OP2024.347.tmp-";
    for (const auto& f : {muerto, otro_nombre, vivo, otro_modelo, solo_marca})
        std::ofstream(f) << "x";
    // An exclusive flock, taken on a read-only descriptor, marks a run still writing; it is held
    // until the close at the end.
    const int fd = ::open(vivo.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    FicheroSalida f(dir_ / "OP2024.347");
    f.Linea("nuevo");
    f.Confirma();
    EXPECT_FALSE(fs::exists(muerto));
    EXPECT_FALSE(fs::exists(otro_nombre));
    EXPECT_TRUE(fs::exists(vivo));
    EXPECT_TRUE(fs::exists(otro_modelo));
    EXPECT_TRUE(fs::exists(solo_marca));
    // Left are the three kept temporaries and the new OP2024.347.
    EXPECT_EQ(Entradas(), 4);
    ::close(fd);
}

}  // namespace
}  // namespace modelos
