// The records of the model 340 file, built from scratch rows given here.
#include "models/340/fichero340.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "models/340/disenos340.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/registro.h"
#include "support/texto.h"

using namespace modelos;

namespace {

const Cabecera340 kCabecera{2023, "B97169023", 2};
// An empty cash-account list, so no account of the row counts as a cash account.
const CuentasContado340 kSinContado({});

// Builds a row of the given book key, by default "E". It has no IsoPais, so the counterpart is
// national. It has record Id 7 and document F-1, which the error messages quote. The amounts have
// cents, so encodings can be checked: for example, base 1234.56 becomes 0000000123456.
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

// Writes the detail record, checks it is exactly 500 bytes, and reads it back by field name. It
// uses the design chosen by the row's book key, and dereferences that design pointer without
// checking it.
std::map<std::string, std::string> Campos(const FilaAuxiliar340& f,
                                          const CuentasContado340& contado = kSinContado,
                                          const Cabecera340& c = kCabecera) {
    const std::string r = RegistroDetalle340(f, c, contado);
    EXPECT_EQ(r.size(), 500u);
    return LeeRegistro(*DisenoDetalle340(f.ClaveCodigo), r);
}

// With no country, the NIF goes to its own field, the country and key read ES1, and the foreign-id
// field stays blank. The name is upper-cased and padded to 40. A rate of 21 is written as 02100,
// with two implied decimals. A positive base gets a blank sign.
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

// With a country set, the NIF moves to the 20-wide residence field, the national NIF field is
// blank, and the key is 2.
TEST(Detalle340, ContraparteExtranjera) {
    auto f = Fila();
    f.IsoPais = "FR";
    f.NifDeclarado = "fr12345678901";
    auto d = Campos(f);
    EXPECT_EQ(d["NIFDECLARADO"], std::string(9, ' '));
    EXPECT_EQ(d["CODIGOPAIS"] + d["CLAVEIDENTIFICACION"], "FR2");
    EXPECT_EQ(d["NIFPAISRESIDENCIA"], "fr12345678901       ");  // as stored, not upper-cased
}

// Traced cases. A negative base gives sign N and its absolute digits. 0.125 rounds to 13 cents.
// -0.004 rounds to zero and keeps a blank sign. Cash of 6000 leaves the amount and year as zeros,
// while 6000.01 fills both, and the header year 2023 follows the amount. The last case is the
// largest value of each width that still fits.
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

// A field as the general record code writes it (with its sign field), or the
// message of the value that does not fit it.
std::string SegunElRegistro(const Diseno& d, const std::string& campo, const Valor& valor) {
    // A value that does not fit throws from Pon, and its message is returned, so failing values
    // are compared as well as written ones.
    try {
        Registro r(d);
        r.Pon(campo, valor);
        const Campo& c = d.Busca(campo);
        // posicion counts from 1, hence the -1.
        std::string bytes = r.Contenido().substr(c.posicion - 1, c.longitud);
        // When the sign is written in a field of its own, that field is read back and placed
        // before the digits, giving the same layout that EnElDetalle builds.
        if (c.signo == ReglaSigno::Aparte)
            bytes = LeeRegistro(d, r.Contenido())[c.campoSigno] + bytes;
        return bytes;
    } catch (const Error& e) {
        return e.what();
    }
}

// The same field in the detail record of the row, or the message that stops it.
std::string EnElDetalle(const FilaAuxiliar340& f, const Cabecera340& c, const std::string& campo) {
    try {
        const Diseno& d = *DisenoDetalle340(f.ClaveCodigo);
        auto valores = LeeRegistro(d, RegistroDetalle340(f, c, kSinContado));
        const Campo& cm = d.Busca(campo);
        // The sign field, when present, goes first and the digits second, the same order as
        // SegunElRegistro.
        return (cm.signo == ReglaSigno::Aparte ? valores[cm.campoSigno] : "") + valores[campo];
    } catch (const Error& e) {
        const std::string m = e.what();
        // The detail's message has a prefix ending in "): " that names the row. Only the text
        // after it is compared with the bare message of the general record.
        return m.substr(m.find("): ") + 3);
    }
}

// Compares each amount, date and year the detail writes with what the general record writer gives
// for the same design. This includes the message when the value does not fit.
TEST(Detalle340, ImportesYFechasComoLosEscribeElRegistroGeneral) {
    // Ties of the exact decimal expansion, values that round to zero with a
    // sign, the smallest double, the edges of each width.
    const double importes[] = {0,
                               -0.0,
                               0.005,
                               0.015,
                               0.125,
                               1.005,
                               2.675,
                               -0.004,
                               -0.005,
                               -2.5,
                               5e-324,
                               1.0 / 3,
                               1234567.885,
                               99.994,
                               99.995,
                               9999999999.99,
                               9999999999.994,
                               9999999999.995,
                               -9999999999.995,
                               999999999999.994,
                               999999999999.995,
                               1e15,
                               1e300,
                               std::numeric_limits<double>::infinity()};
    // For 0, 2 and 3 currency decimals, the general record receives the value already rounded by
    // RedondeaDec. This shows the detail rounds to the currency before writing.
    for (int decimales : {0, 2, 3}) {
        const Cabecera340 c{2023, "B97169023", decimales};
        for (double v : importes) {
            const std::string contexto = std::to_string(decimales) + " " + std::to_string(v);
            const auto redondeado = RedondeaDec(decimales, v);
            // One amount at a time: the first that does not fit stops the record.
            for (const auto& [campo, columna] :
                 {std::pair{"TIPOIMPOSITIVO", &FilaAuxiliar340::PorcenIva},
                  std::pair{"BASEIMPONIBLE", &FilaAuxiliar340::BImponible},
                  std::pair{"IMPORTETOTAL", &FilaAuxiliar340::Importe}}) {
                // Book R with every other amount zeroed, so only the tested column can overflow.
                // Otherwise the first failing field would stop the record and hide the one under
                // test.
                FilaAuxiliar340 f = Fila("R");
                f.PorcenIva = f.BImponible = f.ImpIva = f.Importe = 0;
                f.*columna = v;
                EXPECT_EQ(EnElDetalle(f, c, campo),
                          SegunElRegistro(DisenoDetalleR340(), campo, redondeado))
                    << campo << " " << contexto;
            }
            // Cash is not rounded to the currency first.
            if (v > 6000) {
                // Only cash above 6000 is tried, since smaller cash is written as zeros. The
                // unrounded value is passed to the general record.
                FilaAuxiliar340 f = Fila("E");
                f.Efectivo = v;
                EXPECT_EQ(EnElDetalle(f, c, "IMPORTEMETALICO"),
                          SegunElRegistro(DisenoDetalleE340(), "IMPORTEMETALICO", v))
                    << contexto;
            }
        }
    }
    // The dates include the default Fecha, one with a time of day, and years of 10000 and -1 that
    // do not fit four digits. Both writers must then fail with the same message.
    for (const Fecha& fecha : {Fecha{2023, 4, 5}, Fecha{}, Fecha{1, 1, 1, 23, 59, 59},
                               Fecha{9999, 12, 31}, Fecha{10000, 1, 1}, Fecha{-1, 1, 1}}) {
        auto f = Fila();
        f.FechaExp = fecha;
        EXPECT_EQ(EnElDetalle(f, kCabecera, "FECHAEXPEDICION"),
                  SegunElRegistro(DisenoDetalleE340(), "FECHAEXPEDICION", fecha))
            << FechaIso(fecha);
    }
    // The cash year comes from the header year. Cash of 7000 makes the field appear.
    for (long long anio : {0LL, 2023LL, 9999LL, 10000LL}) {
        auto f = Fila();
        f.Efectivo = 7000;
        const Cabecera340 c{static_cast<int>(anio), "B97169023", 2};
        // The detail throws for year 10000. Only the throw is checked here, not its message.
        if (anio > 9999) {
            EXPECT_THROW(RegistroDetalle340(f, c, kSinContado), Error);
            continue;
        }
        EXPECT_EQ(EnElDetalle(f, c, "EJERCICIOMETALICO"),
                  SegunElRegistro(DisenoDetalleE340(), "EJERCICIOMETALICO", anio));
    }
}

// With 0 decimals, 2.5 becomes 3 and -2.5 becomes -3, written as 300 with sign N. The surcharge
// rate 0.5 rounds to 1, written 00100, and 1.4 rounds to 1, written 100. Rates are rounded too.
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

// With the empty cash list, a start ticket alone leaves the operation key blank. Adding an end
// ticket, here in book R, gives B. Each ticket is left-aligned in 40 characters, and is blank when
// 0.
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

// Traced cases. Both tickets give B, even when the row would give J or I. An account in the cash
// list with at most a start ticket gives J. The match is exact, so a trailing space gives blank,
// and the empty entry does not match an empty account. Type 6 outside the list gives I. An end
// ticket without a start ticket gives nothing.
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
    // The cash-account lookup ignores letter case.
    EXPECT_TRUE(CuentasContado340({"4300a"}).Contiene("4300A"));
}

TEST(Detalle340, ColasDeCadaLibro) {
    auto f = Fila("E");
    f.PorcenRec = 5.2;
    f.ImpRecargo = 64.2;
    auto d = Campos(f);
    // Book E tail: invoice count and breakdown, then surcharge rate 5.2 as 00520 and amount 64.2
    // as 6420.
    EXPECT_EQ(d["FACTURAS"] + d["DESGLOSE"], "0000000101");
    EXPECT_EQ(d["RECARGO"] + d["SIGNORECARGO"] + d["CUOTARECARGO"], "00520 0000000006420");
    EXPECT_EQ(d["SITUACIONINMUEBLE"], "0");
    EXPECT_EQ(d["IMPORTETRANSMISIONES"] + d["CEROS"], std::string(36, '0'));
    EXPECT_EQ(d["BLANCOS3"], std::string(35, ' '));

    d = Campos(Fila("R"));
    EXPECT_EQ(d["FACTURAS"] + d["DESGLOSE"], "00000000000000000101");
    // In book R the deductible quota is the row's VAT amount, 259.26.
    EXPECT_EQ(d["SIGNODEDUCIBLE"] + d["CUOTADEDUCIBLE"], " 0000000025926");
    EXPECT_EQ(d["CEROS"], std::string(21, '0'));
    EXPECT_EQ(d["BLANCOS1"], std::string(130, ' '));

    const std::string i = RegistroDetalle340(Fila("I"), kCabecera, kSinContado);
    EXPECT_EQ(i.substr(235), "000 0000000000000" + std::string(40, ' ') + " 0000000000000" +
                                 std::string(194, ' '));
}

// A value that does not fit throws an Error naming the field and the row as "Registro <Id> del
// libro <key> (factura <Documento>)". A base of ±1e10, a rate of 100 and cash of 1e12 each exceed
// their width.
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
            // Reached only if nothing threw.
            ADD_FAILURE() << c.campo;
        } catch (const Error& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.campo), std::string::npos) << m;
            EXPECT_NE(m.find("Registro 7 del libro E (factura F-1)"), std::string::npos) << m;
        }
    }
    auto f = Fila();
    f.ClaveCodigo = "X";
    // A book key with no detail design also throws.
    EXPECT_THROW(RegistroDetalle340(f, kCabecera, kSinContado), Error);
}

// Declarant record with no rows. The name is upper-cased and converted to Windows-1252 before
// padding. The phone is trimmed. The contact is upper-cased and trimmed, and É is written as E. A
// new declaration gives a blank type and a zero previous number. Code 3 gives "3T". Zero totals
// have a blank sign and 17 zeros, and bytes 200 to 499 are blank.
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

// Complementaria puts C in the first position and Sustitutiva puts S in the second, each followed
// by the previous number with its spaces trimmed. Codes 14, 22 and 1 give 04, 12 and 1T. In the
// totals, 12 rows, a base of -1.5 and a total of 0.5 are written as shown.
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

// The name is the export directory / NombrePeriodo_Ejercicio.340. A period name with ".." is
// rejected. The year allows a leading space but not a non-digit or an empty string.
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
