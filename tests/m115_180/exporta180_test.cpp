// Model 180 on the edge-case data directory (see exporta115_test.cpp).
#include <gtest/gtest.h>

#include "comun115_180.h"
#include "empresa/empresa.h"
#include "models/115_180/exporta115_180.h"

namespace modelos {
namespace {

using pruebas::B;
using pruebas::Hasta250;
namespace fs = std::filesystem;

// Same layout as Modelo115, but Pagina takes the company and always covers the whole of 2023.
class Modelo180 : public ::testing::Test {
  protected:
    void SetUp() override { SALTA_SIN_FIXTURE("casos", datos_.Ruta()); }

    Parametros180 Pagina(int empresa) const {
        Parametros180 p;
        p.Codigo = empresa;
        p.EjercicioValor = 2023;
        p.Ejercicio = "2023";
        p.DFecha = Fecha{2023, 1, 1};
        p.HFecha = Fecha{2023, 12, 31};
        p.DirExportacion = salida_.Ruta();
        return p;
    }

    std::vector<std::string> Exporta(const Parametros180& p) {
        ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), p.Codigo, 2023);
        // This local Informe keeps each warning in order; Exporta copies them into avisos_ so the
        // test can count them.
        struct : Informe {
            std::vector<std::string> avisos;
            void Aviso(const std::string& m) override { avisos.push_back(m); }
        } informe;
        const fs::path escrito = Exporta180(ctx, p, informe);
        avisos_ = informe.avisos;
        // The 180 file is named RET, the fiscal year and .180, inside DirExportacion.
        EXPECT_EQ(escrito, salida_.Ruta() / "RET2023.180");
        return pruebas::Registros(pruebas::LeeFichero(escrito));
    }

    pruebas::DirTemporal datos_, salida_;
    std::vector<std::string> avisos_;
};

TEST_F(Modelo180, WholeYearOfCompany1) {
    Parametros180 p = Pagina(1);
    p.Persona = "Ana Peña";
    // The declarant counts 3 landlords with a base of 14400,00 (3 × 800 + 12 × 1000 + 500 − 500)
    // and 2508,00 withheld. The credit note offsets the +500 line in these totals, although its
    // own record writes no rate or amount.
    const std::string declarante =
        "11802023B46897708U\xD1"
        "A" +
        B(37) +
        "T000000000ANA PE\xD1"
        "A" +
        B(32) +
        "0000000000000  0000000000000"
        "000000003"
        " "
        "000000001440000"
        "000000000250800" +
        B(75);
    // Province 08 for the account as it is in the chart of accounts; 00 for
    // the same account with a leading or trailing blank.
    const std::string pena = "21802023B4689770837208666W" + B(9) +
                             "PE\xD1"
                             "A MARTINEZ, DOLORES" +
                             B(18);
    const std::string doce =
        "21802023B46897708B96672241" + B(9) + "INMOBILIARIA DOCE MESES, S.L." + B(11);
    const std::string abonos =
        "21802023B46897708B81038994" + B(9) + "ARRENDADOR ABONOS, S.L." + B(17);
    std::vector<std::string> esperados = {
        declarante,
        Hasta250(pena + "081 0000000080000"
                        "0950"
                        "0000000007600"
                        "0000"),
        Hasta250(pena + "001 0000000080000"
                        "0950"
                        "0000000007600"
                        "0000"),
        Hasta250(pena + "001 0000000080000"
                        "0950"
                        "0000000007600"
                        "0000"),
    };
    // Doce Meses has one record per monthly line, not one per landlord.
    for (int mes = 1; mes <= 12; ++mes)
        esperados.push_back(Hasta250(doce + "461 0000000100000"
                                            "1900"
                                            "0000000019000"
                                            "0000"));
    esperados.push_back(Hasta250(abonos + "001 0000000050000"
                                          "1900"
                                          "0000000009500"
                                          "0000"));
    // The credit note: sign N, its base, and neither rate nor amount.
    esperados.push_back(Hasta250(abonos + "001N0000000050000"
                                          "0000"
                                          "0000000000000"
                                          "0000"));
    // The whole file is compared record by record, in this order.
    EXPECT_EQ(Exporta(p), esperados);
}

TEST_F(Modelo180, CompanyWithoutProvinceColumn) {
    Parametros180 p = Pagina(2);
    // Written in upper case without accents; the leading blank of the telephone is dropped.
    p.Persona = "Administración de Fincas del Mediterráneo y Levante";  // first 40 only
    p.Telefono = " 963 41 ";                                            // six characters
    const std::string perceptor =
        Hasta250("21802023A08279846B46742185" + B(9) + "ARRENDADOR PESETAS, S.L." + B(16) +
                 "001 0000000100000"
                 "1900"
                 "0000000019000"
                 "0000");
    // Three identical recipient lines at province 00, each with a base of 1000,00 and 190,00
    // withheld, so the declarant totals 3000,00 and 570,00.
    const std::vector<std::string> esperados = {
        "11802023A08279846DISTRIBUCIONES PE\xD1"
        "ALARA Y ASOCIADOS DEL T963 41   ADMINISTRACION DE "
        "FINCAS DEL MEDITERRANE0000000000000  0000000000000"
        "000000001"
        " "
        "000000000300000"
        "000000000057000" +
            B(75),
        perceptor, perceptor, perceptor};
    EXPECT_EQ(Exporta(p), esperados);
    // Said once, not once per landlord.
    ASSERT_EQ(avisos_.size(), 1u);
    EXPECT_NE(avisos_[0].find("no tiene la columna COD_PROVINCIA: la provincia de cada arrendador "
                              "se escribe 00"),
              std::string::npos)
        << avisos_[0];
}

TEST_F(Modelo180, NoLineSelectedLeavesTheDeclarantAlone) {
    Parametros180 p = Pagina(1);
    // A day with no line writes only the declarant. The telephone sits at position 58, and from
    // position 135 come a zero count, a blank sign and two zero totals.
    p.DFecha = p.HFecha = Fecha{2023, 4, 15};
    p.Telefono = "961234567";
    const auto registros = Exporta(p);
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].substr(58, 9), "961234567");
    EXPECT_EQ(registros[0].substr(135, 40), "000000000 " + std::string(30, '0'));
}

TEST_F(Modelo180, NegativeTotalBaseHasItsSign) {
    Parametros180 p = Pagina(1);
    // 20 May holds only the credit note: count 1, then sign N before a base of 500,00, then 95,00
    // withheld written without sign.
    p.DFecha = p.HFecha = Fecha{2023, 5, 20};
    const auto registros = Exporta(p);
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_EQ(registros[0].substr(135, 40), "000000001N000000000050000000000000009500");
}

TEST_F(Modelo180, CompanyNotFoundWritesNothing) {
    Parametros180 p = Pagina(1);
    // Codigo 7 is not in the casos data. The message shows the bare number and the output
    // directory stays empty.
    p.Codigo = 7;
    p.Ejercicio = "2023";
    ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, 2023);
    InformeMudo informe;
    EXPECT_EQ(pruebas::MensajeDe([&] { Exporta180(ctx, p, informe); }),
              "No se encuentra la empresa :7-2023 , traspaso cancelado");
    EXPECT_TRUE(fs::is_empty(salida_.Ruta()));
}

}  // namespace
}  // namespace modelos
