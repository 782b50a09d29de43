// The two records of the model 347 file, built from scratch rows by hand.
#include "models/347/fichero347.h"

#include <gtest/gtest.h>

#include "comun347.h"
#include "support/error.h"

namespace {

using modelos::FilaAuxiliar347;

FilaAuxiliar347 Fila(double importe) {
    FilaAuxiliar347 f;
    f.Clave = "B";
    f.Nif = "B12345674";
    f.Nombre = "Tercero";
    f.Provincia = "46";
    f.Importe = importe;
    return f;
}

TEST(Fichero347, DisenosDe500PosicionesContiguas) {
    EXPECT_EQ(modelos::DisenoDeclarante347().Longitud(), 500);
    EXPECT_EQ(modelos::DisenoDeclarado347().Longitud(), 500);
    const auto& c = modelos::DisenoDeclarado347();
    EXPECT_EQ(c.Busca("IMPORTE").posicion, 84);
    EXPECT_EQ(c.Busca("IMPORTE_METALICO").posicion, 101);
    EXPECT_EQ(c.Busca("IMPORTE_4T").posicion, 233);
    EXPECT_EQ(c.Busca("CRITERIO_CAJA").posicion, 281);
    EXPECT_EQ(c.Busca("IMPORTE_CRITERIO_CAJA").posicion, 285);
}

TEST(Fichero347, ImportesYSignos) {
    struct Caso {
        double valor;
        const char* signoYCifras;
    };
    const Caso casos[] = {
        {3500.5, " 000000000350050"},
        {-4000, "N000000000400000"},
        {0, " 000000000000000"},
        {0.125, " 000000000000013"},
        {2.675, " 000000000000267"},
        {-0.001, "N000000000000000"},
        {999999999999.99, " 099999999999999"},
    };
    for (const auto& c : casos) {
        auto f = Fila(c.valor);
        f.Trimestre[2] = c.valor;
        f.CriCaja = c.valor;
        auto r = pruebas::Campos(modelos::RegistroDeclarado347(2023, "B46000018", f));
        EXPECT_EQ(r["SIGNO_IMPORTE"] + r["IMPORTE"], c.signoYCifras) << c.valor;
        EXPECT_EQ(r["SIGNO_3T"] + r["IMPORTE_3T"], c.signoYCifras) << c.valor;
        EXPECT_EQ(r["SIGNO_CRITERIO_CAJA"] + r["IMPORTE_CRITERIO_CAJA"], c.signoYCifras) << c.valor;
    }
}

TEST(Fichero347, EfectivoSoloPorEncimaDe6000) {
    struct Caso {
        double efectivo;
        const char* cifras;
    };
    const Caso casos[] = {{6000, "000000000000000"},
                          {6000.01, "000000000600001"},
                          {6000.004, "000000000600000"},
                          {-7000, "000000000000000"}};
    for (const auto& c : casos) {
        auto f = Fila(10000);
        f.Efectivo = c.efectivo;
        auto r = pruebas::Campos(modelos::RegistroDeclarado347(2023, "B46000018", f));
        EXPECT_EQ(r["IMPORTE_METALICO"], c.cifras) << c.efectivo;
    }
}

TEST(Fichero347, RegistroDeclaradoCompleto) {
    auto f = Fila(4000);
    f.Nombre = "Muñoz & Cía, Sociedad Limitada de Hostelería y Ocio";
    f.Trimestre = {1000.0, std::nullopt, 3000.0, std::nullopt};
    f.OpSujPas = true;
    const std::string r = modelos::RegistroDeclarado347(2023, "B46000018", f);
    const std::string ceros(15, '0');
    const std::string esperado =
        "23472023B46000018B12345674         MU OZ & C A, SOCIEDAD LIMITADA DE HOSTELD46   B "
        "000000000400000  " +
        ceros + " " + ceros + "0000" + " 000000000100000 " + ceros + " " + ceros + " " + ceros +
        " 000000000300000 " + ceros + " " + ceros + " " + ceros + std::string(17, ' ') + " X  " +
        ceros + std::string(201, ' ');
    EXPECT_EQ(r, esperado);
}

TEST(Fichero347, ImporteQueNoCabeNombraCampoYTercero) {
    auto f = Fila(1e12);
    try {
        modelos::RegistroDeclarado347(2023, "B46000018", f);
        FAIL() << "debía fallar";
    } catch (const modelos::Error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("B12345674 (clave B)"), std::string::npos) << m;
        EXPECT_NE(m.find("IMPORTE"), std::string::npos) << m;
    }
    f = Fila(100);
    f.Trimestre[3] = -1e12;
    EXPECT_THROW(modelos::RegistroDeclarado347(2023, "B46000018", f), modelos::Error);
}

TEST(Fichero347, DeclaranteSinNormalizar) {
    const std::string r = modelos::RegistroDeclarante347(2023, "B46000018", "Uña, S.L.");
    EXPECT_EQ(r.size(), 500u);
    EXPECT_EQ(r.substr(0, 58),
              "13472023B46000018U\xF1"
              "a, S.L." +
                  std::string(31, ' ') + "T");
    EXPECT_EQ(r.substr(144, 16), " 000000000000000");
    EXPECT_EQ(r.substr(185), std::string(315, ' '));
}

TEST(Fichero347, Ejercicio) {
    EXPECT_EQ(modelos::AnioEjercicio347("2023"), 2023);
    EXPECT_EQ(modelos::AnioEjercicio347("0999"), 999);
    for (const char* malo : {"", "20 3", "-202", "12345", "2023 "})
        EXPECT_THROW(modelos::AnioEjercicio347(malo), modelos::Error) << malo;
}

}  // namespace
