/*
 * Checks that a mapped file shows its bytes exactly as written, including CR LF, a NUL and a
 * non-ASCII byte, that an empty file maps to no bytes, and that a missing path or a folder throws
 * Error with a message that starts by naming the path.
 */
#include "support/fichero_mapeado.h"

#include <gtest/gtest.h>

#include <fstream>

#include "comun.h"
#include "support/error.h"

namespace modelos {
namespace {

TEST(FicheroMapeado, BytesAsWrittenOrAMessageNamingTheFile) {
    pruebas::DirTemporal dir;
    const auto lleno = dir.Ruta() / "OP2023.347";
    // The length 8 is passed so the embedded NUL stays in the string.
    std::ofstream(lleno, std::ios::binary) << std::string("1\r\n2\0\xD1\r\n", 8);
    EXPECT_EQ(FicheroMapeado(lleno).Bytes(), std::string_view("1\r\n2\0\xD1\r\n", 8));
    const auto vacio = dir.Ruta() / "vacio.347";
    // Constructing the stream and dropping it at once creates an empty file.
    std::ofstream{vacio};
    EXPECT_TRUE(FicheroMapeado(vacio).Bytes().empty());

    const struct {
        std::filesystem::path ruta;
        std::string mensaje;
    } fallos[] = {
        {dir.Ruta() / "no-existe", "No existe el fichero " + (dir.Ruta() / "no-existe").string()},
        {dir.Ruta(), dir.Ruta().string() + " no es un fichero."},
    };
    for (const auto& f : fallos) {
        try {
            FicheroMapeado m(f.ruta);
            ADD_FAILURE() << f.ruta;
        } catch (const Error& e) {
            // rfind at 0 requires the message to start with the expected text; anything may follow
            // it.
            EXPECT_EQ(std::string(e.what()).rfind(f.mensaje, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace modelos
