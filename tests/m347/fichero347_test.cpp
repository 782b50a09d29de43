// The two records of the model 347 file, built from scratch rows by hand.
#include "models/347/fichero347.h"

#include <gtest/gtest.h>

#include "comun347.h"
#include "support/error.h"

namespace {

using modelos::FilaAuxiliar347;

// Key B party with a fixed NIF, name and province; tests change only the amounts they check.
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
    // Positions are counted from 1: IMPORTE at 84 is the substr(83, 15) that TotalesCuadran reads.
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
    // The year of the cash goes with the amount, never without it.
    struct Caso {
        double efectivo;
        const char* cifras;
        const char* ejercicio;
    };
    const Caso casos[] = {{6000, "000000000000000", "0000"},
                          {6000.01, "000000000600001", "2023"},
                          {6000.004, "000000000600000", "2023"},
                          {-7000, "000000000000000", "0000"}};
    for (const auto& c : casos) {
        auto f = Fila(10000);
        f.Efectivo = c.efectivo;
        auto r = pruebas::Campos(modelos::RegistroDeclarado347(2023, "B46000018", f));
        EXPECT_EQ(r["IMPORTE_METALICO"], c.cifras) << c.efectivo;
        EXPECT_EQ(r["EJERCICIO_METALICO"], c.ejercicio) << c.efectivo;
    }
}

TEST(Fichero347, RegistroDeclaradoCompleto) {
    auto f = Fila(4000);
    f.Nombre = "Muñoz & Cía, Sociedad Limitada de Hostelería y Ocio";
    f.Trimestre = {1000.0, std::nullopt, 3000.0, std::nullopt};
    f.OpSujPas = true;
    // The name is upper-cased, Í becomes I, Ñ stays as byte D1, and the result is cut at 40
    // characters. Empty quarters are written as zero, and OpSujPas writes the X.
    const std::string r = modelos::RegistroDeclarado347(2023, "B46000018", f);
    const std::string ceros(15, '0');
    const std::string esperado =
        "23472023B46000018B12345674         MU\xD1"
        "OZ & CIA, SOCIEDAD LIMITADA DE HOSTELD46   B "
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
        // The message names the party with its key, and the field that overflowed.
        EXPECT_NE(m.find("B12345674 (clave B)"), std::string::npos) << m;
        EXPECT_NE(m.find("IMPORTE"), std::string::npos) << m;
    }
    f = Fila(100);
    // An overflowing negative quarter fails too.
    f.Trimestre[3] = -1e12;
    EXPECT_THROW(modelos::RegistroDeclarado347(2023, "B46000018", f), modelos::Error);
}

TEST(Fichero347, DeclaranteNormalizadoConSusTotales) {
    // Each amount counts rounded to cents, as its record writes it: -4000.00
    // and 0.01, not the -3999.999 of their sum.
    modelos::Totales347 t;
    t.Suma(-4000.004);
    t.Suma(0.005);
    const std::string r = modelos::RegistroDeclarante347(2023, "b46000018", "Uña, S.L.", t);
    EXPECT_EQ(r.size(), 500u);
    // The NIF is upper-cased and the name padded to 40, followed by "T".
    EXPECT_EQ(r.substr(0, 58),
              "13472023B46000018U\xD1"
              "A, S.L." +
                  std::string(31, ' ') + "T");
    // Two parties, N and 399999 cents; the fields that follow are zero.
    EXPECT_EQ(r.substr(135, 50), "000000002N000000000399999000000000 000000000000000");
    EXPECT_EQ(r.substr(185), std::string(315, ' '));

    // Empty totals give a zero count and a zero sum.
    const std::string vacio = modelos::RegistroDeclarante347(2023, "B46000018", "", {});
    EXPECT_EQ(vacio.substr(135, 25), "000000000 000000000000000");
}

TEST(Fichero347, UmbralEnCentimos) {
    struct Caso {
        double importe, cantidad;
        bool declarado;
    };
    const Caso casos[] = {
        {3005.0599999999995, 3005.06, true},  // a sum's remainder below the threshold
        {3005.06, 3005.0599999999995, true},
        {3005.05, 3005.06, false},
        {3005.054, 3005.06, false},  // written as 3005.05
        {3005.06, 3005.064, true},   // the threshold counts as 3005.06 too
        {-4000, -4000, true},
        {-4000.01, -4000, false},
    };
    // Both amount and threshold are compared in cents.
    for (const auto& c : casos)
        EXPECT_EQ(modelos::AlcanzaUmbral347(c.importe, c.cantidad), c.declarado)
            << c.importe << " " << c.cantidad;
}

TEST(Fichero347, Ejercicio) {
    EXPECT_EQ(modelos::AnioEjercicio347("2023"), 2023);
    // Exactly four digits are required, leading zeros allowed: "0999" gives 999.
    EXPECT_EQ(modelos::AnioEjercicio347("0999"), 999);
    // An empty string, blanks, a sign, five digits and trailing blanks are all rejected.
    for (const char* malo : {"", "20 3", "-202", "12345", "2023 "})
        EXPECT_THROW(modelos::AnioEjercicio347(malo), modelos::Error) << malo;
}

}  // namespace
