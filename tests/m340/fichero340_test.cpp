// The records of the model 340 file, built from scratch rows given here.
#include "models/340/fichero340.h"

#include <gtest/gtest.h>

#include "models/340/disenos340.h"
#include "support/error.h"
#include "support/registro.h"
#include "support/texto.h"

using namespace modelos;

namespace {

const Cabecera340 kCabecera{2023, "B97169023", 2};
const CuentasContado340 kSinContado({});

FilaAuxiliar340 Fila(const std::string& clave = "E") {
    FilaAuxiliar340 f;
    f.ClaveCodigo = clave;
    f.NifDeclarado = "B12345678";
    f.Nombre = "Cliente, S.L.";
    f.CuentaC = "43000001";
    f.Documento = "F-1";
    f.Id = 7;
    f.FechaExp = f.FechaOpera = Fecha{2023, 4, 5};
    f.PorcenIva = 21;
    f.BImponible = 1234.56;
    f.ImpIva = 259.26;
    f.Importe = 1493.82;
    return f;
}

std::map<std::string, std::string> Campos(const FilaAuxiliar340& f,
                                          const CuentasContado340& contado = kSinContado,
                                          const Cabecera340& c = kCabecera) {
    const std::string r = RegistroDetalle340(f, c, contado);
    EXPECT_EQ(r.size(), 500u);
    return LeeRegistro(*DisenoDetalle340(f.ClaveCodigo), r);
}

TEST(Detalle340, ContraparteNacional) {
    auto d = Campos(Fila());
    EXPECT_EQ(d["NIFDECLARADO"], "B12345678");
    EXPECT_EQ(d["CODIGOPAIS"] + d["CLAVEIDENTIFICACION"], "ES1");
    EXPECT_EQ(d["NIFPAISRESIDENCIA"], std::string(20, ' '));
    EXPECT_EQ(d["NOMBRE"], AjustaTexto("CLIENTE, S.L.", 40));
    EXPECT_EQ(d["FECHAEXPEDICION"] + d["FECHAOPERACION"], "2023040520230405");
    EXPECT_EQ(d["TIPOIMPOSITIVO"], "02100");
    EXPECT_EQ(d["SIGNOBASE"] + d["BASEIMPONIBLE"], " 0000000123456");
    EXPECT_EQ(d["NUMEROREGISTRO"], AjustaTexto("7", 18));
}

TEST(Detalle340, ContraparteExtranjera) {
    auto f = Fila();
    f.IsoPais = "FR";
    f.NifDeclarado = "fr12345678901";
    auto d = Campos(f);
    EXPECT_EQ(d["NIFDECLARADO"], std::string(9, ' '));
    EXPECT_EQ(d["CODIGOPAIS"] + d["CLAVEIDENTIFICACION"], "FR2");
    EXPECT_EQ(d["NIFPAISRESIDENCIA"], "fr12345678901       ");  // as stored, not upper-cased
}

TEST(Detalle340, ImportesConSignoTiposYEfectivo) {
    struct Caso {
        double base, efectivo, porcentaje;
        const char* baseEsperada;
        const char* efectivoEsperado;
        const char* porcentajeEsperado;
    };
    for (const Caso& c : {
             Caso{-1234.56, 0, 4, "N0000000123456", "0000000000000000000", "00400"},
             Caso{0.125, 6000, 7.5, " 0000000000013", "0000000000000000000", "00750"},
             Caso{-0.004, 6000.01, 21, " 0000000000000", "0000000006000012023", "02100"},
             Caso{9999999999.99, 999999999999.99, 99.99, " 0999999999999", "0999999999999992023",
                  "09999"},
         }) {
        auto f = Fila();
        f.BImponible = c.base;
        f.Efectivo = c.efectivo;
        f.PorcenIva = c.porcentaje;
        auto d = Campos(f);
        EXPECT_EQ(d["SIGNOBASE"] + d["BASEIMPONIBLE"], c.baseEsperada) << c.base;
        EXPECT_EQ(d["IMPORTEMETALICO"] + d["EJERCICIOMETALICO"], c.efectivoEsperado) << c.efectivo;
        EXPECT_EQ(d["TIPOIMPOSITIVO"], c.porcentajeEsperado) << c.porcentaje;
    }
}

TEST(Detalle340, LosImportesSeRedondeanALosDecimalesDeLaMoneda) {
    auto f = Fila();
    f.BImponible = 2.5;
    f.ImpIva = -2.5;
    f.PorcenRec = 0.5;
    f.ImpRecargo = 1.4;
    auto d = Campos(f, kSinContado, Cabecera340{2023, "B97169023", 0});
    EXPECT_EQ(d["SIGNOBASE"] + d["BASEIMPONIBLE"], " 0000000000300");
    EXPECT_EQ(d["SIGNOCUOTA"] + d["CUOTAIMPUESTO"], "N0000000000300");
    EXPECT_EQ(d["RECARGO"], "00100");
    EXPECT_EQ(d["SIGNORECARGO"] + d["CUOTARECARGO"], " 0000000000100");
}

TEST(Detalle340, Tickets) {
    auto f = Fila();
    f.TicketIni = 5;
    auto d = Campos(f);
    EXPECT_EQ(d["CLAVEOPERACION"], " ");
    EXPECT_EQ(d["TICKETINICIAL"], "5" + std::string(39, ' '));
    EXPECT_EQ(d["TICKETFINAL"], std::string(40, ' '));
    f.TicketFin = 90;
    f.ClaveCodigo = "R";
    d = Campos(f);
    EXPECT_EQ(d["CLAVEOPERACION"], "B");
    EXPECT_EQ(d["TICKETINICIAL"], "5" + std::string(39, ' '));
    EXPECT_EQ(d["TICKETFINAL"], "90" + std::string(38, ' '));
}

TEST(Detalle340, ClaveDeOperacion) {
    const CuentasContado340 contado({"", "43000099"});
    struct Caso {
        long long ticketIni, ticketFin;
        const char* cuenta;
        long long tipo;
        char clave;
    };
    for (const Caso& c :
         {Caso{1, 2, "43000099", 6, 'B'}, Caso{1, 0, "43000099", 6, 'J'},
          Caso{0, 0, "43000099", 0, 'J'}, Caso{0, 0, "43000099 ", 0, ' '},
          Caso{0, 0, "43000001", 6, 'I'}, Caso{0, 0, "", 0, ' '}, Caso{0, 3, "43000001", 0, ' '}}) {
        auto f = Fila();
        f.TicketIni = c.ticketIni;
        f.TicketFin = c.ticketFin;
        f.CuentaC = c.cuenta;
        f.TipoOperacion = c.tipo;
        EXPECT_EQ(ClaveOperacion340(f, contado), c.clave) << c.cuenta << " " << c.tipo;
    }
    EXPECT_TRUE(CuentasContado340({"4300a"}).Contiene("4300A"));
}

TEST(Detalle340, ColasDeCadaLibro) {
    auto f = Fila("E");
    f.PorcenRec = 5.2;
    f.ImpRecargo = 64.2;
    auto d = Campos(f);
    EXPECT_EQ(d["FACTURAS"] + d["DESGLOSE"], "0000000101");
    EXPECT_EQ(d["RECARGO"] + d["SIGNORECARGO"] + d["CUOTARECARGO"], "00520 0000000006420");
    EXPECT_EQ(d["SITUACIONINMUEBLE"], "0");
    EXPECT_EQ(d["IMPORTETRANSMISIONES"] + d["CEROS"], std::string(36, '0'));
    EXPECT_EQ(d["BLANCOS3"], std::string(35, ' '));

    d = Campos(Fila("R"));
    EXPECT_EQ(d["FACTURAS"] + d["DESGLOSE"], "00000000000000000101");
    EXPECT_EQ(d["SIGNODEDUCIBLE"] + d["CUOTADEDUCIBLE"], " 0000000025926");
    EXPECT_EQ(d["CEROS"], std::string(21, '0'));
    EXPECT_EQ(d["BLANCOS1"], std::string(130, ' '));

    const std::string i = RegistroDetalle340(Fila("I"), kCabecera, kSinContado);
    EXPECT_EQ(i.substr(235), "000 0000000000000" + std::string(40, ' ') + " 0000000000000" +
                                 std::string(194, ' '));
}

TEST(Detalle340, UnValorQueNoCabeDetieneLaExportacionNombrandoElCampo) {
    struct Caso {
        double base, porcentaje, efectivo;
        const char* campo;
    };
    for (const Caso& c :
         {Caso{1e10, 21, 0, "BASEIMPONIBLE"}, Caso{-1e10, 21, 0, "BASEIMPONIBLE"},
          Caso{100, 100, 0, "TIPOIMPOSITIVO"}, Caso{100, 21, 1e12, "IMPORTEMETALICO"}}) {
        auto f = Fila();
        f.BImponible = c.base;
        f.PorcenIva = c.porcentaje;
        f.Efectivo = c.efectivo;
        try {
            RegistroDetalle340(f, kCabecera, kSinContado);
            ADD_FAILURE() << c.campo;
        } catch (const Error& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.campo), std::string::npos) << m;
            EXPECT_NE(m.find("Registro 7 del libro E (factura F-1)"), std::string::npos) << m;
        }
    }
    auto f = Fila();
    f.ClaveCodigo = "X";
    EXPECT_THROW(RegistroDetalle340(f, kCabecera, kSinContado), Error);
}

TEST(Declarante340, SinFilas) {
    Parametros340 p;
    p.CodigoPeriodo = 3;
    p.NombreEmpresa = "Peñalver & Hijos, S.L.";
    p.Telefono = " 961234567 ";
    p.Persona = "  Ana Pérez ";
    p.Numero = "3402023090001";
    p.NumeroAnterior = "1234";  // ignored for a new declaration
    const std::string r = RegistroDeclarante340(p, kCabecera, Totales340{});
    ASSERT_EQ(r.size(), 500u);
    auto d = LeeRegistro(DisenoDeclarante340(), r);
    EXPECT_EQ(d["NOMBRE"], AjustaTexto(Utf8ACp1252("PEÑALVER & HIJOS, S.L."), 40));
    EXPECT_EQ(d["TELEFONO"], "961234567");
    EXPECT_EQ(d["PERSONACONTACTO"], AjustaTexto("ANA PEREZ", 40));
    EXPECT_EQ(d["TIPODECLARACION"] + d["NUMEROANTERIOR"], "  0000000000000");
    EXPECT_EQ(d["PERIODO"], "3T");
    EXPECT_EQ(d["NUMEROREGISTROS"], "000000000");
    const std::string cero = " " + std::string(17, '0');
    EXPECT_EQ(d["SIGNOBASE"] + d["BASEIMPONIBLE"], cero);
    EXPECT_EQ(d["SIGNOCUOTA"] + d["CUOTAIMPUESTO"], cero);
    EXPECT_EQ(d["SIGNOTOTAL"] + d["IMPORTETOTAL"], cero);
    EXPECT_EQ(r.substr(200), std::string(300, ' '));
}

TEST(Declarante340, TiposDeDeclaracionYPeriodos) {
    Parametros340 p;
    p.NumeroAnterior = " 3402023060001 ";
    struct Caso {
        TipoDeclaracion340 tipo;
        int codigo;
        const char* tipoYAnterior;
        const char* periodo;
    };
    for (const Caso& c : {Caso{TipoDeclaracion340::Complementaria, 14, "C 3402023060001", "04"},
                          Caso{TipoDeclaracion340::Sustitutiva, 22, " S3402023060001", "12"},
                          Caso{TipoDeclaracion340::Nueva, 1, "  0000000000000", "1T"}}) {
        p.Tipo = c.tipo;
        p.CodigoPeriodo = c.codigo;
        auto d = LeeRegistro(DisenoDeclarante340(),
                             RegistroDeclarante340(p, kCabecera, Totales340{12, -1.5, 2, 0.5}));
        EXPECT_EQ(d["TIPODECLARACION"] + d["NUMEROANTERIOR"], c.tipoYAnterior);
        EXPECT_EQ(d["PERIODO"], c.periodo);
        EXPECT_EQ(d["NUMEROREGISTROS"], "000000012");
        EXPECT_EQ(d["SIGNOBASE"] + d["BASEIMPONIBLE"], "N00000000000000150");
        EXPECT_EQ(d["SIGNOTOTAL"] + d["IMPORTETOTAL"], " 00000000000000050");
    }
}

TEST(Fichero340, NombreDelFichero) {
    Parametros340 p;
    p.DirExportacion = "/tmp/export";
    p.NombrePeriodo = "Primer Trimestre";
    p.Ejercicio = "2011";
    EXPECT_EQ(NombreFichero340(p), std::filesystem::path("/tmp/export/Primer Trimestre_2011.340"));
    p.NombrePeriodo = "../otro";
    EXPECT_THROW(NombreFichero340(p), Error);
    EXPECT_EQ(AnioEjercicio340(" 2023"), 2023);
    EXPECT_THROW(AnioEjercicio340("20x3"), Error);
    EXPECT_THROW(AnioEjercicio340(""), Error);
}

}  // namespace
