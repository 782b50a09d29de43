// Model 347 on small native stores made line by line: what the Access
// fixtures cannot hold (failed invoices, amounts too large, broken schemas)
// and the behaviour around the file.
#include <gtest/gtest.h>

#include "comun347.h"
#include "datos347.h"
#include "support/error.h"

namespace {

using pruebas::FilaAuxiliar;
using pruebas::Linea347;

// Each test gets its own data and output directories. Datos347 creates the stores when it is
// built. ctx keeps the company after Exporta so Fila and Filas can read the scratch table.
class Carga347 : public ::testing::Test {
  protected:
    pruebas::DirTemporal datos, salida;
    pruebas::Datos347 d{datos.Ruta()};
    pruebas::InformeAnota informe;

    // "43000001" is Linea347's default cuenta, so lines that don't name one find this account,
    // with postal code 46001 and no province.
    void SetUp() override { d.Cuenta("43000001", "46001"); }

    void Emitida(Linea347 l) { d.Linea("FacturasEmitidas", l); }
    void Recibida(Linea347 l) { d.Linea("FacturasRecibidas", l); }

    // Runs the export with the page's values for 2023, changed by `ajusta`.
    template <typename F = void (*)(modelos::Parametros347&)>
    std::filesystem::path Exporta(F ajusta = [](modelos::Parametros347&) {}) {
        // Contexto releases d's connection; later writes in a test go through ctx.BaseEmpresa.
        ctx = d.Contexto();
        auto p = pruebas::Parametros2023(salida.Ruta());
        ajusta(p);
        return modelos::Exporta347(ctx, p, informe);
    }
    std::map<std::string, std::string> Fila(const std::string& clave, const std::string& nif) {
        return FilaAuxiliar(*ctx.BaseEmpresa, clave, nif);
    }
    long long Filas() { return ctx.BaseEmpresa->CuentaFilas("AuxiliarRegistrosIvaExportacion"); }

    modelos::ContextoEmpresa ctx;
};

TEST_F(Carga347, FacturaQueFallaSeAvisaYNoDejaRastro) {
    Emitida({.registroi = "000001", .fecha = "2023-02-15", .total = 4000});
    // A NIF that does not fit NIFDECLARADO: no row is created.
    Emitida({.registroi = "000002", .cif = "ES-B12345674-000001", .total = 5000});
    // Bases whose sum is no number: the party's row keeps what it had, the
    // reverse-charge mark included.
    Emitida(
        {.registroi = "000003", .fecha = "2023-05-10", .tipo = 6, .base1 = 1e308, .base2 = 1e308});
    Emitida({.registroi = "000004", .fecha = "2023-05-10", .total = 100});
    auto ruta = Exporta();

    ASSERT_EQ(informe.avisos.size(), 2u);
    // The hyphens are removed before the length is checked: "ES-B12345674-000001" becomes 17
    // characters.
    EXPECT_EQ(informe.avisos[0], "000002--El NIF ESB12345674000001 tiene más de 15 caracteres.");
    EXPECT_EQ(informe.avisos[1].rfind("000003--", 0), 0u) << informe.avisos[1];
    EXPECT_EQ(Filas(), 1);
    auto fila = Fila("B", "B12345674");
    EXPECT_EQ(fila["IMPORTE"], "4100");
    EXPECT_EQ(fila["Imp_1Tri"], "4000");
    EXPECT_EQ(fila["Imp_2Tri"], "100");
    EXPECT_EQ(fila["Op_Suj_Pas"], "0");
    // The file holds the declarant plus the one party, whose 4100 reaches the threshold.
    EXPECT_EQ(pruebas::Registros347(ruta).size(), 2u);
    EXPECT_EQ(informe.avance, informe.maximo);
}

// With a second thread the received register is read meanwhile: the same
// rows, file and warnings, in the same order, as reading one after the other.
TEST_F(Carga347, LosDosRegistrosALaVezComoUnoTrasOtro) {
    d.Cuenta("40000001", "28001");
    Emitida({.registroi = "000001", .fecha = "2023-02-15", .total = 4000});
    Emitida({.registroi = "000002", .cif = "ES-B12345674-000001", .total = 5000});
    Emitida({.registroi = "000003", .cif = "X1234567L", .total = 3500, .nombre = "Émile"});
    Recibida({.registroi = "000001", .fecha = "2023-11-03", .total = 3200, .cuenta = "40000001"});
    Recibida({.registroi = "000002", .cif = "ES-A00000000-000002", .cuenta = "40000001"});
    Recibida({.registroi = "000003",
              .cif = "b12345674",
              .total = 7000,
              .cuenta = "40000001",
              .efectivo = 6500});

    struct Corrida {
        std::string fichero;
        std::vector<std::string> avisos;
        std::vector<std::map<std::string, std::string>> filas;
    };
    // informe is cleared so each run's warnings and progress are its own. The file is compared as
    // bytes, and the three rows are compared after each run.
    auto corre = [&](bool segundoHilo) {
        pruebas::SegundoHilo hilo(segundoHilo);
        informe = {};
        Corrida c;
        c.fichero = pruebas::LeeFichero(Exporta());
        c.avisos = informe.avisos;
        EXPECT_EQ(informe.avance, informe.maximo);
        for (auto [clave, nif] :
             {std::pair{"B", "B12345674"}, {"B", "X1234567L"}, {"A", "B12345674"}})
            c.filas.push_back(Fila(clave, nif));
        return c;
    };
    // Both runs use the same stores; the second export replaces the scratch table of the first.
    const Corrida uno = corre(false), dos = corre(true);
    ASSERT_EQ(uno.avisos.size(), 2u);
    EXPECT_EQ(uno.avisos[0].rfind("000002--", 0), 0u) << uno.avisos[0];
    EXPECT_EQ(uno.avisos[1].rfind("000002--", 0), 0u) << uno.avisos[1];
    EXPECT_NE(uno.avisos[1].find("A00000000"), std::string::npos) << uno.avisos[1];
    EXPECT_EQ(dos.avisos, uno.avisos);
    EXPECT_EQ(dos.fichero, uno.fichero);
    EXPECT_EQ(dos.filas, uno.filas);
    // Received 3200 plus 7000 for "b12345674", read under key A.
    EXPECT_EQ(uno.filas[2].at("IMPORTE"), "10200");  // "b12345674" is the same party
    EXPECT_EQ(Filas(), 3);
}

// A received register the return cannot read fails the run with the same
// message, after the same warnings of the issued one, with or without the
// second thread; the previous scratch table stays.
TEST_F(Carga347, RegistroRecibidoIlegibleConYSinSegundoHilo) {
    Emitida({.registroi = "000001", .total = 4000});
    Emitida({.registroi = "000002", .cif = "ES-B12345674-000001"});
    // This first run leaves one row in the scratch table, which must survive the failing runs.
    Exporta();
    ctx.BaseEmpresa->Ejecuta("ALTER TABLE FacturasRecibidas DROP COLUMN Efectivo");
    std::vector<std::string> mensajes;
    for (bool segundoHilo : {false, true}) {
        pruebas::SegundoHilo hilo(segundoHilo);
        informe = {};
        try {
            Exporta();
            ADD_FAILURE() << "debía fallar";
        } catch (const modelos::Error& e) {
            mensajes.push_back(e.what());
        }
        ASSERT_EQ(informe.avisos.size(), 1u);
        // The single warning is the issued line's, so the issued register is read before the
        // received one fails, in both modes.
        EXPECT_EQ(informe.avisos[0].rfind("000002--", 0), 0u) << informe.avisos[0];
        EXPECT_EQ(Filas(), 1);
    }
    EXPECT_EQ(mensajes[0], mensajes[1]);
    EXPECT_NE(mensajes[0].find("Efectivo"), std::string::npos) << mensajes[0];
}

TEST_F(Carga347, ProvinciaQueNoCabeEnDosCifras) {
    // The third argument sets COD_PROVINCIA to 123.
    d.Cuenta("43000002", "46001", 123);
    Emitida({.registroi = "000001", .cuenta = "43000002"});
    Exporta();
    ASSERT_EQ(informe.avisos.size(), 1u);
    EXPECT_EQ(informe.avisos[0],
              "000001--El código de provincia 123 de la cuenta 43000002 no cabe en dos cifras.");
    // The only line failed, so no row is made.
    EXPECT_EQ(Filas(), 0);
}

TEST_F(Carga347, ImporteQueNoCabeDetieneLaExportacionYConservaElFicheroAnterior) {
    const auto anterior = salida.Ruta() / "OP2023.347";
    {
        std::ofstream f(anterior, std::ios::binary);
        f << "fichero anterior";
    }
    // 1e13 is larger than 999999999999.99, the largest amount the 15-digit field takes (see the
    // next test).
    Emitida({.registroi = "000001", .total = 1e13});
    try {
        Exporta();
        FAIL() << "debía fallar";
    } catch (const modelos::Error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("B12345674"), std::string::npos) << m;
        EXPECT_NE(m.find("IMPORTE"), std::string::npos) << m;
    }
    EXPECT_EQ(pruebas::LeeFichero(anterior), "fichero anterior");
    std::size_t ficheros = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(salida.Ruta())) ++ficheros;
    // The directory held only the old file, so one entry means no temporary file was left.
    EXPECT_EQ(ficheros, 1u) << "queda un temporal";
    // The scratch table was filled before the file failed, and stays.
    EXPECT_EQ(Filas(), 1);
}

TEST_F(Carga347, ElMayorImporteQueCabe) {
    Emitida({.registroi = "000001", .total = 999999999999.99});
    auto r = pruebas::Registros347(Exporta());
    ASSERT_EQ(r.size(), 2u);
    // 999999999999.99 is 99999999999999 cents, written in 15 digits with a leading zero.
    EXPECT_EQ(pruebas::Campos(r[1])["IMPORTE"], "099999999999999");
}

TEST_F(Carga347, ErroresAntesDeLeerLosRegistros) {
    struct Caso {
        const char* que;
        void (*ajusta)(modelos::Parametros347&);
        std::string mensaje;
    };
    const Caso casos[] = {
        {"directorio que no existe",
         [](modelos::Parametros347& p) { p.DirExportacion = "/no-existe"; },
         "El directorio a exportar no existe. Directorio indicado: «/no-existe»."},
        {"ejercicio con letras", [](modelos::Parametros347& p) { p.Ejercicio = "20x3"; },
         "El ejercicio \"20x3\" no es un año válido."},
        {"ejercicio de cinco cifras", [](modelos::Parametros347& p) { p.Ejercicio = "20231"; },
         "El ejercicio \"20231\" no es un año válido."},
    };
    for (const auto& c : casos) {
        try {
            Exporta(c.ajusta);
            ADD_FAILURE() << c.que << ": debía fallar";
        } catch (const modelos::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.mensaje) << c.que;
        }
    }
    // All three errors are raised before the scratch table is ever created.
    EXPECT_FALSE(ctx.BaseEmpresa->NombreTabla("AuxiliarRegistrosIvaExportacion"));
}

TEST_F(Carga347, FaltaUnaColumnaDelRegistro) {
    d.Empresa().Ejecuta("ALTER TABLE FacturasRecibidas DROP COLUMN CRITERIO_CAJA");
    try {
        Exporta();
        FAIL() << "debía fallar";
    } catch (const modelos::Error& e) {
        EXPECT_NE(std::string(e.what()).find("No se encuentra la columna CRITERIO_CAJA en la tabla "
                                             "FacturasRecibidas"),
                  std::string::npos)
            << e.what();
    }
    // The missing column stops the run before anything is written to the output directory.
    EXPECT_TRUE(std::filesystem::is_empty(salida.Ruta()));
}

TEST_F(Carga347, FaltaElCodigoPostalDelPlanContable) {
    d.Empresa().Ejecuta("ALTER TABLE PlanContable DROP COLUMN C_Postal");
    EXPECT_THROW(Exporta(), modelos::Error);
}

TEST_F(Carga347, UnFalloAlLeerConservaLaTablaAnterior) {
    Emitida({.registroi = "000001", .total = 4000});
    Exporta();
    ASSERT_EQ(Filas(), 1);
    // ctx is cleared so the store can be opened directly; con.reset closes it again before the
    // next export.
    ctx = {};
    auto con = modelos::db::Conexion::Abre(datos.Ruta() / "001-2023.MDB");
    con->Ejecuta("ALTER TABLE FacturasRecibidas DROP COLUMN Cif");
    con.reset();
    EXPECT_THROW(Exporta(), modelos::Error);
    // The row from the first export is still there after the failed read.
    EXPECT_EQ(Filas(), 1);
}

TEST_F(Carga347, SegundaExportacionReemplazaLaTabla) {
    Emitida({.registroi = "000001", .total = 4000});
    Exporta();
    Exporta();
    // One row of 4000, not 8000, so the second run replaces the table instead of adding to it.
    EXPECT_EQ(Filas(), 1);
    EXPECT_EQ(Fila("B", "B12345674")["IMPORTE"], "4000");
}

TEST_F(Carga347, NifQueSoloDifiereEnMayusculasYBlancosInteriores) {
    Emitida({.registroi = "000001", .cif = "b-12345674", .nombre = "Primera"});
    Emitida({.registroi = "000002", .cif = "B 12345674", .nombre = "Segunda"});
    Emitida({.registroi = "000003", .cif = " B12.345.674 "});
    Exporta();
    EXPECT_EQ(Filas(), 1);
    auto fila = Fila("B", "b12345674");
    EXPECT_EQ(fila["IMPORTE"], "3000");
    EXPECT_EQ(fila["NOMBRE"], "Primera");
}

TEST_F(Carga347, OrdenDelIndiceNoElNatural) {
    // Natural order differs: the line first in "Indice" order creates the row.
    Emitida({.registroi = "000002", .nombre = "Segunda", .cuenta = "43000009"});
    Emitida({.registroi = "000001", .nombre = "Primera"});
    Exporta();
    auto fila = Fila("B", "B12345674");
    EXPECT_EQ(fila["NOMBRE"], "Primera");
    EXPECT_EQ(fila["CODIGOPROVINCIA"], "46");
}

// A native store's registers may change between runs: their order is
// worked out again every time.
TEST_F(Carga347, OrdenDelIndiceTrasAnadirUnaLinea) {
    Emitida({.registroi = "000002", .nombre = "Segunda"});
    Exporta();
    EXPECT_EQ(Fila("B", "B12345674")["NOMBRE"], "Segunda");
    // d's connection was released by Contexto, so the line goes in through the company's own
    // connection.
    ctx.BaseEmpresa->Ejecuta(
        "INSERT INTO FacturasEmitidas(registroi, Fecha, Centro, Diario, OperaTerceros, "
        "Cuenta_I, Cif, Nombre, TOTAL) VALUES('000001', '2023-03-01', '01', 'VEN', 1, "
        "'43000001', 'B12345674', 'Primera', 1000)");
    modelos::InformeMudo mudo;
    // The same ctx is reused without selecting the company again, and the new line still comes
    // first.
    modelos::Exporta347(ctx, pruebas::Parametros2023(salida.Ruta()), mudo);
    EXPECT_EQ(Fila("B", "B12345674")["NOMBRE"], "Primera");
}

TEST_F(Carga347, OrdenJetConMinusculasEnElIndice) {
    // Jet's order is "a2" before "B1", byte order the other way round.
    Emitida({.registroi = "B1", .nombre = "Segunda"});
    Emitida({.registroi = "a2", .nombre = "Primera"});
    Exporta();
    EXPECT_EQ(Fila("B", "B12345674")["NOMBRE"], "Primera");
}

TEST_F(Carga347, FechasConHoraYLimites) {
    Emitida({.registroi = "000001", .fecha = "2023-12-31 18:30:00", .total = 10});
    Emitida({.registroi = "000002", .fecha = "2023-01-01", .total = 20});
    Emitida({.registroi = "000003", .fecha = "2024-01-01 00:00:00", .total = 40});
    Emitida({.registroi = "000004", .fecha = "2022-12-31 23:59:59", .total = 80});
    Emitida({.registroi = "000005", .fecha = "", .total = 160});
    Exporta();
    auto fila = Fila("B", "B12345674");
    // 10 (2023-12-31 18:30, Q4) plus 20 (2023-01-01, Q1). The 2024 line, the 2022 line and the
    // empty date are left out. The row exists although 30 is below the threshold: the scratch
    // table keeps every party.
    EXPECT_EQ(fila["IMPORTE"], "30");
    EXPECT_EQ(fila["Imp_1Tri"], "20");
    EXPECT_EQ(fila["Imp_4Tri"], "10");
}

TEST_F(Carga347, RangosDeCentrosYDiarios) {
    struct Caso {
        const char* centro;
        const char* diario;
        bool entra;
    };
    // Ranges compare as text: "01A" lies between "01" and "01Z", "VEN1" lies within "VEN".."VEN9",
    // "VENZ" is beyond it, and "" is below "01".
    const Caso casos[] = {{"01", "VEN", true},  {"02", "VEN", false}, {"00", "VEN", false},
                          {"01", "COM", false}, {"01", "VEN1", true}, {"01", "VENZ", false},
                          {"01A", "VEN", true}, {"", "VEN", false}};
    int n = 0;
    for (const auto& c : casos) {
        char id[8];
        std::snprintf(id, sizeof id, "%06d", ++n);
        // Each line has its id as CIF, so each case lands in its own row.
        Emitida({.registroi = id, .cif = id, .total = 1, .centro = c.centro, .diario = c.diario});
    }
    Exporta([](modelos::Parametros347& p) {
        p.DCentro = "01";
        p.HCentro = "01Z";
        p.DDiario = "VEN";
        p.HDiario = "VEN9";
    });
    n = 0;
    for (const auto& c : casos) {
        char id[8];
        std::snprintf(id, sizeof id, "%06d", ++n);
        EXPECT_EQ(!Fila("B", id).empty(), c.entra) << c.centro << " " << c.diario;
    }
}

TEST_F(Carga347, CentroConLetrasDelJuegoWindows) {
    // Byte by byte in the Windows code page "€" (128) < "Ñ" (209); in UTF-8
    // the order is the other way round.
    Emitida({.registroi = "000001", .cif = "A1", .centro = "Ñ"});
    Emitida({.registroi = "000002", .cif = "A2", .centro = "Z"});
    Exporta([](modelos::Parametros347& p) {
        p.DCentro = "€";
        p.HCentro = "Ñ";
    });
    EXPECT_FALSE(Fila("B", "A1").empty());
    EXPECT_TRUE(Fila("B", "A2").empty());
}

TEST_F(Carga347, UmbralMayorOIgual) {
    Emitida({.registroi = "000001", .cif = "A1", .total = 3005.06});
    Emitida({.registroi = "000002", .cif = "A2", .total = 3005.05});
    Recibida({.registroi = "000001", .cif = "A3", .total = -4000});
    auto todos = pruebas::Registros347(Exporta());
    ASSERT_EQ(todos.size(), 2u);
    // Only 3005.06 reaches the default threshold; 3005.05 stays out.
    EXPECT_EQ(pruebas::Campos(todos[1])["NIF_DECLARADO"], "A1       ");
    // Nine-digit party count, sign and 15-digit total in cents, laid out as in TotalesCuadran.
    EXPECT_EQ(todos[0].substr(135, 25), "000000001 000000000300506");

    auto negativos =
        pruebas::Registros347(Exporta([](modelos::Parametros347& p) { p.Cantidad = -4000; }));
    // With Cantidad -4000 all three parties reach it, -4000 by being equal. The key A record comes
    // first among the parties.
    ASSERT_EQ(negativos.size(), 4u);
    auto abono = pruebas::Campos(negativos[1]);
    EXPECT_EQ(abono["CLAVE_OPERACION"], "A");
    EXPECT_EQ(abono["SIGNO_IMPORTE"] + abono["IMPORTE"], "N000000000400000");
    // 3005.06 + 3005.05 - 4000
    EXPECT_EQ(negativos[0].substr(135, 25), "000000003 000000000201011");

    auto nadie =
        pruebas::Registros347(Exporta([](modelos::Parametros347& p) { p.Cantidad = 1e9; }));
    // No party reaches 1e9, so only the declarant record is left.
    EXPECT_EQ(nadie.size(), 1u);
}

// 100 + 412.07 + 2492.99 is exactly the threshold in cents, but the sum of the
// doubles in index order is 3005.0599999999995, below the double of 3005.06.
TEST_F(Carga347, TerceroJustoEnElUmbralConRestoDeLaSuma) {
    Emitida({.registroi = "000001", .total = 100});
    Emitida({.registroi = "000002", .fecha = "2023-05-10", .total = 412.07});
    Emitida({.registroi = "000003", .fecha = "2023-11-20", .total = 2492.99});
    auto r = pruebas::Registros347(Exporta());
    auto q = ctx.BaseEmpresa->Selecciona("SELECT IMPORTE FROM AuxiliarRegistrosIvaExportacion");
    ASSERT_TRUE(q.Siguiente());
    // The table keeps the raw double sum, below the threshold.
    EXPECT_LT(q.Doble(0), 3005.06);
    ASSERT_EQ(r.size(), 2u);
    auto c = pruebas::Campos(r[1]);
    // The party is still written, as 300506 cents.
    EXPECT_EQ(c["SIGNO_IMPORTE"] + c["IMPORTE"], " 000000000300506");
    EXPECT_EQ(r[0].substr(135, 25), "000000001 000000000300506");
}

TEST_F(Carga347, NifMasLargoQueSuCampoSeAvisaYSeRecorta) {
    Emitida({.registroi = "000001", .cif = "FR-47512345678", .total = 4000});
    Emitida({.registroi = "000002", .cif = "A12345678901", .total = 10});  // below the threshold
    auto r = pruebas::Registros347(Exporta());
    ASSERT_EQ(r.size(), 2u);
    // "FR-47512345678" loses its hyphen, leaving 13 characters, and is cut to its first 9.
    EXPECT_EQ(pruebas::Campos(r[1])["NIF_DECLARADO"], "FR4751234");
    // A12345678901 is also too long but stays below the threshold, is not written and raises no
    // warning.
    ASSERT_EQ(informe.avisos.size(), 1u);
    EXPECT_EQ(informe.avisos[0],
              "El NIF FR47512345678 del declarado Tercero de Prueba, S.L. (clave B) tiene más "
              "de 9 caracteres y se escribe recortado.");
}

TEST_F(Carga347, SinFacturasSoloElDeclarante) {
    auto r = pruebas::Registros347(
        Exporta([](modelos::Parametros347& p) { p.NombreEmpresa = "Nombre del Panel"; }));
    ASSERT_EQ(r.size(), 1u);
    // NombreEmpresa replaces the company's name, upper-cased and padded to 40. The company's NIF
    // B-46000018 is written without its hyphen.
    EXPECT_EQ(r[0].substr(0, 57), "13472023B46000018NOMBRE DEL PANEL                        ");
    EXPECT_EQ(r[0].substr(135, 25), "000000000 000000000000000");
    // With no lines, progress has a single step.
    EXPECT_EQ(informe.maximo, 1);
    EXPECT_EQ(informe.avance, 1);
}

TEST_F(Carga347, SinNombreDelPanelUsaElDeLaEmpresa) {
    auto r = pruebas::Registros347(Exporta());
    // With NombreEmpresa left empty, the name comes from Empresas, upper-cased, with Ñ as its
    // Windows code-page byte.
    EXPECT_EQ(r[0].substr(17, 40), modelos::AjustaTexto("PRUEBAS PE\xD1"
                                                        "ALVER, S.L.",
                                                        40));
}

}  // namespace
