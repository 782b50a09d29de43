// The review of model 347 on a small native store: one wrong identifier per
// kind of fault, the checks of a declared party, and nothing said of valid ones.
#include <gtest/gtest.h>

#include "comun_revision.h"
#include "m347/comun347.h"
#include "m347/datos347.h"
#include "revision/revisa.h"

namespace {

using pruebas::Linea347;

// Fixture where Datos347 fills a native store inside `datos`. The context is built only in Revisa,
// after each test has added its lines.
class Revisa347 : public ::testing::Test {
  protected:
    pruebas::DirTemporal datos;
    // Declared after `datos`, so its path already exists when it is constructed.
    pruebas::Datos347 d{datos.Ruta()};
    modelos::ContextoEmpresa ctx;

    void SetUp() override {
        d.Cuenta("43000001", "46001");
        d.Cuenta("43000002", "");  // no province to be had
    }

    void Emitida(Linea347 l) { d.Linea("FacturasEmitidas", l); }

    // `minimo` becomes p.Cantidad, the threshold a party must exceed to be declared. With 3005.06,
    // a party totalling 100 is left out of the file and so out of the review.
    std::vector<std::string> Revisa(double minimo = 3005.06) {
        // Numbers every emitted line "F-" + registroi; findings then list invoices as "15/F-15".
        // This runs before Contexto, so the context sees the numbers.
        d.Empresa().Ejecuta("UPDATE FacturasEmitidas SET Factura = 'F-' || registroi");
        ctx = d.Contexto();
        // Both the master store and the context get the same valid CIF, so the declarant raises no
        // finding.
        ctx.BaseMaestro->Ejecuta("UPDATE Empresas SET Cif = 'B46000014'");
        ctx.Empresa.Nif = "B46000014";
        auto p = pruebas::Parametros2023(datos.Ruta());
        p.Cantidad = minimo;
        modelos::InformeMudo informe;
        return pruebas::Textos(modelos::Revisa347(ctx, p, informe));
    }
};

TEST_F(Revisa347, OneWrongIdentifierPerKindOfFaultAndNoValidOne) {
    const struct {
        const char* registroi;
        const char* cif;
    } lineas[] = {
        {"01", "12345678-Z"}, {"02", "X1234567L"}, {"03", "b12345674"},    {"04", "P1234567D"},
        {"05", "G1234567D"},  {"11", "12345678A"}, {"12", "X1234567T"},    {"13", "B12345675"},
        {"14", "P12345674"},  {"15", ""},          {"16", "123456789012"}, {"17", "FR12345678901"},
        {"18", "1234567Z"},
    };
    // Each total of 5000 is above the 3005.06 threshold, so every one of these parties is
    // declared.
    for (const auto& l : lineas) Emitida({.registroi = l.registroi, .cif = l.cif, .total = 5000});
    // Below the threshold: not in the file, so not reviewed.
    Emitida({.registroi = "20", .cif = "99999999A", .total = 100});

    // The expected order follows the identifier text, with the empty one first, not registroi
    // order. 16 has 12 characters for a 9-character field. 17 is a foreign identifier that the
    // classic design would cut.
    EXPECT_EQ(
        Revisa(),
        (std::vector<std::string>{
            "error | declarado B sin NIF Tercero de Prueba, S.L. | El NIF está vacío. | 15/F-15",
            "error | declarado B 123456789012 Tercero de Prueba, S.L. | El NIF 123456789012 tiene "
            "12 "
            "caracteres y su campo 9: se cortaría. | 16/F-16",
            "error | declarado B 12345678A Tercero de Prueba, S.L. | El NIF 12345678A no es "
            "válido: "
            "debería terminar en la letra Z. | 11/F-11",
            "error | declarado B 1234567Z Tercero de Prueba, S.L. | El NIF 1234567Z no tiene la "
            "forma "
            "de un NIF, NIE o CIF. | 18/F-18",
            "error | declarado B B12345675 Tercero de Prueba, S.L. | El CIF B12345675 no es "
            "válido: "
            "debería terminar en el dígito de control 4. | 13/F-13",
            "error | declarado B FR12345678901 Tercero de Prueba, S.L. | El NIF FR12345678901 es "
            "de otro país y el diseño clásico no tiene campo para él: se cortaría a 9 caracteres "
            "(los diseños vigentes lo llevan entero). | 17/F-17",
            "error | declarado B P12345674 Tercero de Prueba, S.L. | El CIF P12345674 no es "
            "válido: "
            "debería terminar en la letra D. | 14/F-14",
            "error | declarado B X1234567T Tercero de Prueba, S.L. | El NIE X1234567T no es "
            "válido: "
            "debería terminar en la letra L. | 12/F-12",
        }));
}

// In a design in force an operator of another member state goes whole into
// a field of its own, as a non-resident (province 99) of its account's country.
TEST_F(Revisa347, OperatorsOfOtherMemberStatesInTheDesignsInForce) {
    d.Empresa().Ejecuta(
        "INSERT INTO PlanContable(Cuenta, C_Postal, COD_PAIS) VALUES('43000003', '75001', 'fr'), "
        "('43000004', '', NULL), ('43000005', '', 'ITA')");
    Emitida({.registroi = "1", .cif = "FR12345678901", .total = 5000, .cuenta = "43000003"});
    Emitida({.registroi = "2", .cif = "DE123456789", .total = 5000, .cuenta = "43000004"});
    Emitida({.registroi = "3", .cif = "IT12345678901", .total = 5000, .cuenta = "43000005"});
    // Repeats Revisa's steps by hand because Revisa always uses the default design, and this test
    // needs "vigente".
    d.Empresa().Ejecuta("UPDATE FacturasEmitidas SET Factura = 'F-' || registroi");
    ctx = d.Contexto();
    ctx.Empresa.Nif = "B46000014";
    ctx.BaseMaestro->Ejecuta("UPDATE Empresas SET Cif = 'B46000014'");
    auto p = pruebas::Parametros2023(datos.Ruta());
    p.Diseno = "vigente";
    modelos::InformeMudo informe;
    EXPECT_EQ(pruebas::Textos(modelos::Revisa347(ctx, p, informe)),
              (std::vector<std::string>{
                  "error | declarado B DE123456789 Tercero de Prueba, S.L. | El NIF DE123456789 "
                  "es de otro país y el tercero no tiene país. | 2/F-2",
                  "error | declarado B IT12345678901 Tercero de Prueba, S.L. | El país \"ITA\" del "
                  "tercero no es un código de dos letras. | 3/F-3",
              }));
}

// Each party's own lines produce its findings. Parties 3 and 6 must produce none.
TEST_F(Revisa347, ChecksOfADeclaredParty) {
    // Province and name: one party each; the quarters of the fourth add up
    // to a cent more than its year once each is rounded. Cash above 6,000 is
    // no finding: the file carries it with its year.
    Emitida({.registroi = "1", .cif = "12345678Z", .total = 4000, .cuenta = "43000002"});
    // A name made only of "ª º" would be empty once written.
    Emitida({.registroi = "2", .cif = "X1234567L", .total = 4000, .nombre = "ª º"});
    Emitida({.registroi = "3", .cif = "B12345674", .total = 7000, .efectivo = 6000.01});
    // Worked example from the expected text: the first quarter 4000.005 rounds to 4000.01 and the
    // second quarter 0.005 to 0.01, so the quarters sum to 4000.02. The year's 4000.010 rounds to
    // 4000.01, a cent less.
    Emitida({.registroi = "4", .fecha = "2023-02-01", .cif = "P1234567D", .total = 4000.005});
    Emitida({.registroi = "5", .fecha = "2023-05-01", .cif = "P1234567D", .total = 0.005});
    // A party under the cash scheme: its quarters leave its amount aside.
    Emitida({.registroi = "6", .cif = "G12345674", .total = 4000, .criterioCaja = true});

    EXPECT_EQ(
        Revisa(),
        (std::vector<std::string>{
            "error | declarado B 12345678Z Tercero de Prueba, S.L. | No se sabe la provincia del "
            "tercero: se escribiría 00. | 1/F-1",
            "error | declarado B P1234567D Tercero de Prueba, S.L. | Los trimestres suman 4000,02 "
            "y el "
            "importe anual es 4000,01. | 4/F-4 5/F-5",
            "error | declarado B X1234567L ª º | El nombre \"ª º\" queda vacío en el fichero. | "
            "2/F-2",
        }));
}

// Reversed dates must give an error first, and the final finding must be the warning that no line
// lies between them.
TEST_F(Revisa347, DatesAndLinesLeftOut) {
    Emitida({.registroi = "1", .cif = "ES-B12345674-000001", .total = 5000});
    ctx = d.Contexto();
    auto p = pruebas::Parametros2023(datos.Ruta());
    p.DFecha = {2023, 12, 31};
    p.HFecha = {2023, 1, 1};
    modelos::InformeMudo informe;
    const auto h = modelos::Revisa347(ctx, p, informe);
    // Checks the size before reading h[0] and h.back(). Whatever findings lie between those two is
    // not pinned by this test.
    ASSERT_GE(h.size(), 2u);
    EXPECT_EQ(h[0].mensaje, "La fecha inicial 31/12/2023 es posterior a la final 01/01/2023.");
    EXPECT_EQ(h[0].gravedad, modelos::Gravedad::Error);
    EXPECT_EQ(h.back().mensaje, "No hay ninguna línea entre las fechas elegidas.");
    EXPECT_EQ(h.back().gravedad, modelos::Gravedad::Aviso);
}

}  // namespace
