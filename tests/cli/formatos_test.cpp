// Every return file written from the demo data is read back through the
// layout tables: the right format is recognised, every record decodes into
// typed values, and those values write the record back byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "comun.h"
#include "models/115_180/disenos115_180.h"
#include "models/303/fichero303.h"
#include "models/340/disenos340.h"
#include "models/347/disenos347.h"
#include "support/formato_fichero.h"

namespace modelos {
namespace {

// Same shell quoting as the runner header: each embedded single quote becomes '\''.
std::string Comillas(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// std::system returns the wait status, which is 0 only when the command exited with 0; standard
// output is discarded.
int Ejecuta(const std::vector<std::string>& args) {
    std::string orden = Comillas(MODELOS_CLI);
    for (const auto& a : args) orden += " " + Comillas(a);
    return std::system((orden + " >/dev/null").c_str());
}

class Formatos : public ::testing::Test {
  protected:
    // Each test gets new demo data in its own temporary directory; a failing demo stops the test
    // here.
    void SetUp() override {
        datos_ = dir_.Ruta() / "datos";
        salida_ = dir_.Ruta() / "salida";
        std::filesystem::create_directories(salida_);
        ASSERT_EQ(Ejecuta({"demo", datos_.string()}), 0);
    }
    // The file of one return, exported from the demo company, read back.
    FicheroLeido Exporta(const std::string& modelo, std::vector<std::string> extra,
                         const std::string& fichero) {
        // Company 1 and year 2023 for every return; extra carries the per-return options.
        std::vector<std::string> args = {
            "exportar", modelo,        "--datos", datos_.string(), "--empresa",
            "1",        "--ejercicio", "2023",    "--salida",      salida_.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(Ejecuta(args), 0) << modelo;
        bytes_ = pruebas::LeeFichero(salida_ / fichero);
        // Recognition is offered every known format, so the tests below check by address that the
        // right one was chosen.
        const FormatoFichero* todos[] = {&Formato347(), &Formato340(), &Formato115(), &Formato180(),
                                         &Formato303()};
        FicheroLeido leido = ReconoceFichero(bytes_, todos);
        // The failure is recorded but the empty result is still returned, so the caller's
        // ASSERT_TRUE stops the test.
        if (!leido) ADD_FAILURE() << modelo << ": " << leido.fallo->motivo;
        return leido;
    }
    // Every record written again from its decoded values gives the file back.
    void EscribeDeNuevo(const FicheroLeido& f) {
        // Every record, the last included, gets CR LF after it, so the comparison also checks that
        // the file ends with one.
        std::string escrito;
        for (const RegistroLeido& r : f.registros)
            escrito += EscribeRegistro(*r.diseno, r.valores) + "\r\n";
        EXPECT_EQ(escrito, bytes_);
    }
    // Number of records of each type, keyed by type name.
    static std::map<std::string, int> CuentaTipos(const FicheroLeido& f) {
        std::map<std::string, int> n;
        for (const RegistroLeido& r : f.registros) ++n[r.tipo];
        return n;
    }
    pruebas::DirTemporal dir_;
    std::filesystem::path datos_, salida_;
    std::string bytes_;
};

TEST_F(Formatos, Model347) {
    const FicheroLeido f = Exporta("347", {}, "OP2023.347");
    ASSERT_TRUE(f);
    EXPECT_EQ(f.formato, &Formato347());
    EXPECT_EQ(f.registros.front().tipo, "declarante");
    EXPECT_EQ(f.registros.front().Texto("NIF_DECLARANTE"), "B46000014");
    // The declarant's record count and total must agree with the declared records.
    const int declarados = CuentaTipos(f)["declarado"];
    EXPECT_GT(declarados, 0);
    double total = 0;
    for (const RegistroLeido& r : f.registros) {
        EXPECT_EQ(r.Numero("EJERCICIO"), 2023);
        if (r.tipo != "declarado") continue;
        // Every declared amount must be at least 3005.06; the NIF labels a failure.
        EXPECT_GE(r.Importe("IMPORTE"), 3005.06) << r.Texto("NIF_DECLARADO");
        total += r.Importe("IMPORTE");
    }
    EXPECT_EQ(f.registros.front().Numero("NUMERO_DECLARADOS"), declarados);
    // Totals are compared within half a cent.
    EXPECT_NEAR(f.registros.front().Importe("IMPORTE_TOTAL"), total, 0.005);
    EscribeDeNuevo(f);
}

TEST_F(Formatos, Model340) {
    const FicheroLeido f = Exporta("340", {}, "Primer Trimestre_2023.340");
    ASSERT_TRUE(f);
    EXPECT_EQ(f.formato, &Formato340());
    const RegistroLeido& declarante = f.registros.front();
    EXPECT_EQ(declarante.Texto("PERIODO"), "1T");
    // The declarant counts every record except itself.
    EXPECT_EQ(declarante.Numero("NUMEROREGISTROS"), static_cast<long long>(f.registros.size()) - 1);
    std::set<std::string> libros;
    double bases = 0;
    // Starts at 1 to skip the declarant.
    for (std::size_t i = 1; i < f.registros.size(); ++i) {
        const RegistroLeido& r = f.registros[i];
        libros.insert(r.Texto("CLAVELIBRO"));
        bases += r.Importe("BASEIMPONIBLE");
        EXPECT_EQ(r.Fecha("FECHAEXPEDICION").anio, 2023);
    }
    EXPECT_EQ(libros, (std::set<std::string>{"E", "I", "R"}));
    EXPECT_NEAR(declarante.Importe("BASEIMPONIBLE"), bases, 0.005);
    EscribeDeNuevo(f);
}

TEST_F(Formatos, Model115) {
    // Second quarter with a filing date of 20 July 2023: period 2T, day 20 and the month spelled
    // out are expected.
    const FicheroLeido f =
        Exporta("115", {"--periodo", "Segundo Trimestre", "--fecha", "20/07/2023"}, "RET2023.115");
    ASSERT_TRUE(f);
    EXPECT_EQ(f.formato, &Formato115());
    ASSERT_EQ(f.registros.size(), 1u);
    const RegistroLeido& r = f.registros.front();
    EXPECT_EQ(r.Texto("PERIODO"), "2T");
    EXPECT_EQ(r.Numero("DIA"), 20);
    EXPECT_EQ(r.Texto("MES"), "JULIO");
    EXPECT_TRUE(r.Marca("PAGO_EFECTIVO"));
    // The result must equal the withholdings.
    EXPECT_DOUBLE_EQ(r.Importe("RESULTADO"), r.Importe("RETENCIONES"));
    EscribeDeNuevo(f);
}

TEST_F(Formatos, Model180) {
    const FicheroLeido f = Exporta("180", {"--telefono", "963456789"}, "RET2023.180");
    ASSERT_TRUE(f);
    EXPECT_EQ(f.formato, &Formato180());
    EXPECT_GT(CuentaTipos(f)["perceptor"], 0);
    const RegistroLeido& declarante = f.registros.front();
    EXPECT_EQ(declarante.Texto("TELEFONO_CONTACTO"), "963456789");
    double base = 0;
    // The declarant's base must be the sum of the recipients' bases.
    for (std::size_t i = 1; i < f.registros.size(); ++i)
        base += f.registros[i].Importe("BASE_RETENCIONES");
    EXPECT_NEAR(declarante.Importe("BASE_RETENCIONES"), base, 0.005);
    EscribeDeNuevo(f);
}

TEST_F(Formatos, Model303) {
    const FicheroLeido f =
        Exporta("303", {"--periodo", "4", "--banco", "57200001"}, "Cuarto Trimestre_2023.303");
    ASSERT_TRUE(f);
    EXPECT_EQ(f.formato, &Formato303());
    ASSERT_EQ(f.registros.size(), 1u);
    const RegistroLeido& r = f.registros.front();
    EXPECT_EQ(r.Texto("Periodo"), "4T");
    EXPECT_EQ(r.Numero("Ejercicio"), 2023);
    // With bank 57200001 on the command line, the file's entity code is expected to be 2100.
    EXPECT_EQ(r.Texto("EntidadIngreso"), "2100");
    EXPECT_NEAR(r.Importe("Diferencia"),
                std::abs(r.Importe("TotalDevengado") - r.Importe("TotalDeducible")), 0.005);
    EscribeDeNuevo(f);
}

}  // namespace
}  // namespace modelos
