// The review of model 340: third parties of the books with their invoices,
// foreign parties with a country, the declarant.
#include <gtest/gtest.h>

#include "comun.h"
#include "comun_revision.h"
#include "m340/datos340.h"
#include "revision/revisa.h"

namespace {

using pruebas::Linea340;

TEST(Revisa340, ThirdPartiesOfTheBooksWithTheirInvoices) {
    pruebas::DirTemporal dir;
    pruebas::Datos340 d(dir.Ruta());
    d.Cuenta("43000001", "46001");
    d.Cuenta("43000002", "75001", "FR");
    auto linea = [](const char* registroi, const char* cif, const char* cuenta, double base2) {
        Linea340 l{.registroi = registroi,
                   .factura = std::string("F-") + registroi,
                   .cuenta = cuenta,
                   .cif = cif};
        l.base[0] = 100;
        l.iva[0] = 21;
        l.base[1] = base2;  // two rows of the book for one line
        l.iva[1] = 10;
        return l;
    };
    d.Linea("FacturasEmitidas", linea("1", "12345678Z", "43000001", 0));
    d.Linea("FacturasEmitidas", linea("2", "B-12345678", "43000001", 50));
    d.Linea("FacturasRecibidas", linea("3", "B-12345678", "43000001", 0));
    // A foreign party with its country: its identifier is not a Spanish one.
    d.Linea("FacturasEmitidas", linea("4", "FR12345678901", "43000002", 0));
    d.Linea("FacturasEmitidas", linea("5", "FR12345678901", "43000001", 0));
    // A summary of tickets needs no NIF.
    Linea340 tickets = linea("7", "", "43000001", 0);
    tickets.ticketIni = 1;
    tickets.ticketFin = 50;
    d.Linea("FacturasEmitidas", tickets);
    // Outside the period: not reviewed.
    Linea340 fuera = linea("6", "", "43000001", 0);
    fuera.liq = 3;
    d.Linea("FacturasEmitidas", fuera);

    auto ctx = d.Contexto();
    modelos::Parametros340 p;
    p.CodigoPeriodo = 2;
    modelos::InformeMudo informe;
    EXPECT_EQ(pruebas::Textos(modelos::Revisa340(ctx, p, informe)),
              (std::vector<std::string>{
                  "error | declarante | El CIF B46000018 no es válido: debería terminar en el "
                  "dígito de control 4. |",
                  "error | declarado B12345678 Cliente de Prueba, S.L. | El CIF B12345678 no es "
                  "válido: debería terminar en el dígito de control 4. | 2/F-2 3/F-3",
                  "error | declarado FR12345678901 Cliente de Prueba, S.L. | El NIF FR12345678901 "
                  "es de otro país y el tercero no tiene país. | 5/F-5",
              }));
}

}  // namespace
