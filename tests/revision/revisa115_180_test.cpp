// The review of models 115 and 180 on a small native data directory.
#include <gtest/gtest.h>

#include "comun.h"
#include "comun_revision.h"
#include "m115_180/datos_nativos.h"
#include "revision/revisa.h"

namespace {

using pruebas::LineaRecibida;

// Fixture that builds a native data directory, adds received lines through a direct connection,
// then reopens the data through a company context for each test.
class Revisa115180 : public ::testing::Test {
  protected:
    pruebas::DirTemporal dir;
    // Declared after `dir`, so it is initialised after the temporary directory exists and builds
    // the native data inside it.
    std::shared_ptr<modelos::db::Conexion> empresa = pruebas::CreaDatosNativos(dir.Ruta());
    modelos::ContextoEmpresa ctx;

    void SetUp() override {
        empresa->Ejecuta("INSERT INTO PlanContable(Cuenta, COD_PROVINCIA) VALUES('41000001', 46)");
        pruebas::AnadeRecibidas(
            *empresa, {{.fecha = {2023, 2, 1}},
                       {.fecha = {2023, 2, 1}, .cuenta = "41000002", .cif = "", .nombre = "Sin"},
                       {.fecha = {2023, 7, 1}, .cif = "B96672240"}});
        // Drops the test's own connection, so the context selected next holds the only one.
        empresa.reset();
        ctx = modelos::SeleccionaEmpresa(dir.Texto(), 1, 2023);
        // Gives the declarant a CIF that passes, so no "declarante" finding appears in the
        // expected lists.
        ctx.BaseMaestro->Ejecuta("UPDATE Empresas SET Cif = 'B46000014'");
    }

    // A template because Parametros115 and Parametros180 share these three fields: company 1, year
    // 2023.
    template <typename P>
    void Comun(P& p) {
        p.Codigo = 1;
        p.EjercicioValor = 2023;
        p.Ejercicio = "2023";
    }
};

TEST_F(Revisa115180, DirectDebitWithoutAccountAndRecipientsWithoutNif) {
    modelos::Parametros115 p;
    Comun(p);
    p.DFecha = {2023, 1, 1};
    p.HFecha = {2023, 3, 31};
    p.Pago = modelos::FormaPago::DomiciliacionBancaria;
    modelos::InformeMudo informe;
    EXPECT_EQ(pruebas::Textos(modelos::Revisa115(ctx, p, informe)),
              (std::vector<std::string>{
                  "error | forma de pago | El pago es por domiciliación o adeudo en cuenta y no "
                  "hay cuenta bancaria. |",
                  "error | perceptor sin NIF cuenta 41000002 Sin | El NIF está vacío. | 2/",
              }));
    p.Pago = modelos::FormaPago::Efectivo;
    p.DFecha = {2023, 4, 1};
    p.HFecha = {2023, 3, 31};
    EXPECT_EQ(pruebas::Textos(modelos::Revisa115(ctx, p, informe)),
              (std::vector<std::string>{
                  "error | periodo | La fecha inicial 01/04/2023 es posterior a la final "
                  "31/03/2023. |",
                  "aviso | registros | No hay ninguna línea de alquiler entre las fechas "
                  "elegidas. |",
              }));
}

TEST_F(Revisa115180, EveryRecipientOfThe180) {
    modelos::Parametros180 p;
    Comun(p);
    p.DFecha = {2023, 1, 1};
    p.HFecha = {2023, 12, 31};
    modelos::InformeMudo informe;
    EXPECT_EQ(pruebas::Textos(modelos::Revisa180(ctx, p, informe)),
              (std::vector<std::string>{
                  "error | perceptor sin NIF cuenta 41000002 Sin | El NIF está vacío. | 2/",
                  "error | perceptor sin NIF cuenta 41000002 Sin | La cuenta 41000002 no tiene "
                  "provincia en el plan contable: se escribiría 00. | 2/",
                  "error | perceptor B96672240 cuenta 41000001 Arrendador, S.L. | El CIF "
                  "B96672240 no es válido: debería terminar en el dígito de control 1. | 3/",
              }));
}

}  // namespace
