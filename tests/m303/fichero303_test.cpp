// The 303 record from the two rows of totals, and the checks of the export on
// a small native store.
#include "models/303/fichero303.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "almacen303.h"
#include "comun.h"
#include "models/303/carga303.h"
#include "support/error.h"

namespace {

using modelos::Error;
using ::testing::HasSubstr;

// The scratch table with an "E" row and an "R" row of the given values.
void FilasAuxiliares(modelos::db::Conexion& c, const std::map<std::string, double>& e,
                     const std::map<std::string, double>& r) {
    // Creates the scratch table through CreaAuxiliar303, then inserts the "E" row before the "R"
    // row, so rowid order is E, R. Only the named columns get values and the rest stay null. The
    // map is walked in column order for both the column list and the bound values, which keeps
    // them paired.
    modelos::InformeMudo mudo;
    modelos::CreaAuxiliar303(c, mudo);
    for (const auto& [tipo, valores] : {std::pair{"E", e}, std::pair{"R", r}}) {
        std::string columnas = "TIPO", marcas = "?";
        // The first bound value is the row's kind as text; each value after it is a double.
        modelos::db::Parametros p{std::string(tipo)};
        for (const auto& [columna, valor] : valores) {
            columnas += ", " + columna;
            marcas += ", ?";
            p.emplace_back(std::in_place_type<double>, valor);
        }
        c.Ejecuta(std::string("INSERT INTO ") + modelos::kAuxiliar303 + " (" + columnas +
                      ") VALUES (" + marcas + ")",
                  p);
    }
}

class Fichero303Test : public ::testing::Test {
  protected:
    // Each test gets a fresh native store named like a 2011 company file, with empty registers and
    // no scratch table, and second-quarter parameters for 2011.
    void SetUp() override {
        ctx = pruebas::EmpresaNativa(dir.Ruta() / "001-2011.MDB");
        p.CodigoPeriodo = 2;
        p.NombrePeriodo = "Segundo Trimestre";
        p.Ejercicio = "2011";
        p.NombreEmpresa = "Prueba, S.L.";
        p.DirExportacion = dir.Ruta();
    }
    // Builds the record from the scratch rows and splits it into named fields by the Diseno303
    // layout. The scratch rows must exist before this is called.
    std::map<std::string, std::string> Campos() {
        return modelos::LeeRegistro(modelos::Diseno303(),
                                    modelos::Registro303(*ctx.BaseEmpresa, ctx.Empresa, p));
    }
    pruebas::DirTemporal dir;
    modelos::ContextoEmpresa ctx;
    modelos::Parametros303 p;
};

// A zero amount, which is 17 digits.
const std::string kCero(17, '0');

TEST_F(Fichero303Test, SegundoTrimestre) {
    FilasAuxiliares(*ctx.BaseEmpresa, {{"BASE1", 1000}, {"IVA1", 18}, {"IMPIVA1", 180}}, {});
    const auto ruta = modelos::EscribeFichero303(*ctx.BaseEmpresa, ctx.Empresa, p);
    EXPECT_EQ(ruta.filename(), "Segundo Trimestre_2011.303");
    const std::string fichero = pruebas::LeeFichero(ruta);
    ASSERT_EQ(fichero.size(), 1353u);
    EXPECT_EQ(fichero.substr(0, 10), "<T30301> C");
    EXPECT_EQ(fichero.substr(1342), "</T30301>\r\n");
    // The first 1351 characters are the record without its closing CRLF.
    const auto c = modelos::LeeRegistro(modelos::Diseno303(), fichero.substr(0, 1351));
    EXPECT_EQ(c.at("Nif"), "B12345678");
    // The name is upper-cased and padded with spaces to 30 characters.
    EXPECT_EQ(c.at("Nombre"), "PRUEBA, S.L.                  ");
    EXPECT_EQ(c.at("TipoPeriodo"), "2");
    EXPECT_EQ(c.at("Ejercicio"), "2011");
    // Period code 2 gives kind "2" and period "2T".
    EXPECT_EQ(c.at("Periodo"), "2T");
    EXPECT_EQ(c.at("DevBase1"), "00000000000100000");
    EXPECT_EQ(c.at("DevTipo1"), "01800");
    // Amounts are written in cents (180 becomes 18000) and rates in hundredths (18 becomes 01800).
    EXPECT_EQ(c.at("DevCuota1"), "00000000000018000");
    // A single rate: the other slots are zero amounts and zero rates.
    for (const char* campo : {"DevBase2", "DevCuota3", "DevBaseRecargo1", "DevCuotaRecargo3"})
        EXPECT_EQ(c.at(campo), kCero) << campo;
    EXPECT_EQ(c.at("DevTipo2"), "00000");
    EXPECT_EQ(c.at("DevTipoRecargo3"), "00000");
    // The only accrued quota is 180.00, so it is also the total.
    EXPECT_EQ(c.at("TotalDevengado"), "00000000000018000");
    EXPECT_EQ(c.at("TipoCero"), "00000");
    // The constant 3 sits at position 859, between the two copies of the bank account.
    EXPECT_EQ(c.at("Tres859"), "3");
}

TEST_F(Fichero303Test, Marzo) {
    FilasAuxiliares(*ctx.BaseEmpresa, {}, {});
    p.CodigoPeriodo = 13;
    p.NombrePeriodo = "Marzo";
    const auto c = Campos();
    // Code 13 is a month, giving kind "1" and period "03"; the file name still comes from the
    // period name.
    EXPECT_EQ(c.at("TipoPeriodo"), "1");
    EXPECT_EQ(c.at("Periodo"), "03");
    EXPECT_EQ(modelos::NombreFichero303(p).filename(), "Marzo_2011.303");
}

// Devengado, Deducible -> difference, to be paid back, to be paid.
struct Resultado303 {
    double devengado, deducible;
    const char *diferencia, *aDevolver, *aIngresar;
};

TEST_F(Fichero303Test, ResultadoYDiferencia) {
    // The cases are 1000 − 400, paid; 400 − 1000, the same 600.00 paid back; equal sides, giving
    // zeros; and 0.3 − 0.1, rounded to 20 cents paid back.
    const Resultado303 casos[] = {
        {1000, 400, "00000000000060000", "00000000000000000", "00000000000060000"},
        {400, 1000, "00000000000060000", "00000000000060000", "00000000000000000"},
        {400, 400, "00000000000000000", "00000000000000000", "00000000000000000"},
        {0.1, 0.3, "00000000000000020", "00000000000000020", "00000000000000000"},
    };
    for (const auto& r : casos) {
        // Only the accrued quota and the ordinary deductible quota are set, so each difference
        // depends on these two values alone.
        FilasAuxiliares(*ctx.BaseEmpresa, {{"IMPIVA1", r.devengado}}, {{"CORDINAL", r.deducible}});
        const auto c = Campos();
        EXPECT_EQ(c.at("Diferencia"), r.diferencia) << r.devengado << " " << r.deducible;
        EXPECT_EQ(c.at("ADevolver"), r.aDevolver) << r.devengado << " " << r.deducible;
        EXPECT_EQ(c.at("AIngresar"), r.aIngresar) << r.devengado << " " << r.deducible;
    }
}

TEST_F(Fichero303Test, LadoDeducibleSoloDeLasClasesDeRecibidas) {
    // Kinds of the "E" row other than intra-community and the rate slots of
    // the "R" row never reach the file.
    FilasAuxiliares(*ctx.BaseEmpresa,
                    {{"BORDINAL", 5}, {"CORDINAL", 6}, {"BINTRACOM", 100}, {"CINTRACOM", 21}},
                    {{"BASE1", 999},
                     {"IVA1", 21},
                     {"IMPIVA1", 99},
                     {"BORDINAL", 100.004},
                     {"CORDINAL", 21.001},
                     {"BARRENDA", 200},
                     {"CARRENDA", 42},
                     {"BPROFESIONAL", 300},
                     {"CPROFESIONAL", 45},
                     {"BBINVERSION", 400},
                     {"CBINVERSION", 84},
                     {"BINTRACOM", 500},
                     {"CINTRACOM", 105}});
    const auto c = Campos();
    // The intra-community base and quota of the "E" row reach the accrued side, and here they
    // alone make up its total.
    EXPECT_EQ(c.at("DevBaseIntracom"), "00000000000010000");
    EXPECT_EQ(c.at("DevCuotaIntracom"), "00000000000002100");
    EXPECT_EQ(c.at("TotalDevengado"), "00000000000002100");
    // Interior deductions add the ordinary, rent and professional kinds of the "R" row: bases
    // 100.004 + 200 + 300 = 600.004 and quotas 21.001 + 42 + 45 = 108.001, both written in whole
    // cents.
    EXPECT_EQ(c.at("DedBaseInteriores"), "00000000000060000");
    EXPECT_EQ(c.at("DedCuotaInteriores"), "00000000000010800");
    EXPECT_EQ(c.at("DedBaseInversion"), "00000000000040000");
    EXPECT_EQ(c.at("DedCuotaInversion"), "00000000000008400");
    EXPECT_EQ(c.at("DedBaseIntracom"), "00000000000050000");
    EXPECT_EQ(c.at("DedCuotaIntracom"), "00000000000010500");
    EXPECT_EQ(c.at("TotalDeducible"), "00000000000029700");  // 21 + 84 + 42 + 105 + 45
    EXPECT_EQ(c.at("Ceros425"), std::string(68, '0'));
    EXPECT_EQ(c.at("Ceros527"), std::string(85, '0'));
}

TEST_F(Fichero303Test, ImporteNegativoSinSigno) {
    FilasAuxiliares(*ctx.BaseEmpresa, {{"BASE1", -350.5}, {"IVA1", 21}, {"IMPIVA1", -73.61}}, {});
    const auto c = Campos();
    // Amounts are written without a sign, so −350.50 becomes 35050. With nothing deductible, the
    // negative accrued quota becomes 73.61 to be paid back.
    EXPECT_EQ(c.at("DevBase1"), "00000000000035050");
    EXPECT_EQ(c.at("DevCuota1"), "00000000000007361");
    EXPECT_EQ(c.at("Diferencia"), "00000000000007361");
    EXPECT_EQ(c.at("ADevolver"), "00000000000007361");
}

TEST_F(Fichero303Test, CuentaBancariaEnCuatroTrozos) {
    FilasAuxiliares(*ctx.BaseEmpresa, {}, {});
    // Without a bank, the account fields are all spaces: 4 for the entity and 10 for the account.
    EXPECT_EQ(Campos().at("EntidadIngreso") + Campos().at("CuentaDevolucion"),
              "    " + std::string(10, ' '));
    // The 20 characters split 4, 4, 2 and 10 into entity, office, check digits and account, the
    // same for both uses.
    p.Banco = "00810216730001234567";
    auto c = Campos();
    for (const char* uso : {"Devolucion", "Ingreso"}) {
        const std::string s(uso);
        EXPECT_EQ(c.at("Entidad" + s), "0081");
        EXPECT_EQ(c.at("Oficina" + s), "0216");
        EXPECT_EQ(c.at("Dc" + s), "73");
        EXPECT_EQ(c.at("Cuenta" + s), "0001234567");
    }
    // A short account fills the pieces in order and pads the rest with spaces.
    p.Banco = "123456";
    c = Campos();
    EXPECT_EQ(c.at("EntidadIngreso"), "1234");
    EXPECT_EQ(c.at("OficinaIngreso"), "56  ");
    EXPECT_EQ(c.at("DcIngreso"), "  ");
}

TEST_F(Fichero303Test, NombreLargoCortadoYNormalizado) {
    FilasAuxiliares(*ctx.BaseEmpresa, {}, {});
    p.NombreEmpresa = "Muñoz & Cía (Distribuciones del Levante), S.L.";
    // The name is upper-cased, the accent of "Cía" is dropped, the opening parenthesis becomes a
    // space, and the result is cut to 30 characters.
    EXPECT_EQ(Campos().at("Nombre"), "MU\xD1OZ & CIA  DISTRIBUCIONES DE");
}

TEST_F(Fichero303Test, MagnitudQueNoCabeParaYConservaElFicheroAnterior) {
    const auto destino = dir.Ruta() / "Segundo Trimestre_2011.303";
    std::ofstream(destino) << "anterior";
    // Each value is too large for its field. The export must name the field, say it does not fit,
    // and leave the earlier file untouched.
    for (const auto& [columna, valor, campo] :
         {std::tuple{"BASE1", 1e14, "DevBase1"}, std::tuple{"IVA1", 100.0, "DevTipo1"},
          std::tuple{"IMPREC3", -123456789012345.0, "DevCuotaRecargo3"}}) {
        FilasAuxiliares(*ctx.BaseEmpresa, {{columna, valor}}, {});
        try {
            modelos::EscribeFichero303(*ctx.BaseEmpresa, ctx.Empresa, p);
            ADD_FAILURE() << "se esperaba un error para " << columna;
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(campo));
            EXPECT_THAT(e.what(), HasSubstr("no cabe"));
        }
        EXPECT_EQ(pruebas::LeeFichero(destino), "anterior");
    }
    // Only the store and the kept file remain, so the three failed runs left no other file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Ruta()), {}), 2);
}

TEST_F(Fichero303Test, SinLasDosFilas) {
    modelos::InformeMudo mudo;
    modelos::CreaAuxiliar303(*ctx.BaseEmpresa, mudo);
    // The table exists but is empty, so the record cannot be built and no file is created.
    EXPECT_THROW(modelos::EscribeFichero303(*ctx.BaseEmpresa, ctx.Empresa, p), Error);
    EXPECT_FALSE(std::filesystem::exists(dir.Ruta() / "Segundo Trimestre_2011.303"));
}

// What the page holds is checked before anything is read or written.
TEST_F(Fichero303Test, ValoresDeLaPaginaNoValidos) {
    struct Caso {
        int periodo;
        const char* ejercicio;
        const char* nombre;
        const char* mensaje;
    };
    const Caso casos[] = {
        {0, "2011", "Segundo Trimestre", "No se ha seleccionado ningún periodo"},
        {5, "2011", "Periodo 5", "no es un trimestre"},
        {23, "2011", "Periodo 23", "no es un trimestre"},
        {2, "20x1", "Segundo Trimestre", "no es un año válido"},
        {2, "12011", "Segundo Trimestre", "no es un año válido"},
        {2, "2011", "../Segundo", "no sirve como nombre de fichero"},
    };
    for (const Caso& c : casos) {
        p.CodigoPeriodo = c.periodo;
        p.Ejercicio = c.ejercicio;
        p.NombrePeriodo = c.nombre;
        modelos::InformeMudo mudo;
        try {
            modelos::Exporta303(ctx, p, mudo);
            ADD_FAILURE() << "se esperaba un error para " << c.periodo << " " << c.ejercicio;
        } catch (const Error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.mensaje));
            // For period 0 the message is the whole text, not part of a longer one.
            if (c.periodo == 0) {
                EXPECT_STREQ(e.what(), c.mensaje);
            }
        }
        EXPECT_FALSE(ctx.BaseEmpresa->NombreTabla(modelos::kAuxiliar303).has_value());
    }
    // The folder holds only the store, so no case wrote a file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Ruta()), {}), 1);
}

TEST_F(Fichero303Test, ColumnaQueFaltaEnElRegistro) {
    // SQLite's DROP COLUMN removes a column the export reads, and the error must name both the
    // column and its table.
    ctx.BaseEmpresa->Sqlite().exec("ALTER TABLE FacturasRecibidas DROP COLUMN IvaDeducible");
    modelos::InformeMudo mudo;
    try {
        modelos::Exporta303(ctx, p, mudo);
        FAIL() << "se esperaba un error";
    } catch (const Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("IvaDeducible"));
        EXPECT_THAT(e.what(), HasSubstr("FacturasRecibidas"));
    }
}

// Every line of the period counts whatever its centre; other periods never.
TEST_F(Fichero303Test, SoloCuentaElPeriodo) {
    {
        // The inserter lives in its own block so its prepared statement is finalized before the
        // export reads the table.
        pruebas::Insercion303 emitidas(*ctx.BaseEmpresa, "FacturasEmitidas");
        auto l = pruebas::LineaSimple(2, 100, 21);
        emitidas.Anade(l);
        // The same period-2 line again under another centre; both lines count.
        l.centro = "ZZZZZ";
        emitidas.Anade(l);
        emitidas.Anade(pruebas::LineaSimple(1, 1000, 21));
        emitidas.Anade(pruebas::LineaSimple(12, 1000, 10));
        emitidas.Anade(pruebas::LineaSimple(0, 1000, 4));
    }
    p.NombreEmpresa = "";  // the company's name then
    modelos::InformeMudo mudo;
    const auto c = modelos::LeeRegistro(
        modelos::Diseno303(),
        pruebas::LeeFichero(modelos::Exporta303(ctx, p, mudo)).substr(0, 1351));
    EXPECT_EQ(c.at("Nombre"), "PRUEBA, S.L.                  ");
    // Only the two period-2 lines count: 100 + 100 = 200.00 of base and 21 + 21 = 42.00 of quota.
    // The lines of periods 1, 12 and 0 are left out, so no second rate appears.
    EXPECT_EQ(c.at("DevBase1"), "00000000000020000");
    EXPECT_EQ(c.at("DevCuota1"), "00000000000004200");
    EXPECT_EQ(c.at("DevTipo2"), "00000");
}

// Empty columns count as 0 (a null rate is the rate 0, a null kind is an
// ordinary operation); numbers kept as text are read as numbers.
TEST_F(Fichero303Test, ValoresVaciosYTexto) {
    auto& c = ctx.BaseEmpresa->Sqlite();
    // Base1 is text with a decimal comma (100,5 becomes 100.50), and its rate and quota are null.
    // Base2 is 20 at the text rate '10' with quota '2'.
    c.exec(
        "INSERT INTO FacturasEmitidas (Base1, Iva1, Imp_Iva1, Base2, Iva2, Imp_Iva2, "
        "LiqTrimestre) VALUES ('100,5', NULL, NULL, 20, '10', '2', 2)");
    // Of the four received lines only the third counts: 'FALSO' and a null IvaDeducible exclude
    // the first two, and the fourth has no period.
    c.exec(
        "INSERT INTO FacturasRecibidas (Base1, Iva1, Imp_Iva1, TipoOperacion, LiqTrimestre, "
        "IvaDeducible) VALUES (50, 21, 10.5, 0, 2, 'FALSO'), (60, 21, 12.6, 0, 2, NULL), "
        "(70, 21, 14.7, NULL, 2, 'Verdadero'), (80, 21, 16.8, 0, NULL, 1)");
    modelos::InformeMudo mudo;
    const auto c303 = modelos::LeeRegistro(
        modelos::Diseno303(),
        pruebas::LeeFichero(modelos::Exporta303(ctx, p, mudo)).substr(0, 1351));
    EXPECT_EQ(c303.at("DevBase1"), "00000000000002000");
    // The 10 % slot comes first, and the 100.50 at rate 0 comes second with a zero quota.
    EXPECT_EQ(c303.at("DevTipo1"), "01000");
    EXPECT_EQ(c303.at("DevBase2"), "00000000000010050");
    EXPECT_EQ(c303.at("DevTipo2"), "00000");
    EXPECT_EQ(c303.at("DevCuota2"), kCero);
    EXPECT_EQ(c303.at("DedBaseInteriores"), "00000000000007000");
    EXPECT_EQ(c303.at("DedCuotaInteriores"), "00000000000001470");
}

}  // namespace
