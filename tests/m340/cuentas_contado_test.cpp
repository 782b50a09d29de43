// The cash-sales accounts in the settings file: read in file order whatever
// the key names, saved as C0, C1, ... keeping the rest of the file.
#include "models/340/cuentas_contado.h"

#include <gtest/gtest.h>

#include <fstream>

#include "comun.h"
#include "support/error.h"

using namespace modelos;
using pruebas::DirTemporal;
using pruebas::LeeFichero;
using Lista = std::vector<std::string>;

namespace {

// Writes the bytes in binary mode so that CR LF and single-byte characters reach the file as
// given; the temporary stream is closed at the end of the statement, before the next call reads
// the file.
void Escribe(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

TEST(CuentasContado, SinFicheroOSinSeccionLaListaEstaVacia) {
    DirTemporal dir;
    // A missing file reads as an empty list, and so does a file whose only section is another one,
    // even when that section holds a key named C0.
    EXPECT_EQ(LeeCuentasContado(dir.Ruta() / "Modelos.ini"), Lista{});
    Escribe(dir.Ruta() / "Modelos.ini", "[Otra]\nC0=43000001\n");
    EXPECT_EQ(LeeCuentasContado(dir.Ruta() / "Modelos.ini"), Lista{});
}

TEST(CuentasContado, LeeLosValoresEnElOrdenDelFicheroSinMirarLasClaves) {
    DirTemporal dir;
    const auto ini = dir.Ruta() / "Modelos.ini";
    Escribe(ini,
            "[General]\nC0=no\n"
            "[cuentas]\r\n"
            "B=43000002\r\n"
            "; comentario\r\n"
            "\r\n"
            "A = 43000001 \r\n"
            "C7=\"43000003\"\r\n"
            "[Final]\nX=1\n");
    // Only the lines of the accounts section count, and "[cuentas]" matches the "Cuentas" written
    // elsewhere: the comment and the blank line are skipped, the blanks around "43000001" and the
    // quotes around "43000003" are dropped, and the C0 in [General] is not read.
    EXPECT_EQ(LeeCuentasContado(ini), (Lista{"43000002", "43000001", "43000003"}));
}

TEST(CuentasContado, GuardarRenumeraYConservaElRestoDelFichero) {
    DirTemporal dir;
    const auto ini = dir.Ruta() / "Modelos.ini";
    Escribe(ini,
            "; ajustes de Modelos\n"
            "[General]\n"
            "Directorio=C:\\TOLVANEX\n"
            "\n"
            "[Cuentas]\n"
            "A=43000001\n"
            "B=43000002\n"
            "\n"
            "[Ventanas]\n"
            "Ancho=800\n");
    GuardaCuentasContado(ini, {"43000001", "43000003"});
    // The old section goes with the blank line that followed it, the blank line before it stays,
    // and the new section is appended at the end with keys renumbered from C0.
    EXPECT_EQ(LeeFichero(ini),
              "; ajustes de Modelos\n"
              "[General]\n"
              "Directorio=C:\\TOLVANEX\n"
              "\n"
              "[Ventanas]\n"
              "Ancho=800\n"
              "[Cuentas]\n"
              "C0=43000001\n"
              "C1=43000003\n");
    EXPECT_EQ(LeeCuentasContado(ini), (Lista{"43000001", "43000003"}));
}

TEST(CuentasContado, UnaListaVaciaNoDejaSeccion) {
    DirTemporal dir;
    const auto ini = dir.Ruta() / "Modelos.ini";
    Escribe(ini, "[Cuentas]\r\nC0=43000001\r\n[General]\r\nX=1\r\n");
    GuardaCuentasContado(ini, {});
    // An empty list removes the section entirely instead of writing an empty header.
    EXPECT_EQ(LeeFichero(ini), "[General]\r\nX=1\r\n");  // keeps its CR LF
}

TEST(CuentasContado, GuardarCreaElFichero) {
    DirTemporal dir;
    const auto ini = dir.Ruta() / "Modelos.ini";
    GuardaCuentasContado(ini, {"43000099"});
    EXPECT_EQ(LeeFichero(ini), "[Cuentas]\nC0=43000099\n");
    // The new file uses LF line ends, and the directory holds only that one file after the save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Ruta()), {}), 1);
}

TEST(CuentasContado, UnFicheroEnElJuegoDeWindowsSigueEnEl) {
    DirTemporal dir;
    const auto ini = dir.Ruta() / "Modelos.ini";
    Escribe(ini,
            "[Cuentas]\r\nC0=4300\xD1"
            "A1\r\n[Otra]\r\nNombre=Pe\xF1"
            "a\r\n");
    // The bytes D1 and F1 are read as Ñ in UTF-8, then written back as single bytes, while the
    // other section comes through unchanged.
    EXPECT_EQ(LeeCuentasContado(ini), Lista{"4300ÑA1"});
    GuardaCuentasContado(ini, {"4300ÑA2"});
    EXPECT_EQ(LeeFichero(ini),
              "[Otra]\r\nNombre=Pe\xF1"
              "a\r\n[Cuentas]\r\nC0=4300\xD1"
              "A2\r\n");
}

TEST(CuentasContado, NoSePuedeGuardarYElFicheroQuedaComoEstaba) {
    DirTemporal dir;
    Escribe(dir.Ruta() / "fichero", "x");
    // The parent path is an ordinary file, so the save fails with Error.
    EXPECT_THROW(GuardaCuentasContado(dir.Ruta() / "fichero" / "Modelos.ini", {"43000001"}), Error);

    const auto ini = dir.Ruta() / "Modelos.ini";
    Escribe(ini, "[Cuentas]\nC0=43000001\n");
    // A value containing a line break is refused with Error, and the existing file keeps every
    // byte.
    EXPECT_THROW(GuardaCuentasContado(ini, {"430\n00002"}), Error);
    EXPECT_EQ(LeeFichero(ini), "[Cuentas]\nC0=43000001\n");
}

}  // namespace

namespace {

TEST(CuentasContado, FicheroDelDirectorioDelPrograma) {
    DirTemporal dir;
    // An empty program directory gives an empty path.
    EXPECT_EQ(FicheroCuentasContado(""), std::filesystem::path());
    Escribe(dir.Ruta() / "MODELOS.INI", "[Cuentas]\nC0=43000099\n");
    // The upper-case name already in the directory is the one returned.
    EXPECT_EQ(FicheroCuentasContado(dir.Ruta()), dir.Ruta() / "MODELOS.INI");
}

// The user's configuration folder may not exist before the first save.
TEST(CuentasContado, GuardarCreaLaCarpeta) {
    DirTemporal dir;
    const auto ini = dir.Ruta() / "config" / "modelos" / "Modelos.ini";
    GuardaCuentasContado(ini, {"43000099"});
    EXPECT_EQ(LeeCuentasContado(ini), Lista{"43000099"});
}

TEST(CuentasContado, GuardarConservaLosPermisos) {
    DirTemporal dir;
    const auto ini = dir.Ruta() / "Modelos.ini";
    Escribe(ini, "[General]\nClave=secreta\n");
    // Owner-only permissions are set here so that the check after the save can see whether the
    // save kept them.
    std::filesystem::permissions(
        ini, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    GuardaCuentasContado(ini, {"43000099"});
    EXPECT_EQ(std::filesystem::status(ini).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
