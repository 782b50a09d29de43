// Where the settings files are looked for: beside the program while it can be
// written there, in the user's configuration folder otherwise.
#include "support/configuracion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "comun.h"

using namespace modelos;
namespace fs = std::filesystem;

namespace {

// A program folder and a user folder of its own for every test.
class Configuracion : public ::testing::Test {
  protected:
    // Points XDG_CONFIG_HOME into the test's own folder, keeping any previous value, so the user
    // folder the code derives is dir/config/modelos and nothing outside the test folder is
    // touched.
    void SetUp() override {
        if (const char* x = std::getenv("XDG_CONFIG_HOME")) anterior_ = x;
        ::setenv("XDG_CONFIG_HOME", (dir_.Ruta() / "config").c_str(), 1);
        programa_ = dir_.Ruta() / "bin";
        usuario_ = dir_.Ruta() / "config" / "modelos";
        fs::create_directories(programa_);
        fs::create_directories(usuario_);
    }
    // Restores the variable, or removes it if there was none, so later tests see the environment
    // as it was.
    void TearDown() override {
        if (anterior_)
            ::setenv("XDG_CONFIG_HOME", anterior_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    // Writes a small settings file; only its existence matters here.
    static void Crea(const fs::path& p) { std::ofstream(p) << "[Cuentas]\n"; }

    pruebas::DirTemporal dir_;
    fs::path programa_, usuario_;
    std::optional<std::string> anterior_;
};

TEST_F(Configuracion, ElFicheroJuntoAlProgramaSiExisteYSePuedeEscribir) {
    // With no file beside the program, the path in the user folder is returned whether or not a
    // file exists there.
    EXPECT_EQ(FicheroConfiguracion(programa_, "Modelos.ini"), usuario_ / "Modelos.ini");
    Crea(programa_ / "MODELOS.INI");
    // The name matches regardless of case, and the result keeps the case found on disk.
    EXPECT_EQ(FicheroConfiguracion(programa_, "Modelos.ini"), programa_ / "MODELOS.INI");
    // An empty program folder gives an empty path.
    EXPECT_EQ(FicheroConfiguracion("", "Modelos.ini"), fs::path());
}

TEST_F(Configuracion, UnFicheroQueNoSePuedeEscribirLlevaALaCarpetaDelUsuario) {
    // Root ignores the missing write permission, so the lookup would not be sent elsewhere.
    if (::geteuid() == 0) GTEST_SKIP() << "el administrador puede escribir en todo";
    Crea(programa_ / "Modelos.ini");
    // With the file present, taking write permission from the program folder sends the lookup to
    // the user folder.
    fs::permissions(programa_, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(FicheroConfiguracion(programa_, "Modelos.ini"), usuario_ / "Modelos.ini");
    // Gives write permission back so the folder's entries can be deleted afterwards.
    fs::permissions(programa_, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(Configuracion, SinXdgLaCarpetaEstaEnElInicioDelUsuario) {
    ::unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (!home) GTEST_SKIP() << "sin HOME";
    // With XDG_CONFIG_HOME unset, the folder is HOME/.config/modelos; TearDown puts the variable
    // back.
    EXPECT_EQ(DirectorioConfiguracionUsuario(), fs::path(home) / ".config" / "modelos");
}

TEST_F(Configuracion, LaMarcaCuentaEnCualquieraDeLosDos) {
    EXPECT_FALSE(ExisteMarca(programa_, "QUELDAR.CFG"));
    // A mark in the user folder counts even when its case differs from the name asked for.
    Crea(usuario_ / "queldar.cfg");
    EXPECT_TRUE(ExisteMarca(programa_, "QUELDAR.CFG"));
    fs::remove(usuario_ / "queldar.cfg");
    Crea(programa_ / "QUELDAR.CFG");
    EXPECT_TRUE(ExisteMarca(programa_, "QUELDAR.CFG"));
    // With no program folder and no mark left in the user folder, none is found.
    EXPECT_FALSE(ExisteMarca("", "QUELDAR.CFG"));
}

}  // namespace
