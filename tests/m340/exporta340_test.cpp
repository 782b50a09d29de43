// The model 340 export on the fixture companies. The expected values were
// worked out from the fixtures' JSON sources, apart from this program.
#include <gtest/gtest.h>

#include <fstream>

#include "comun340.h"
#include "models/340/disenos340.h"
#include "models/340/fichero340.h"
#include "support/error.h"
#include "support/registro.h"
#include "support/texto.h"

using namespace modelos;
using pruebas::Escenario340;
using pruebas::Registros;

namespace {

std::map<std::string, std::string> Campos(const std::string& registro) {
    const Diseno* d =
        registro[0] == '1' ? &DisenoDeclarante340() : DisenoDetalle340(registro.substr(98, 1));
    EXPECT_NE(d, nullptr);
    return LeeRegistro(*d, registro);
}

std::string Ajusta(const std::string& s, int n) {
    return AjustaTexto(s, n);
}

// Whole files of the fixtures, byte for byte.
struct CasoFichero {
    const char* fixture;
    int empresa;
    int codigo;
    const char* periodo;
    const char* numero;
    bool contadoYMarca;  // cash-sales account 43000099, QUELDAR.CFG, complementary declaration
    const char* fichero;
    std::size_t registros;
    unsigned long long huella;
};

// How a case is named in the test output.
void PrintTo(const CasoFichero& c, std::ostream* os) {
    *os << c.fixture << " " << c.empresa << " " << c.fichero << (c.contadoYMarca ? " +ini" : "");
}

class FicherosFixture : public ::testing::TestWithParam<CasoFichero> {};

TEST_P(FicherosFixture, CoincideByteAByte) {
    const CasoFichero& c = GetParam();
    Escenario340 e;
    SALTA_SIN_FIXTURE(c.fixture, e.datos.Ruta());
    auto ctx = SeleccionaEmpresa(e.datos.Texto(), c.empresa, 2023);
    auto p = e.Parametros(c.codigo, c.periodo);
    p.Numero = c.numero;
    if (c.contadoYMarca) {
        std::ofstream(e.programa.Ruta() / "Modelos.ini") << "[Cuentas]\nC0=43000099\n";
        std::ofstream(e.programa.Ruta() / "QUELDAR.CFG") << "";
        p.Tipo = TipoDeclaracion340::Complementaria;
        p.NumeroAnterior = " 3402023060001 ";
        p.Persona = "Ana Pérez";
        p.Telefono = " 961234567 ";
    }
    const auto mdb = e.datos.Ruta() / NombreBaseEmpresa(c.empresa, 2023);
    const std::string access = pruebas::LeeFichero(mdb);
    pruebas::InformeContador informe;
    const auto ruta = Exporta340(ctx, p, informe);
    EXPECT_EQ(pruebas::LeeFichero(mdb), access) << "the Access file must never be written";

    EXPECT_EQ(ruta, e.salida.Ruta() / c.fichero);
    const std::string bytes = pruebas::LeeFichero(ruta);
    EXPECT_EQ(bytes.size(), (c.registros + 1) * 502);
    for (const auto& r : Registros(bytes)) EXPECT_EQ(r.size(), 500u);
    EXPECT_EQ(pruebas::Huella(bytes), c.huella) << "el fichero no es el esperado";
    // The gauge: one step per register line read and one for the file.
    EXPECT_EQ(informe.avance, informe.maximo);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FicherosFixture,
    ::testing::Values(CasoFichero{"demo", 7, 1, "Primer Trimestre", "3402023030001", false,
                                  "Primer Trimestre_2023.340", 290, 0x53d4f272383fbe55ULL},
                      CasoFichero{"demo", 7, 20, "Octubre", "3402023030001", false,
                                  "Octubre_2023.340", 103, 0xd6d69475c93981e8ULL},
                      CasoFichero{"casos", 1, 2, "Segundo Trimestre", "3402023060001", false,
                                  "Segundo Trimestre_2023.340", 36, 0x93e9d95b47b8d321ULL},
                      CasoFichero{"casos", 1, 2, "Segundo Trimestre", "3402023060001", true,
                                  "Segundo Trimestre_2023.340", 36, 0x491e1d314c423c5dULL},
                      // A currency without decimals and a chart of accounts without COD_PAIS.
                      CasoFichero{"casos", 2, 1, "Primer Trimestre", "3402023030001", false,
                                  "Primer Trimestre_2023.340", 12, 0xe1aa7ece9df73764ULL}));

// A settled quarter of the demo company, field by field on a few records.
TEST(Exporta340, TrimestreCampoACampo) {
    Escenario340 e;
    SALTA_SIN_FIXTURE("demo", e.datos.Ruta());
    auto ctx = SeleccionaEmpresa(e.datos.Texto(), 7, 2023);
    InformeMudo informe;
    const auto r = Registros(
        pruebas::LeeFichero(Exporta340(ctx, e.Parametros(1, "Primer Trimestre"), informe)));
    ASSERT_EQ(r.size(), 291u);

    auto d = Campos(r[0]);
    EXPECT_EQ(d["TIPO"] + d["MODELO"] + d["EJERCICIO"], "13402023");
    EXPECT_EQ(d["NIFDECLARANTE"], "B97169023");
    EXPECT_EQ(d["NOMBRE"], Ajusta(Utf8ACp1252("SUMINISTROS HOSTELEROS PEÑALVER, S.L."), 40));
    EXPECT_EQ(d["SOPORTE"], "T");
    EXPECT_EQ(d["NUMERODECLARACION"], "3402023030001");
    EXPECT_EQ(d["TIPODECLARACION"], "  ");
    EXPECT_EQ(d["NUMEROANTERIOR"], "0000000000000");
    EXPECT_EQ(d["PERIODO"], "1T");
    EXPECT_EQ(d["NUMEROREGISTROS"], "000000290");
    EXPECT_EQ(d["SIGNOBASE"] + d["BASEIMPONIBLE"], " 00000000028080084");
    EXPECT_EQ(d["SIGNOCUOTA"] + d["CUOTAIMPUESTO"], " 00000000003970530");
    EXPECT_EQ(d["SIGNOTOTAL"] + d["IMPORTETOTAL"], " 00000000032050614");

    // B/23/00005: 283.99 at 10 % with 28.40 of VAT and 1.4 % surcharge of 3.98.
    d = Campos(r[1]);
    EXPECT_EQ(d["NIFDECLARADO"], "X9409806T");
    EXPECT_EQ(d["NOMBRE"], Ajusta(Utf8ACp1252("AUTOSERVICIO PEÑA LOPEZ"), 40));
    EXPECT_EQ(d["CODIGOPAIS"] + d["CLAVEIDENTIFICACION"], "ES1");
    EXPECT_EQ(d["NIFPAISRESIDENCIA"], Ajusta("", 20));
    EXPECT_EQ(d["CLAVELIBRO"] + d["CLAVEOPERACION"], "E ");
    EXPECT_EQ(d["FECHAEXPEDICION"] + d["FECHAOPERACION"], "2023010520230105");
    EXPECT_EQ(d["TIPOIMPOSITIVO"], "01000");
    EXPECT_EQ(d["SIGNOBASE"] + d["BASEIMPONIBLE"], " 0000000028399");
    EXPECT_EQ(d["SIGNOCUOTA"] + d["CUOTAIMPUESTO"], " 0000000002840");
    EXPECT_EQ(d["SIGNOTOTAL"] + d["IMPORTETOTAL"], " 0000000031239");
    EXPECT_EQ(d["BASECOSTE"], " 0000000000000");
    EXPECT_EQ(d["IDFACTURA"], Ajusta("B/23/00005", 40));
    EXPECT_EQ(d["NUMEROREGISTRO"], Ajusta("1", 18));
    EXPECT_EQ(d["FACTURAS"] + d["DESGLOSE"], "0000000101");
    EXPECT_EQ(d["RECARGO"], "00140");
    EXPECT_EQ(d["SIGNORECARGO"] + d["CUOTARECARGO"], " 0000000000398");
    EXPECT_EQ(d["IMPORTEMETALICO"] + d["EJERCICIOMETALICO"], "0000000000000000000");

    // A foreign customer (FR): exempt intra-community delivery of 3762.40.
    d = Campos(r[70]);
    EXPECT_EQ(d["NIFDECLARADO"], Ajusta("", 9));
    EXPECT_EQ(d["CODIGOPAIS"] + d["CLAVEIDENTIFICACION"], "FR2");
    EXPECT_EQ(d["NIFPAISRESIDENCIA"], Ajusta("FR42756803055", 20));
    EXPECT_EQ(d["TIPOIMPOSITIVO"], "00000");
    EXPECT_EQ(d["SIGNOBASE"] + d["BASEIMPONIBLE"], " 0000000376240");
    EXPECT_EQ(d["SIGNOTOTAL"] + d["IMPORTETOTAL"], " 0000000376240");

    // A credit note: -391.47 and -39.15.
    d = Campos(r[73]);
    EXPECT_EQ(d["IDFACTURA"], Ajusta("R/23/00001", 40));
    EXPECT_EQ(d["SIGNOBASE"] + d["BASEIMPONIBLE"], "N0000000039147");
    EXPECT_EQ(d["SIGNOCUOTA"] + d["CUOTAIMPUESTO"], "N0000000003915");
    EXPECT_EQ(d["SIGNOTOTAL"] + d["IMPORTETOTAL"], "N0000000043062");

    // Tickets 3079 to 3479 with 6885.45 received in cash: key B, cash with its year.
    d = Campos(r[128]);
    EXPECT_EQ(d["IDFACTURA"], Ajusta("T/23/00009", 40));
    EXPECT_EQ(d["CLAVEOPERACION"], "B");
    EXPECT_EQ(d["TICKETINICIAL"], Ajusta("3079", 40));
    EXPECT_EQ(d["TICKETFINAL"], Ajusta("3479", 40));
    EXPECT_EQ(d["IMPORTEMETALICO"] + d["EJERCICIOMETALICO"], "0000000006885452023");

    // Investment goods (TipoOperacion 4, received): book I, number 1, after all of E.
    d = Campos(r[188]);
    EXPECT_EQ(d["CLAVELIBRO"], "I");
    EXPECT_EQ(d["NUMEROREGISTRO"], Ajusta("1", 18));
    EXPECT_EQ(d["IDFACTURA"], Ajusta("INV-56038", 40));
    EXPECT_EQ(d["SIGNOBASE"] + d["BASEIMPONIBLE"], " 0000000166877");
    EXPECT_EQ(d["PRORRATA"] + d["REGULARIZACION"], "000 0000000000000");
    EXPECT_EQ(d["REGULARIZACIONDEDUCCION"], " 0000000000000");

    // A received invoice from Germany: deductible VAT repeated in the tail.
    d = Campos(r[238]);
    EXPECT_EQ(d["CLAVELIBRO"], "R");
    EXPECT_EQ(d["NUMEROREGISTRO"], Ajusta("50", 18));
    EXPECT_EQ(d["CODIGOPAIS"] + d["CLAVEIDENTIFICACION"], "DE2");
    EXPECT_EQ(d["FACTURAS"] + d["DESGLOSE"], "00000000000000000101");
    EXPECT_EQ(d["SIGNODEDUCIBLE"] + d["CUOTADEDUCIBLE"], " 0000000054613");
}

// A month: October, whose first line is dated in August but settled in October.
TEST(Exporta340, MesCampoACampo) {
    Escenario340 e;
    SALTA_SIN_FIXTURE("demo", e.datos.Ruta());
    auto ctx = SeleccionaEmpresa(e.datos.Texto(), 7, 2023);
    InformeMudo informe;
    const auto r =
        Registros(pruebas::LeeFichero(Exporta340(ctx, e.Parametros(20, "Octubre"), informe)));
    ASSERT_EQ(r.size(), 104u);
    auto d = Campos(r[0]);
    EXPECT_EQ(d["PERIODO"], "10");
    EXPECT_EQ(d["NUMEROREGISTROS"], "000000103");
    EXPECT_EQ(d["SIGNOBASE"] + d["BASEIMPONIBLE"], " 00000000009967261");
    EXPECT_EQ(d["SIGNOCUOTA"] + d["CUOTAIMPUESTO"], " 00000000001400494");
    EXPECT_EQ(d["SIGNOTOTAL"] + d["IMPORTETOTAL"], " 00000000011367755");
    d = Campos(r[1]);
    EXPECT_EQ(d["NIFDECLARADO"], "G03364106");
    EXPECT_EQ(d["FECHAEXPEDICION"], "20230828");
    EXPECT_EQ(d["IDFACTURA"], Ajusta("B/23/00151", 40));
    EXPECT_EQ(d["SIGNOTOTAL"] + d["IMPORTETOTAL"], " 0000000050832");
}

// The edge cases of the small fixture company, with the cash-sales account
// 43000099 configured and the marker file present.
TEST(Exporta340, CasosConCuentasDeContadoYMarca) {
    Escenario340 e;
    SALTA_SIN_FIXTURE("casos", e.datos.Ruta());
    std::ofstream(e.programa.Ruta() / "Modelos.ini") << "[Cuentas]\nC0=43000099\n";
    std::ofstream(e.programa.Ruta() / "QUELDAR.CFG") << "";
    auto ctx = SeleccionaEmpresa(e.datos.Texto(), 1, 2023);
    InformeMudo informe;
    auto p = e.Parametros(2, "Segundo Trimestre");
    p.Tipo = TipoDeclaracion340::Complementaria;
    p.NumeroAnterior = " 3402023060001 ";
    const auto r = Registros(pruebas::LeeFichero(Exporta340(ctx, p, informe)));
    ASSERT_EQ(r.size(), 37u);
    EXPECT_EQ(Campos(r[0])["TIPODECLARACION"] + Campos(r[0])["NUMEROANTERIOR"], "C 3402023060001");

    // EFECTIVO of exactly 6000 is not declared; 6000.01 is, with its year.
    EXPECT_EQ(Campos(r[1])["IMPORTEMETALICO"] + Campos(r[1])["EJERCICIOMETALICO"],
              "0000000000000000000");
    EXPECT_EQ(Campos(r[2])["IMPORTEMETALICO"] + Campos(r[2])["EJERCICIOMETALICO"],
              "0000000006000012023");
    // A Cif with a leading blank keeps it.
    EXPECT_EQ(Campos(r[3])["NIFDECLARADO"], " B9612336");
    // Base 1, base 3 and the exempt amount: three rows with consecutive numbers.
    EXPECT_EQ(Campos(r[6])["NUMEROREGISTRO"], Ajusta("6", 18));
    EXPECT_EQ(Campos(r[6])["SIGNOTOTAL"] + Campos(r[6])["IMPORTETOTAL"], " 0000000203000");
    // Tickets on a cash-sales account: B. Ticket_Ini 5 alone: not B.
    EXPECT_EQ(Campos(r[8])["CLAVEOPERACION"], "B");
    EXPECT_EQ(Campos(r[9])["CLAVEOPERACION"], " ");
    EXPECT_EQ(Campos(r[9])["TICKETINICIAL"], Ajusta("5", 40));
    EXPECT_EQ(Campos(r[9])["TICKETFINAL"], Ajusta("", 40));
    // Cash-sales account with TipoOperacion 6: J; the account with a trailing blank: not J.
    EXPECT_EQ(Campos(r[10])["CLAVEOPERACION"], "J");
    EXPECT_EQ(Campos(r[11])["CLAVEOPERACION"], "J");
    EXPECT_EQ(Campos(r[12])["CLAVEOPERACION"], " ");
    // With the marker, investment goods stay in E and R.
    EXPECT_EQ(Campos(r[13])["IDFACTURA"], Ajusta("BI-E", 40));
    EXPECT_EQ(Campos(r[13])["CLAVELIBRO"], "E");
    EXPECT_EQ(Campos(r[31])["IDFACTURA"], Ajusta("BI-R", 40));
    EXPECT_EQ(Campos(r[31])["CLAVELIBRO"], "R");
    // COD_PAIS "es" is foreign and written as it is.
    EXPECT_EQ(Campos(r[28])["CODIGOPAIS"] + Campos(r[28])["CLAVEIDENTIFICACION"], "es2");
    EXPECT_EQ(Campos(r[28])["NIFPAISRESIDENCIA"], Ajusta("B97533178", 20));
    // COD_PAIS " DE" is trimmed.
    EXPECT_EQ(Campos(r[29])["CODIGOPAIS"], "DE");
}

// A complementary or substitute declaration without the number of the one
// before it is refused before anything is read or written.
TEST(Exporta340, SinNumeroAnteriorNoHayComplementariaNiSustitutiva) {
    Escenario340 e;
    SALTA_SIN_FIXTURE("casos", e.datos.Ruta());
    auto ctx = SeleccionaEmpresa(e.datos.Texto(), 1, 2023);
    InformeMudo informe;
    for (auto [tipo, texto] : {std::pair{TipoDeclaracion340::Complementaria, "complementaria"},
                               std::pair{TipoDeclaracion340::Sustitutiva, "sustitutiva"}}) {
        auto p = e.Parametros(2, "Segundo Trimestre");
        p.Tipo = tipo;
        p.NumeroAnterior = "  ";
        try {
            Exporta340(ctx, p, informe);
            FAIL() << "se esperaba un error";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("Una declaración ") + texto +
                          " necesita el número de la declaración anterior (Nº Declara. Anterior).");
        }
        EXPECT_FALSE(std::filesystem::exists(NombreFichero340(p)));
    }
}

TEST(Exporta340, SinMarcaLosBienesDeInversionVanAlLibroI) {
    Escenario340 e;
    SALTA_SIN_FIXTURE("casos", e.datos.Ruta());
    auto ctx = SeleccionaEmpresa(e.datos.Texto(), 1, 2023);
    InformeMudo informe;
    const auto r = Registros(
        pruebas::LeeFichero(Exporta340(ctx, e.Parametros(2, "Segundo Trimestre"), informe)));
    ASSERT_EQ(r.size(), 37u);
    // Issued first, then received, in one numbering.
    EXPECT_EQ(Campos(r[20])["CLAVELIBRO"] + Campos(r[20])["IDFACTURA"].substr(0, 4), "IBI-E");
    EXPECT_EQ(Campos(r[20])["NUMEROREGISTRO"], Ajusta("1", 18));
    EXPECT_EQ(Campos(r[21])["CLAVELIBRO"] + Campos(r[21])["IDFACTURA"].substr(0, 4), "IBI-R");
    EXPECT_EQ(Campos(r[21])["NUMEROREGISTRO"], Ajusta("2", 18));
    // Without the settings file no line gets J.
    EXPECT_EQ(Campos(r[10])["CLAVEOPERACION"], "I");
    EXPECT_EQ(Campos(r[11])["CLAVEOPERACION"], " ");
}

}  // namespace
