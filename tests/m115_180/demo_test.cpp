// Models 115 and 180 on the realistic data directory: company 7 of 2023 has
// three landlords besides professionals whose withholdings are not rents.
#include <gtest/gtest.h>

#include "comun115_180.h"
#include "empresa/empresa.h"
#include "models/115_180/exporta115_180.h"

namespace modelos {
namespace {

using pruebas::B;
using pruebas::Hasta250;

// The expected record is built piece by piece so each fixed-width field can be checked. Amounts
// are 13 digits of cents, so 0000001098150 is a base of 10981,50 and 0000000208650 is the 2086,50
// withheld, repeated as the result.
TEST(Demo, SecondQuarterOf115) {
    pruebas::DirTemporal datos, salida;
    SALTA_SIN_FIXTURE("demo", datos.Ruta());
    ContextoEmpresa ctx = SeleccionaEmpresa(datos.Texto(), 7, 2023);
    Parametros115 p;
    p.Codigo = 7;
    p.EjercicioValor = 2023;
    p.Ejercicio = "2023";
    // Item 1 is the second quarter. It is written as the period code 2T, followed by the six-digit
    // count of landlords, 000003.
    p.ItemPeriodo = 1;
    p.DFecha = Fecha{2023, 4, 1};
    p.HFecha = Fecha{2023, 6, 30};
    // FechaHoy fills the tail of the record as day, month name padded to ten and year, here
    // 05MARZO     2012, whatever the period.
    p.FechaHoy = Fecha{2012, 3, 5};
    p.DirExportacion = salida.Ruta();
    InformeMudo informe;
    EXPECT_EQ(pruebas::LeeFichero(Exporta115(ctx, p, informe)),
              "11501 I     B97169023SUMISUMINISTROS HOSTELEROS PE\xD1"
              "ALVE" +
                  B(15) + "CLAVENIDA DEL PUERT112   3 B 963456789VALENCIA" + B(12) + "VALENCIA" +
                  B(7) +
                  "460232023"
                  "2T000003"
                  "0000001098150"
                  "0000000208650"
                  "0000000000000"
                  "0000000208650" +
                  B(488) + "X 0000000208650" + B(20) + "05MARZO     2012\r\n");
}

TEST(Demo, YearOf180) {
    pruebas::DirTemporal datos, salida;
    SALTA_SIN_FIXTURE("demo", datos.Ruta());
    ContextoEmpresa ctx = SeleccionaEmpresa(datos.Texto(), 7, 2023);
    Parametros180 p;
    p.Codigo = 7;
    p.EjercicioValor = 2023;
    p.Ejercicio = "2023";
    p.DFecha = Fecha{2023, 1, 1};
    p.HFecha = Fecha{2023, 12, 31};
    p.DirExportacion = salida.Ruta();
    InformeMudo informe;
    const auto registros = pruebas::Registros(pruebas::LeeFichero(Exporta180(ctx, p, informe)));
    // One declarant record followed by 33 recipient records, one per selected line rather than one
    // per landlord.
    ASSERT_EQ(registros.size(), 34u);
    EXPECT_EQ(registros[0],
              "11802023B97169023SUMINISTROS HOSTELEROS PE\xD1"
              "ALVER, S.L.   T000000000" +
                  B(40) +
                  "0000000000000  0000000000000"
                  "000000003"
                  " "
                  "000000004299450"
                  "000000000816900" +
                  B(75));
    // A base of 2400,00 at 19,00 gives 456,00 withheld. The leading 46 is the landlord's province
    // and the blank after the 1 is the sign of a positive base.
    EXPECT_EQ(registros[1],
              Hasta250("21802023B97169023B97611313" + B(9) + "INMUEBLES RUZAFA, S.L." + B(18) +
                       "461 0000000240000"
                       "1900"
                       "0000000045600"
                       "0000"));
    // Province 03, and 950,00 at 19% gives 180,50.
    EXPECT_EQ(registros[2], Hasta250("21802023B9716902325145700F" + B(9) +
                                     "JOSE MARIA IBA\xD1"
                                     "EZ SOLER" +
                                     B(17) +
                                     "031 0000000095000"
                                     "1900"
                                     "0000000018050"
                                     "0000"));
}

}  // namespace
}  // namespace modelos
