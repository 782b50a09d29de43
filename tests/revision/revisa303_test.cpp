// The review of model 303: rates that no slot takes, totals that the design
// would write without their sign, a period without lines.
#include <gtest/gtest.h>

#include "comun.h"
#include "comun_revision.h"
#include "m303/almacen303.h"
#include "revision/revisa.h"

namespace {

using pruebas::LineaSimple;

class Revisa303 : public ::testing::Test {
  protected:
    pruebas::DirTemporal dir;
    modelos::ContextoEmpresa ctx = pruebas::EmpresaNativa(dir.Ruta() / "001-2023.MDB");

    void SetUp() override { ctx.Empresa.Nif = "B12345674"; }

    std::vector<std::string> Revisa(int periodo = 1, const char* diseno = "clasico") {
        modelos::Parametros303 p;
        p.Diseno = diseno;
        p.CodigoPeriodo = periodo;
        p.NombrePeriodo = periodo == 1 ? "Primer Trimestre" : "Segundo Trimestre";
        p.Ejercicio = "2023";
        modelos::InformeMudo informe;
        return pruebas::Textos(modelos::Revisa303(ctx, p, informe));
    }
};

TEST_F(Revisa303, AFourthRateNamesItsInvoices) {
    pruebas::Insercion303 emitidas(*ctx.BaseEmpresa, "FacturasEmitidas");
    for (double tipo : {21.0, 10.0, 4.0, 21.0, 5.0}) emitidas.Anade(LineaSimple(1, 100, tipo));
    ctx.BaseEmpresa->Ejecuta("UPDATE FacturasEmitidas SET Factura = 'F' || registroi");
    EXPECT_EQ(Revisa(), (std::vector<std::string>{
                            "error | facturas emitidas | El tipo de IVA 5,00 % no cabe en ninguna "
                            "casilla: el modelo tiene sitio para tres tipos. | 5/F5",
                        }));
}

TEST_F(Revisa303, NegativeTotalsAndLinesOfNoKind) {
    pruebas::Insercion303 recibidas(*ctx.BaseEmpresa, "FacturasRecibidas");
    recibidas.Anade(LineaSimple(1, -100, 21));
    recibidas.Anade(LineaSimple(1, 50, 21, 6));  // reverse charge: no box of kinds takes it
    EXPECT_EQ(
        Revisa(),
        (std::vector<std::string>{
            "aviso | facturas recibidas | Las líneas de tipo de operación 6 no entran en ninguna "
            "casilla de operaciones. | 2/",
            "error | facturas recibidas, BASE1 | El total -50,00 es negativo y el diseño no tiene "
            "signo: se escribiría sin él. |",
            "error | facturas recibidas, IMPIVA1 | El total -10,50 es negativo y el diseño no "
            "tiene "
            "signo: se escribiría sin él. |",
            "error | facturas recibidas, BORDINAL | El total -100,00 es negativo y el diseño no "
            "tiene signo: se escribiría sin él. |",
            "error | facturas recibidas, CORDINAL | El total -21,00 es negativo y el diseño no "
            "tiene signo: se escribiría sin él. |",
        }));
}

TEST_F(Revisa303, APeriodWithoutLines) {
    pruebas::Insercion303 emitidas(*ctx.BaseEmpresa, "FacturasEmitidas");
    emitidas.Anade(LineaSimple(1, 100, 21));
    EXPECT_EQ(Revisa(2), (std::vector<std::string>{
                             "aviso | registros | No hay ninguna línea en el periodo Segundo "
                             "Trimestre. |",
                         }));
    EXPECT_EQ(Revisa(1), std::vector<std::string>{});
}

// In a design in force the file is built as the export builds it and
// checked field by field: a rate that has no triplet in the period is an
// error naming the rate and the period, as the export would refuse it.
TEST_F(Revisa303, InADesignInForceTheFileIsBuiltAndChecked) {
    pruebas::Insercion303 emitidas(*ctx.BaseEmpresa, "FacturasEmitidas");
    emitidas.Anade(LineaSimple(1, 100, 21));
    EXPECT_EQ(Revisa(1, "DR303e24"), std::vector<std::string>{});
    emitidas.Anade(LineaSimple(1, 100, 5));
    EXPECT_EQ(Revisa(1, "DR303e24"),
              (std::vector<std::string>{
                  "error | modelo 303, diseño DR303e24 | El tipo de IVA del 5,00 % de Primer "
                  "Trimestre de 2023 no tiene casilla en el diseño vigente del modelo 303. |",
              }));
}

}  // namespace
