// The summary after an export, read back from the file written.
#include "revision/resumen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "m347/comun347.h"
#include "m347/datos347.h"
#include "support/error.h"

namespace {

TEST(Resumen, Model347PartiesAndTotalFromTheFile) {
    pruebas::DirTemporal datos, salida;
    pruebas::Datos347 d(datos.Ruta());
    d.Cuenta("43000001", "46001");
    d.Linea("FacturasEmitidas", {.registroi = "1", .cif = "12345678Z", .total = 4000.5});
    d.Linea("FacturasRecibidas", {.registroi = "2", .cif = "B12345674", .total = 5000});
    d.Linea("FacturasEmitidas", {.registroi = "3", .cif = "X1234567L", .total = 100});
    auto ctx = d.Contexto();
    modelos::InformeMudo informe;
    const auto ruta = modelos::Exporta347(ctx, pruebas::Parametros2023(salida.Ruta()), informe);

    EXPECT_EQ(modelos::ResumenEnTexto(modelos::ResumenFichero("347", ruta)),
              "Fichero: " + ruta.string() +
                  "\nRegistros: 3\nFormato: modelo 347, diseño clásico\nPeriodo: ejercicio "
                  "2023\nDeclarados: 2\nImporte total: "
                  "9000,50\n");
    EXPECT_EQ(modelos::ResumenFichero("347", ruta, "01/01/2023 a 31/12/2023").periodo,
              "01/01/2023 a 31/12/2023");
    // A file of another return does not pass for this one.
    EXPECT_THROW(modelos::ResumenFichero("303", ruta), modelos::Error);
}

// A file of megabytes is read in pieces: records that straddle two pieces,
// and a last one without its CR LF, are each counted once.
TEST(Resumen, LargeFilesCountEveryRecord) {
    pruebas::DirTemporal datos, salida;
    pruebas::Datos347 d(datos.Ruta());
    d.Cuenta("43000001", "46001");
    d.Linea("FacturasEmitidas", {.registroi = "1", .cif = "12345678Z", .total = 4000.5});
    auto ctx = d.Contexto();
    modelos::InformeMudo informe;
    const auto ruta = modelos::Exporta347(ctx, pruebas::Parametros2023(salida.Ruta()), informe);
    std::string contenido;
    {
        std::ifstream f(ruta, std::ios::binary);
        contenido.assign(std::istreambuf_iterator<char>(f), {});
    }
    const auto corte = contenido.find("\r\n") + 2;
    const std::string primero = contenido.substr(0, corte), otro = contenido.substr(corte);
    for (const bool ultimoSinFin : {false, true}) {
        std::string grande = primero;
        for (int i = 0; i < 9000; ++i) grande += otro;
        if (ultimoSinFin) grande.resize(grande.size() - 2);
        std::ofstream(ruta, std::ios::binary | std::ios::trunc) << grande;
        EXPECT_EQ(modelos::ResumenFichero("347", ruta).registros, 9001) << ultimoSinFin;
    }
}

}  // namespace
