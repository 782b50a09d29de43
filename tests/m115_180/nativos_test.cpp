// Models 115 and 180 on small native stores: values that do not fit, dates
// with a time of day, columns that are missing, the gauge.
#include <gtest/gtest.h>

#include "comun115_180.h"
#include "datos_nativos.h"
#include "empresa/empresa.h"
#include "models/115_180/exporta115_180.h"

namespace modelos {
namespace {

namespace fs = std::filesystem;
using pruebas::LineaRecibida;

// Each test builds its native stores afresh. empresa_ keeps the company connection open so a test
// can add lines or change the table before exporting.
class Nativos : public ::testing::Test {
  protected:
    void SetUp() override { empresa_ = pruebas::CreaDatosNativos(datos_.Ruta()); }

    void Anade(const std::vector<LineaRecibida>& lineas) {
        pruebas::AnadeRecibidas(*empresa_, lineas);
    }

    // One template serves Parametros115 and Parametros180, which share these fields.
    template <class P>
    P Pagina() const {
        P p;
        p.Codigo = 1;
        p.EjercicioValor = 2023;
        p.Ejercicio = "2023";
        p.DFecha = Fecha{2023, 1, 1};
        p.HFecha = Fecha{2023, 12, 31};
        p.DirExportacion = salida_.Ruta();
        return p;
    }

    // The caller passes the Informe so a test can watch the gauge.
    std::vector<std::string> Exporta(const Parametros180& p, Informe& informe) {
        ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, 2023);
        return pruebas::Registros(pruebas::LeeFichero(Exporta180(ctx, p, informe)));
    }

    std::string Exporta(const Parametros115& p) {
        ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, 2023);
        InformeMudo informe;
        return pruebas::LeeFichero(Exporta115(ctx, p, informe));
    }

    // The message of a failed export; the previous files must be as they were.
    template <class P>
    std::string Falla(const P& p) {
        // Both output files are written first so the checks below can see that a failed export of
        // either model leaves both as they were and adds no file.
        const fs::path f115 = salida_.Ruta() / "RET2023.115", f180 = salida_.Ruta() / "RET2023.180";
        { std::ofstream(f115) << "anterior 115"; }
        { std::ofstream(f180) << "anterior 180"; }
        ContextoEmpresa ctx = SeleccionaEmpresa(datos_.Texto(), 1, 2023);
        InformeMudo informe;
        std::string mensaje;
        // if constexpr picks the exporter from the parameter type at compile time.
        if constexpr (std::is_same_v<P, Parametros115>)
            mensaje = pruebas::MensajeDe([&] { Exporta115(ctx, p, informe); });
        else
            mensaje = pruebas::MensajeDe([&] { Exporta180(ctx, p, informe); });
        EXPECT_EQ(pruebas::LeeFichero(f115), "anterior 115");
        EXPECT_EQ(pruebas::LeeFichero(f180), "anterior 180");
        EXPECT_EQ(std::distance(fs::directory_iterator(salida_.Ruta()), fs::directory_iterator()),
                  2);
        return mensaje;
    }

    pruebas::DirTemporal datos_, salida_;
    std::shared_ptr<db::Conexion> empresa_;
};

TEST_F(Nativos, AmountOfTenThousandMillionsStopsBothExports) {
    // The first line takes every default, a base of 1000. The 115 fails on the sum of both bases,
    // 10000001000,00, while the 180 fails on the second line itself, named by its date.
    Anade({{{2023, 2, 1}}, {{2023, 3, 1}, "41000001", 1e10, 19, 1.9e9}});
    EXPECT_EQ(Falla(Pagina<Parametros115>()),
              "No se puede generar el modelo 115: El importe 10000001000,00 no cabe en el campo "
              "BASE_RETENCIONES (13 posiciones)");
    const std::string m = Falla(Pagina<Parametros180>());
    EXPECT_NE(m.find("01/03/2023"), std::string::npos) << m;
    EXPECT_NE(m.find("BASE_RETENCIONES"), std::string::npos) << m;
}

TEST_F(Nativos, DeclarantTotalOfAMillionMillionsStops180) {
    // Each line fits its record; their sum does not fit the declarant's.
    Anade(std::vector<LineaRecibida>(101, {{2023, 6, 1}, "41000001", 9999999999.99, 19, 1}));
    const std::string m = Falla(Pagina<Parametros180>());
    EXPECT_NE(m.find("No se puede generar el modelo 180"), std::string::npos) << m;
    EXPECT_NE(m.find("BASE_RETENCIONES (15 posiciones)"), std::string::npos) << m;
}

TEST_F(Nativos, RateThatDoesNotFitStops180) {
    // The account with blanks around it is quoted trimmed in the message. The rate of 100 stops
    // only the 180.
    LineaRecibida l{{2023, 7, 1}, " 41000007 ", 1000, 100, 1000};
    l.nombre = "Cien Por Cien, S.L.";
    Anade({{{2023, 2, 1}}, l});
    EXPECT_EQ(Falla(Pagina<Parametros180>()),
              "No se puede generar el modelo 180: en la línea de alquiler del 01/07/2023 de la "
              "cuenta 41000007 (Cien Por Cien, S.L.): El porcentaje de retención 100,00 no cabe en "
              "el campo PORCENTAJE (ha de estar entre 0 y 99,99)");
    // Model 115 writes no rate.
    EXPECT_EQ(Exporta(Pagina<Parametros115>()).substr(154, 19),
              "000002"
              "0000000200000");
}

TEST_F(Nativos, LastDayCountsWhateverItsTimeOfDay) {
    // HFecha carries no time, yet the 18:30 line of 31 March counts. 1 April and 31 December 2022
    // fall outside, leaving one landlord and 1000,00.
    Anade({{{2023, 3, 31, 18, 30, 0}}, {{2023, 4, 1, 0, 0, 0}}, {{2022, 12, 31, 23, 59, 59}}});
    Parametros115 p = Pagina<Parametros115>();
    p.HFecha = Fecha{2023, 3, 31};
    EXPECT_EQ(Exporta(p).substr(154, 19),
              "000001"
              "0000000100000");
}

TEST_F(Nativos, LandlordsDifferingInCaseCountOnce) {
    // The lower-case a and the trailing blank do not make a new landlord, so two remain.
    Anade({{{2023, 1, 1}, "4100000a"}, {{2023, 2, 1}, "4100000A "}, {{2023, 3, 1}, "4100000B"}});
    Parametros115 p = Pagina<Parametros115>();
    EXPECT_EQ(Exporta(p).substr(154, 6), "000002");
}

TEST_F(Nativos, MissingColumnIsNamed) {
    Anade({{{2023, 2, 1}}});
    // The column is dropped through the SQLite connection after the line is in. The 115 file of
    // 753 bytes is one 751-byte record plus CRLF.
    empresa_->Sqlite().exec("ALTER TABLE FacturasRecibidas DROP COLUMN Ret");
    const std::string m = Falla(Pagina<Parametros180>());
    EXPECT_NE(m.find("No se encuentra la columna Ret en la tabla FacturasRecibidas"),
              std::string::npos)
        << m;
    // Model 115 does not read the rate.
    EXPECT_EQ(Exporta(Pagina<Parametros115>()).size(), 753u);
}

// Records what the export tells the gauge.
class InformeGauge : public Informe {
  public:
    // Each Inicia opens a pass with its maximum; Avanza adds to the pass opened last.
    void Inicia(long long maximo) override {
        maximos.push_back(maximo);
        pasos.push_back(0);
    }
    void Avanza(long long n) override { pasos.back() += n; }
    std::vector<long long> maximos, pasos;
};

TEST_F(Nativos, GaugeRunsOncePerPassOverEveryRow) {
    std::vector<LineaRecibida> lineas(5000, {{2023, 2, 1}});
    // Indices 0, 3, …, 4998 give 1667 lines of tipo 0, which the 180 leaves out, so 3333
    // recipients remain.
    for (std::size_t i = 0; i < lineas.size(); i += 3) lineas[i].tipo = 0;
    Anade(lineas);
    InformeGauge informe;
    EXPECT_EQ(Exporta(Pagina<Parametros180>(), informe).size(), 1u + 3333u);
    // Both passes report all 5000 rows, the excluded ones included.
    EXPECT_EQ(informe.maximos, (std::vector<long long>{5000, 5000}));
    EXPECT_EQ(informe.pasos, (std::vector<long long>{5000, 5000}));
}

}  // namespace
}  // namespace modelos
