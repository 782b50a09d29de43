// The gathering into the scratch table and the whole export on native stores
// made line by line: the cases the fixtures do not hold and the failures.
#include "models/340/carga340.h"

#include <gtest/gtest.h>

#include <fstream>

#include "comun340.h"
#include "datos340.h"
#include "empresa/periodos.h"
#include "models/340/exporta340.h"
#include "support/error.h"

using namespace modelos;
using pruebas::Datos340;
using pruebas::Escenario340;
using pruebas::Linea;
using pruebas::Linea340;

namespace {

const char* const kEmitidas = "FacturasEmitidas";
const char* const kRecibidas = "FacturasRecibidas";

// The scratch rows in index order, as "CLAVECODIGO ID DOCUMENTO".
std::vector<std::string> Filas(db::Conexion& c) {
    std::vector<std::string> r;
    auto q = c.Selecciona(
        "SELECT CLAVECODIGO, ID, DOCUMENTO FROM AuxiliarRegistrosIvaExportacion340 "
        "ORDER BY CLAVECODIGO, ID");
    while (q.Siguiente()) r.push_back(q.Texto(0) + " " + q.Texto(1) + " " + q.Texto(2));
    return r;
}

// The accounts cover the postal code and country cases that PaisYProvinciaDeLaCuenta checks: a
// full code, a four-digit code, empty and missing codes, a letter code, and countries given as FR,
// blanks or " es ".
class Carga340Test : public ::testing::Test {
  protected:
    Carga340Test() : datos(e.datos.Ruta()) {
        datos.Cuenta("43000001", "08001");
        datos.Cuenta("43000002", "8001", "ES");
        datos.Cuenta("43000003", "", "FR");
        datos.Cuenta("43000004", std::nullopt, "  ");
        datos.Cuenta("43000005", "AD500", " es ");
    }

    // The context is built from datos only on the first call and reused after that, so a test can
    // set ctx itself beforehand. The default period is code 2.
    std::filesystem::path Exporta(int codigo = 2) {
        if (!ctx.BaseEmpresa) ctx = datos.Contexto();
        return Exporta340(ctx, e.Parametros(codigo, "Segundo Trimestre"), informe);
    }

    // e has to be declared before datos, because members are built in declaration order and the
    // constructor passes e.datos.Ruta() to datos.
    Escenario340 e;
    Datos340 datos;
    ContextoEmpresa ctx;
    pruebas::InformeContador informe;
};

TEST_F(Carga340Test, UnaFilaPorBaseNoNulaYOtraPorLaExenta) {
    auto l = Linea("000001", 1000);
    l.base[2] = -50;  // a negative base still gives a row
    l.iva[2] = 4;
    l.impIva[2] = -2;
    l.rec[0] = 5.2;
    l.impRec[0] = 52;
    l.rec[2] = 0.5;  // rate without amount: not set
    l.exenta = 300;
    l.total = 1500;
    l.efectivo = 7000;
    l.ticketIni = 3;
    l.ticketFin = 9;
    datos.Linea(kEmitidas, l);
    datos.Linea(kEmitidas, Linea("000002", 0));  // nothing to declare, but read
    Exporta();

    auto q = ctx.BaseEmpresa->Selecciona(
        "SELECT * FROM AuxiliarRegistrosIvaExportacion340 ORDER BY CLAVECODIGO, ID");
    struct Esperada {
        double importe, base, porcentaje, cuota;
        std::optional<double> porcenRec, impRecargo;
    };
    // IMPORTE is the base plus its VAT amount and leaves out the surcharge: 1000 + 210 = 1210 and
    // -50 - 2 = -52. The exempt row carries the whole line total of 1500, a base of 300 and a zero
    // rate and amount.
    const Esperada esperadas[] = {{1210, 1000, 21, 210, 5.2, 52},
                                  {-52, -50, 4, -2, std::nullopt, std::nullopt},
                                  {1500, 300, 0, 0, std::nullopt, std::nullopt}};
    long long id = 0;
    for (const Esperada& x : esperadas) {
        ASSERT_TRUE(q.Siguiente());
        EXPECT_EQ(q.Entero("ID"), ++id);
        EXPECT_EQ(q.Texto("TIPO") + q.Texto("MODELO") + q.Texto("EJERCICIO"), "23402023");
        EXPECT_EQ(q.Texto("NIFDECLARANTE"), "B46000018");
        EXPECT_EQ(q.Texto("NIFDECLARADO"), "B12345678");
        EXPECT_EQ(q.Texto("TIPOHOJA") + q.Texto("CLAVECODIGO") + q.Texto("Tipo_Orig"), "DEE");
        EXPECT_EQ(q.Texto("CODIGOPROVINCIA"), "08");
        EXPECT_DOUBLE_EQ(q.Doble("IMPORTE"), x.importe);
        EXPECT_DOUBLE_EQ(q.Doble("B_IMPONIBLE"), x.base);
        EXPECT_DOUBLE_EQ(q.Doble("PORCEN_IVA"), x.porcentaje);
        EXPECT_DOUBLE_EQ(q.Doble("IMP_IVA"), x.cuota);
        EXPECT_EQ(q.EsNulo("PORCEN_REC"), !x.porcenRec);
        EXPECT_EQ(q.EsNulo("IMP_RECARGO"), !x.impRecargo);
        if (x.porcenRec) {
            EXPECT_DOUBLE_EQ(q.Doble("PORCEN_REC"), *x.porcenRec);
        }
        // The whole line's cash and tickets on every row; the unset columns null.
        EXPECT_DOUBLE_EQ(q.Doble("EFECTIVO"), 7000);
        // One comparison checks both tickets: 3 * 100 + 9 = 309.
        EXPECT_EQ(q.Entero("Ticket_Ini") * 100 + q.Entero("Ticket_Fin"), 309);
        EXPECT_EQ(q.Texto("FECHA_EXP") + q.Texto("FECHA_OPERA"), "2023-05-102023-05-10");
        EXPECT_EQ(q.Texto("CUENTAC") + "|" + q.Texto("DIR_INTRA") + "|" + q.Texto("POB_INTRA") +
                      "|" + q.Texto("CP_INTRA"),
                  "43000001|Calle 43000001|Poblacion 43000001|08001");
        for (const char* nulo : {"CODIGOPAIS", "RESTO", "TIPO_IMPO", "ISO_PAIS"})
            EXPECT_TRUE(q.EsNulo(nulo)) << nulo;
    }
    EXPECT_FALSE(q.Siguiente());
    // Only three rows come out of the two lines: the zero line adds none.
    EXPECT_EQ(informe.maximo, 3);
    EXPECT_EQ(informe.avance, 3);
}

TEST_F(Carga340Test, PeriodoCentrosYDiarios) {
    auto l = Linea("000001", 100);
    l.liq = 1;  // another period
    datos.Linea(kEmitidas, l);
    const std::pair<const char*, const char*> casos[] = {
        {"", "VEN"},    {"ZZZZ", "VEN"}, {"ZZZZZ", "VEN"}, {"zzzz", "VEN"},
        {"01", "ZZZZ"}, {"01", "ZZZZ0"}, {"01", "ven"},
    };
    int n = 10;
    for (auto [centro, diario] : casos) {
        l = Linea("0000" + std::to_string(n++), 100);
        l.centro = centro;
        l.diario = diario;
        datos.Linea(kEmitidas, l);
    }
    // The lines are numbered 10 to 16. Only 10, 11 and 14 fall inside the default centre and
    // journal ranges; "zzzz" and "ven" are left out while their upper-case forms are kept.
    Exporta();
    EXPECT_EQ(Filas(*ctx.BaseEmpresa),
              (std::vector<std::string>{"E 1 F-000010", "E 2 F-000011", "E 3 F-000014"}));

    // A narrower range on the page.
    auto p = e.Parametros(2, "Segundo Trimestre");
    p.DCentro = "01";
    p.HCentro = "01";
    // The second export uses the same context and replaces the scratch rows, so the one line left
    // is numbered from 1 again.
    Exporta340(ctx, p, informe);
    EXPECT_EQ(Filas(*ctx.BaseEmpresa), (std::vector<std::string>{"E 1 F-000014"}));
}

// A code that is no period (a damaged value) is in no period and is no
// settled period; the export says once how many lines and which codes.
TEST_F(Carga340Test, PeriodoQueNoExiste) {
    int n = 10;
    for (const int liq : {9, 2, 9, 35}) {
        auto l = Linea("0000" + std::to_string(n++), 100);
        l.liq = liq;
        datos.Linea(kEmitidas, l);
    }
    auto r = Linea("000001", 100);
    r.liq = 9;
    datos.Linea(kRecibidas, r);
    Exporta();
    EXPECT_EQ(Filas(*ctx.BaseEmpresa), (std::vector<std::string>{"E 1 F-000011"}));
    // The three issued lines and the one received line with unknown codes make one warning about 4
    // lines. It lists each code once, ascending.
    ASSERT_EQ(informe.avisos.size(), 1u);
    EXPECT_NE(informe.avisos[0].find("4 líneas de los registros de IVA de"), std::string::npos)
        << informe.avisos[0];
    EXPECT_NE(informe.avisos[0].find("tienen un periodo de liquidación que no existe (9, 35): no "
                                     "entran en ningún periodo."),
              std::string::npos)
        << informe.avisos[0];
    const auto periodos = CargaPeriodos(*ctx.BaseEmpresa);
    ASSERT_EQ(periodos.size(), 1u);
    EXPECT_EQ(periodos[0].codigo, 2);
}

TEST_F(Carga340Test, BienesDeInversionEnElLibroIConUnaSolaNumeracion) {
    auto inversion = [](const std::string& r) {
        auto l = Linea(r, 100);
        l.tipo = 4;
        return l;
    };
    datos.Linea(kRecibidas, inversion("000001"));
    datos.Linea(kRecibidas, Linea("000002", 100));
    datos.Linea(kEmitidas, Linea("000003", 100));
    datos.Linea(kEmitidas, inversion("000004"));
    Exporta();
    EXPECT_EQ(Filas(*ctx.BaseEmpresa), (std::vector<std::string>{"E 1 F-000003", "I 1 F-000004",
                                                                 "I 2 F-000001", "R 1 F-000002"}));

    // The marker keeps them in their register's book; its name's case does not matter.
    std::ofstream(e.programa.Ruta() / "queldar.cfg") << "";
    // After the marker file appears, the same context gives each register its own book again,
    // numbered from 1 per key.
    Exporta();
    EXPECT_EQ(Filas(*ctx.BaseEmpresa), (std::vector<std::string>{"E 1 F-000003", "E 2 F-000004",
                                                                 "R 1 F-000001", "R 2 F-000002"}));
}

TEST_F(Carga340Test, PaisYProvinciaDeLaCuenta) {
    const std::pair<const char*, const char*> esperados[] = {
        {"43000001", "08|"}, {"43000002", "80|"},   {"43000003", "00|FR"},
        {"43000004", "00|"}, {"43000005", "00|es"}, {"49999999", "00|"},
    };
    int n = 1;
    for (auto [cuenta, esperado] : esperados) {
        auto l = Linea("00000" + std::to_string(n++), 100, cuenta);
        l.exenta = 10;  // the exempt row follows the same rule
        datos.Linea(kRecibidas, l);
    }
    Exporta();
    auto q = ctx.BaseEmpresa->Selecciona(
        "SELECT CUENTAC, CODIGOPROVINCIA, ISO_PAIS FROM AuxiliarRegistrosIvaExportacion340 "
        "ORDER BY CLAVECODIGO, ID");
    // Each account gives two received rows, the base and the exempt one, and the ORDER BY returns
    // them one after the other in the order they were stored.
    for (auto [cuenta, esperado] : esperados) {
        for (int fila = 0; fila < 2; ++fila) {
            ASSERT_TRUE(q.Siguiente());
            EXPECT_EQ(q.Texto(0), cuenta);
            EXPECT_EQ(q.Texto(1) + "|" + q.Texto(2), esperado) << cuenta;
        }
    }
}

// A NIF longer than its field is cut; the user hears of it once per party.
TEST_F(Carga340Test, NifMasLargoQueSuCampoSeAvisaUnaVez) {
    for (const char* registroi : {"000001", "000002"}) {
        auto l = Linea(registroi, 100);
        l.cif = "B-1234567890";
        datos.Linea(kEmitidas, l);
    }
    auto extranjero = Linea("000003", 100, "43000003");
    // This NIF is 13 characters and fits its 20 positions, so it adds no warning.
    extranjero.cif = "FR12345678901";  // fits the 20 positions of a foreign NIF
    datos.Linea(kEmitidas, extranjero);
    const auto r = pruebas::Registros(pruebas::LeeFichero(Exporta()));
    ASSERT_EQ(r.size(), 4u);
    // The hyphen is dropped and the remaining 11 characters are cut to 9. Both lines share that
    // NIF, yet only one warning follows.
    EXPECT_EQ(r[1].substr(17, 9), "B12345678");
    ASSERT_EQ(informe.avisos.size(), 1u);
    EXPECT_EQ(informe.avisos[0],
              "El NIF B1234567890 del declarado Cliente de Prueba, S.L. tiene más de 9 "
              "caracteres y se escribe recortado.");
}

TEST(CodigoProvincia340, DosPrimerasCifras) {
    // The table shows that only two leading digits make a province: "4", blanks, letters and a
    // minus sign give 00.
    for (auto [postal, provincia] :
         std::initializer_list<std::pair<const char*, const char*>>{{"08001", "08"},
                                                                    {"8001", "80"},
                                                                    {"", "00"},
                                                                    {"4", "00"},
                                                                    {"     ", "00"},
                                                                    {"AD500", "00"},
                                                                    {"-1000", "00"},
                                                                    {"46", "46"}})
        EXPECT_EQ(CodigoProvincia340(postal), provincia) << postal;
}

TEST(SiguienteId340, NumeracionPorClave) {
    // Each key keeps its own count, starting at 1, and other keys leave it alone.
    Ids340 ids;
    EXPECT_EQ(SiguienteId340(ids, "E"), 1);
    EXPECT_EQ(SiguienteId340(ids, "E"), 2);
    EXPECT_EQ(SiguienteId340(ids, "I"), 1);
    EXPECT_EQ(SiguienteId340(ids, "E"), 3);
    EXPECT_EQ(SiguienteId340(ids, "R"), 1);
}

TEST_F(Carga340Test, DosExportacionesSeguidasEmpiezanDeCero) {
    datos.Linea(kEmitidas, Linea("000001", 100));
    const auto ruta = Exporta();
    const std::string primera = pruebas::LeeFichero(ruta);
    Exporta();
    EXPECT_EQ(Filas(*ctx.BaseEmpresa), (std::vector<std::string>{"E 1 F-000001"}));
    // The path is the same on both runs, and the scratch table is emptied before it is filled
    // again.
    EXPECT_EQ(pruebas::LeeFichero(ruta), primera);  // the file is replaced, not appended to
}

TEST_F(Carga340Test, UnFalloAlLeerConservaLaTablaAnterior) {
    datos.Linea(kEmitidas, Linea("000001", 100));
    Exporta();
    // The received register fails after the issued one has been gathered.
    ctx.BaseEmpresa->Ejecuta("ALTER TABLE FacturasRecibidas DROP COLUMN Ticket_Fin");
    EXPECT_THROW(Exporta(), Error);
    // The scratch table still holds the earlier export's row, so the failed run left it as it was.
    EXPECT_EQ(Filas(*ctx.BaseEmpresa), (std::vector<std::string>{"E 1 F-000001"}));
}

TEST_F(Carga340Test, LosTotalesSeRedondeanTrasCadaSuma) {
    // A currency without decimals: 0.6 three times gives 1, 2, 3 (not 1.8 -> 2).
    Escenario340 e0;
    // The second argument gives the currency no decimals. e0 is a separate scenario with its own
    // data and output, so the fixture's store and report are untouched.
    Datos340 d0(e0.datos.Ruta(), 0);
    for (const char* r : {"000001", "000002", "000003"}) {
        auto l = Linea(r, 0.6);
        // In a currency with no decimals each 0.4 rounds to 0, so the VAT amounts add nothing.
        l.impIva[0] = 0.4;
        d0.Linea(kEmitidas, l);
    }
    auto c0 = d0.Contexto();
    InformeMudo mudo;
    const auto registros = pruebas::Registros(
        pruebas::LeeFichero(Exporta340(c0, e0.Parametros(2, "Segundo Trimestre"), mudo)));
    ASSERT_EQ(registros.size(), 4u);
    EXPECT_EQ(registros[0].substr(146, 54),
              " 00000000000000300 00000000000000000 00000000000000300");
}

TEST_F(Carga340Test, SinPeriodoNoSeTocaNada) {
    datos.Linea(kEmitidas, Linea("000001", 100));
    Exporta();
    auto p = e.Parametros(0, "");
    try {
        Exporta340(ctx, p, informe);
        FAIL();
    } catch (const Error& error) {
        // No period is selected, so the export fails before touching anything: the scratch row of
        // the first export stays and the output folder still holds only its one file.
        EXPECT_STREQ(error.what(), "No se ha seleccionado ningún periodo");
    }
    EXPECT_EQ(Filas(*ctx.BaseEmpresa), (std::vector<std::string>{"E 1 F-000001"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(e.salida.Ruta()), {}), 1);
}

TEST_F(Carga340Test, UnImporteQueNoCabeDejaElFicheroAnterior) {
    datos.Linea(kEmitidas, Linea("000001", 100));
    const auto ruta = Exporta();
    const std::string anterior = pruebas::LeeFichero(ruta);

    // The context is emptied before a second Datos340 is made over the same data path. Exporta
    // then uses the context set just below, because BaseEmpresa is no longer null.
    ctx = {};
    Datos340 otra(e.datos.Ruta());
    otra.Cuenta("43000001", "08001");
    otra.Linea(kEmitidas, Linea("000001", 100));
    otra.Linea(kEmitidas, Linea("000002", 12345678901.5));
    ctx = otra.Contexto();
    try {
        Exporta();
        FAIL();
    } catch (const Error& error) {
        const std::string m = error.what();
        // The error names both the field that the amount of 12345678901.5 overflows and the
        // invoice it comes from. The earlier file is kept byte for byte, and no new file appears.
        EXPECT_NE(m.find("BASEIMPONIBLE"), std::string::npos) << m;
        EXPECT_NE(m.find("F-000002"), std::string::npos) << m;
    }
    EXPECT_EQ(pruebas::LeeFichero(ruta), anterior);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(e.salida.Ruta()), {}), 1);
}

TEST_F(Carga340Test, ErroresDeDatosYDeSalida) {
    datos.Linea(kEmitidas, Linea("000001", 100));
    ctx = datos.Contexto();

    auto p = e.Parametros(2, "Segundo Trimestre");
    // A fiscal year that is not a number fails the export.
    p.Ejercicio = "dos mil";
    EXPECT_THROW(Exporta340(ctx, p, informe), Error);

    p = e.Parametros(2, "Segundo Trimestre");
    p.DirExportacion = e.salida.Ruta() / "no-existe";
    try {
        Exporta340(ctx, p, informe);
        FAIL();
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("el directorio no existe"), std::string::npos);
    }

    ctx.BaseEmpresa->Ejecuta("ALTER TABLE FacturasRecibidas DROP COLUMN Ticket_Fin");
    try {
        Exporta();
        FAIL();
    } catch (const Error& error) {
        const std::string m = error.what();
        EXPECT_NE(m.find("No se encuentra la columna Ticket_Fin en la tabla FacturasRecibidas"),
                  std::string::npos)
            << m;
    }
    // None of the three failures leaves a file in the output folder.
    EXPECT_TRUE(std::filesystem::is_empty(e.salida.Ruta()));
}

TEST_F(Carga340Test, PlanContableSinDomicilio) {
    // A missing Domicilio column stops the export with an error naming it. A missing COD_PAIS, in
    // the next test, only warns.
    datos.Empresa().Ejecuta("ALTER TABLE PlanContable DROP COLUMN Domicilio");
    datos.Linea(kEmitidas, Linea("000001", 100));
    try {
        Exporta();
        FAIL();
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("No se encuentra la columna Domicilio"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(Carga340Test, PlanContableSinCodPais) {
    datos.Empresa().Ejecuta("ALTER TABLE PlanContable DROP COLUMN COD_PAIS");
    datos.Linea(kEmitidas, Linea("000001", 100, "43000003"));
    Exporta();
    // Account 43000003 has country FR, yet with the column gone its row has a null ISO_PAIS.
    auto q = ctx.BaseEmpresa->Selecciona("SELECT ISO_PAIS FROM AuxiliarRegistrosIvaExportacion340");
    ASSERT_TRUE(q.Siguiente());
    EXPECT_TRUE(q.EsNulo(0));
    // Said once, naming the column and what is done without it.
    ASSERT_EQ(informe.avisos.size(), 1u);
    EXPECT_NE(informe.avisos[0].find("no tiene la columna COD_PAIS: cada contraparte se declara "
                                     "sin país de residencia"),
              std::string::npos)
        << informe.avisos[0];
}

}  // namespace
