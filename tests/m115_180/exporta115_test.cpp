// Model 115 on the edge-case data directory: company 1 has rents with a
// landlord account written with blanks around it, a line without base, a
// credit note and a centre in lower case; company 2 has no COD_PROVINCIA.
#include <gtest/gtest.h>

#include "comun115_180.h"
#include "empresa/empresa.h"
#include "models/115_180/disenos115_180.h"
#include "models/115_180/exporta115_180.h"
#include "support/registro.h"
#include "support/texto.h"

namespace modelos {
namespace {

using pruebas::B;
namespace fs = std::filesystem;

// The address part of company 1, positions 56 to 152: Valencian texts lose
// their accents and lower-case ñ, º and ª.
const std::string kDomicilio1 =
    B(15) + "AVAVINGUDA DEL REGN12-1B 3 2 96 123 45L'ALCUDIA DE CRESPINVALENCIA/VALENC466902023";

// Each test reads the casos data directory and writes into its own temporary output directory, so
// every test starts from an empty one.
class Modelo115 : public ::testing::Test {
  protected:
    void SetUp() override { SALTA_SIN_FIXTURE("casos", datos_.Ruta()); }

    // Pagina fixes company 1 of 2023 and a FechaHoy of 5 March 2012, so the date at the end of the
    // record is known. Tests change what they need on the returned copy.
    Parametros115 Pagina(int item, Fecha desde, Fecha hasta) const {
        Parametros115 p;
        p.Codigo = 1;
        p.EjercicioValor = 2023;
        p.Ejercicio = "2023";
        p.ItemPeriodo = item;
        p.DFecha = desde;
        p.HFecha = hasta;
        p.FechaHoy = Fecha{2012, 3, 5};
        p.DirExportacion = salida_.Ruta();
        return p;
    }

    // Exports and returns the one record, checking the file's shape.
    std::string Exporta(const Parametros115& p, int empresa = 1) {
        // The context is chosen by the empresa argument, apart from p.Codigo, so a test may select
        // one company and ask the export for another.
        ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), empresa, 2023);
        InformeMudo informe;
        const fs::path escrito = Exporta115(ctx, p, informe);
        EXPECT_EQ(escrito, salida_.Ruta() / "RET2023.115");
        const auto registros = pruebas::Registros(pruebas::LeeFichero(escrito));
        EXPECT_EQ(registros.size(), 1u);
        // Returning early keeps registros[0] from being read when the file held no record; the
        // count expectation has already failed by then.
        if (registros.empty()) return {};
        // A record is 751 bytes; the file adds CRLF after it, 753 bytes in all.
        EXPECT_EQ(registros[0].size(), 751u);
        return registros[0];
    }

    pruebas::DirTemporal datos_, salida_;
};

TEST_F(Modelo115, FirstQuarterInCash) {
    Parametros115 p = Pagina(0, {2023, 1, 1}, {2023, 3, 31});
    p.Administracion = "46600";
    // Written trimmed and in upper case, as ANA PEÑA, after the amounts.
    p.Persona = " Ana Peña ";
    p.Telefono = "961234567";
    // Three lines of one landlord whose account has blanks around it count
    // once; the line with base 0 and 50 withheld adds nothing.
    EXPECT_EQ(Exporta(p),
              "11501 I46600B46897708U\xD1"
              "A U\xD1"
              "A" +
                  B(27) + kDomicilio1 +
                  "1T000002"
                  "0000000540000"
                  "0000000079800"
                  "0000000000000"
                  "0000000079800" +
                  B(29) +
                  "ANA PE\xD1"
                  "A" +
                  B(92) + "961234567" + B(350) + "X 0000000079800" + B(20) + "05MARZO     2012");
}

TEST_F(Modelo115, MonthWithACreditNoteByDirectDebit) {
    // Items 4 to 15 are the months, so 8 is May and the period is written 05. Direct debit gives
    // type U, moves the X to the second payment position and writes the 20-digit bank code as
    // 2100, 0418, 45 and 0200051332.
    Parametros115 p = Pagina(8, {2023, 5, 1}, {2023, 5, 31});
    p.Pago = FormaPago::DomiciliacionBancaria;
    p.Banco = "21000418450200051332";
    p.FechaHoy = Fecha{2023, 9, 30};
    // May: 1000 of the yearly landlord, +500 and -500 of another one.
    EXPECT_EQ(Exporta(p),
              "11501 U     B46897708U\xD1"
              "A U\xD1"
              "A" +
                  B(27) + kDomicilio1 +
                  "05000002"
                  "0000000100000"
                  "0000000019000"
                  "0000000000000"
                  "0000000019000" +
                  B(488) +
                  " X0000000019000"
                  "2100"
                  "0418"
                  "45"
                  "0200051332"
                  "30SEPTIEMBRE2023");
}

TEST_F(Modelo115, BasesThatCancelOutGiveAReturnWithoutAmount) {
    Parametros115 p = Pagina(8, {2023, 5, 1}, {2023, 5, 31});
    // Centre 03 holds only the +500 and -500 lines of one landlord, so base and withholding are
    // zero. The type turns to N while that landlord is still counted once.
    p.DCentro = p.HCentro = "03";
    p.Pago = FormaPago::AdeudoEnCuenta;
    p.Banco = "21000418450200051332";
    p.FechaHoy = Fecha{2023, 9, 30};
    const std::string r = Exporta(p);
    const auto campos = LeeRegistro(Diseno115(), r);
    EXPECT_EQ(campos.at("TIPO_DECLARACION"), "N");
    EXPECT_EQ(campos.at("PERCEPTORES"), "000001");
    // From position 160 the four 13-digit amount fields follow one another, which makes 52 zeros
    // here.
    EXPECT_EQ(r.substr(160, 52), std::string(52, '0'));
    // The payment positions follow the payment form all the same.
    EXPECT_EQ(r.substr(700, 35),
              " X0000000000000"
              "21000418450200051332");
}

TEST_F(Modelo115, NegativeBaseIsWrittenWithoutSign) {
    // A single day in centre 03 selects the credit note alone. Its base of -500,00 is written as
    // 0000000050000, its 95,00 withheld is written the same way, and the tax current account gives
    // type G.
    Parametros115 p = Pagina(8, {2023, 5, 20}, {2023, 5, 20});
    p.DCentro = p.HCentro = "03";
    p.Pago = FormaPago::CuentaCorrienteTributaria;
    p.Banco = "2100";  // a short code leaves the later pieces blank
    p.FechaHoy = Fecha{2024, 1, 1};
    EXPECT_EQ(Exporta(p),
              "11501 G     B46897708U\xD1"
              "A U\xD1"
              "A" +
                  B(27) + kDomicilio1 +
                  "05000001"
                  "0000000050000"
                  "0000000009500"
                  "0000000000000"
                  "0000000009500" +
                  B(488) +
                  " X0000000009500"
                  "2100" +
                  B(16) + "01ENERO     2024");
}

TEST_F(Modelo115, WholeYear) {
    // Item 3 writes period 4T, but the totals follow DFecha and HFecha over the whole year: three
    // landlords, a base of 14400,00 and 2508,00 withheld.
    Parametros115 p = Pagina(3, {2023, 1, 1}, {2023, 12, 31});
    p.FechaHoy = Fecha{2023, 12, 31};
    // Left out: the rent in centre "zzzz" (sorts after "ZZZZ") and the rents
    // dated in 2022 and 2024.
    EXPECT_EQ(Exporta(p),
              "11501 I     B46897708U\xD1"
              "A U\xD1"
              "A" +
                  B(27) + kDomicilio1 +
                  "4T000003"
                  "0000001440000"
                  "0000000250800"
                  "0000000000000"
                  "0000000250800" +
                  B(488) + "X 0000000250800" + B(20) + "31DICIEMBRE 2023");
}

TEST_F(Modelo115, CompanyWithoutDecimalsOrAddress) {
    // Company 2 is both the context and p.Codigo. Its address fields are blank except the
    // municipality, the province and the postal code 28001.
    Parametros115 p = Pagina(0, {2023, 1, 1}, {2023, 3, 31});
    p.Codigo = 2;
    EXPECT_EQ(Exporta(p, 2),
              "11501 I     A08279846DISTDISTRIBUCIONES PE\xD1"
              "ALARA Y ASOC" +
                  B(53) + "MADRID" + B(14) + "MADRID" + B(9) +
                  "280012023"
                  "1T000001"
                  "0000000300000"
                  "0000000057000"
                  "0000000000000"
                  "0000000057000" +
                  B(488) + "X 0000000057000" + B(20) + "05MARZO     2012");
}

TEST_F(Modelo115, PeriodCodes) {
    // Items 0 to 3 are quarters and 4 to 15 are months. Every pass overwrites RET2023.115 in the
    // same output directory.
    const std::pair<int, const char*> casos[] = {{0, "1T"}, {3, "4T"}, {4, "01"}, {15, "12"}};
    for (const auto& [item, codigo] : casos) {
        const std::string r = Exporta(Pagina(item, {2023, 1, 1}, {2023, 1, 31}));
        EXPECT_EQ(LeeRegistro(Diseno115(), r).at("PERIODO"), codigo) << item;
    }
}

TEST_F(Modelo115, CompanyNotFoundWritesNothing) {
    // A file from an earlier export is placed first. The failed export must neither replace it nor
    // add another file.
    const fs::path anterior = salida_.Ruta() / "RET2023.115";
    { std::ofstream(anterior) << "anterior"; }
    Parametros115 p = Pagina(0, {2023, 1, 1}, {2023, 3, 31});
    p.Codigo = 9;
    // The message quotes CodigoTexto, 009, rather than the number.
    p.CodigoTexto = "009";
    ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, 2023);
    InformeMudo informe;
    EXPECT_EQ(pruebas::MensajeDe([&] { Exporta115(ctx, p, informe); }),
              "No se encuentra la empresa :009-2023 , traspaso cancelado");
    EXPECT_EQ(pruebas::LeeFichero(anterior), "anterior");
    EXPECT_EQ(std::distance(fs::directory_iterator(salida_.Ruta()), fs::directory_iterator()), 1);
}

TEST_F(Modelo115, CodeTypedWithZerosFindsTheCompany) {
    Parametros115 p = Pagina(0, {2023, 1, 1}, {2023, 3, 31});
    // With Codigo 1 and the code typed as 001, the company is still found.
    p.CodigoTexto = "001";
    EXPECT_EQ(LeeRegistro(Diseno115(), Exporta(p)).at("NIF"), "B46897708");
}

TEST_F(Modelo115, NoPeriodChosen) {
    ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, 2023);
    InformeMudo informe;
    // -1 and 16 lie just outside items 0 to 15, and neither run leaves a file.
    for (int item : {-1, 16})
        EXPECT_EQ(pruebas::MensajeDe([&] {
                      Exporta115(ctx, Pagina(item, {2023, 1, 1}, {2023, 3, 31}), informe);
                  }),
                  "No se ha seleccionado ningún periodo");
    EXPECT_TRUE(fs::is_empty(salida_.Ruta()));
}

TEST_F(Modelo115, MissingDirectoryIsReported) {
    ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, 2023);
    Parametros115 p = Pagina(0, {2023, 1, 1}, {2023, 3, 31});
    // An output directory that does not exist stops the export with a message saying so.
    p.DirExportacion = salida_.Ruta() / "no-existe";
    InformeMudo informe;
    EXPECT_NE(pruebas::MensajeDe([&] { Exporta115(ctx, p, informe); }).find("no existe"),
              std::string::npos);
}

}  // namespace
}  // namespace modelos
