/*
 * Checks the registry of returns against the typed code it dispatches to. One part reads each
 * Modelo entry: its designs, the option names it declares, the defaults Opcion gives for an empty
 * request and how a missing classic design is refused. The fixture generates the demo data,
 * selects company 1 for 2023 and exports through the registry into one directory and through the
 * typed Exporta functions into another, so the files can be matched by name and bytes. It also
 * checks that the review reads options as the export does, that bad options throw ErrorParametro
 * before anything is written, and that the demo's only review error is its wrong CIF.
 */
#include "models/registro/registro_modelos.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "comun.h"
#include "db/demo.h"
#include "empresa/periodos.h"
#include "models/115_180/disenos115_180.h"
#include "models/115_180/vigente115.h"
#include "models/registro/modelos.h"
#include "models/registro/omision.h"
#include "models/vigentes/eleccion_diseno.h"
#include "revision/revisa.h"
#include "revision/revisa_modelo.h"
#include "support/numeros.h"

namespace modelos {
namespace {

using Opciones = std::vector<std::pair<std::string, std::string>>;

// Builds a request for company 1 and year 2023, handing each option to Pon in the order given.
PeticionExportacion Peticion(const Opciones& opciones) {
    PeticionExportacion p;
    p.empresa = 1;
    p.ejercicio = "2023";
    for (const auto& [nombre, valor] : opciones) p.Pon(nombre, valor);
    return p;
}

TEST(RegistroModelos, EveryReturnWithItsDesignsOptionsAndDefaults) {
    std::vector<std::string> ids;
    std::set<std::string> opciones;
    // insert reports false for a name already seen, so each option must be declared once.
    for (const ParametroModelo& p : ParametrosExportacion())
        EXPECT_TRUE(opciones.insert(p.nombre).second) << p.nombre;
    for (const Modelo& m : Modelos()) {
        ids.push_back(m.id);
        ASSERT_FALSE(m.disenos.empty()) << m.id;
        for (const DisenoModelo& d : m.disenos) {
            // Each design needs a formatter whose layout has at least one group.
            ASSERT_NE(d.formato, nullptr) << m.id << " " << d.nombre;
            EXPECT_FALSE(d.formato().grupos.empty()) << m.id << " " << d.nombre;
        }
        // Every option a return reads, also those read only in the designs in force, must be
        // declared.
        for (const auto& nombre : m.parametros) EXPECT_TRUE(opciones.count(nombre)) << nombre;
        for (const auto& nombre : m.soloVigentes) EXPECT_TRUE(opciones.count(nombre)) << nombre;
        if (m.TieneClasico()) {
            EXPECT_NO_THROW(m.CompruebaDiseno("clasico")) << m.id;
        }
        // The entry and the free function TieneDisenoClasico must agree for each return.
        EXPECT_EQ(m.TieneClasico(), TieneDisenoClasico(m.id)) << m.id;
        EXPECT_THROW(m.CompruebaDiseno("moderno"), ErrorParametro) << m.id;
    }
    // The order is fixed, and ListaModelos joins it with commas and "o" before the last.
    EXPECT_EQ(ids,
              (std::vector<std::string>{"347", "340", "115", "180", "303", "111", "190", "390"}));
    EXPECT_EQ(ListaModelos(), "347, 340, 115, 180, 303, 111, 190 o 390");
    EXPECT_THROW(BuscaModelo("391"), ErrorParametro);
    // The 390 has only the agency's designs: "vigente" by default.
    EXPECT_EQ(BuscaModelo("390").Elecciones(), (std::vector<std::string>{"vigente", "DR390e25"}));
    EXPECT_EQ(BuscaModelo("390").Opcion(PeticionExportacion{}, "diseno"), "vigente");

    // As the expectations show, Elecciones puts "clasico" first when the return has it, then
    // "vigente", then the named designs; the 340 offers only the classic one and so refuses
    // "vigente".
    EXPECT_EQ(BuscaModelo("303").Elecciones(),
              (std::vector<std::string>{"clasico", "vigente", "DR303e24", "DR303e26"}));
    EXPECT_EQ(BuscaModelo("340").Elecciones(), (std::vector<std::string>{"clasico"}));
    EXPECT_EQ(BuscaModelo("180").Elecciones(),
              (std::vector<std::string>{"clasico", "vigente", "DR180e14"}));
    EXPECT_THROW(BuscaModelo("340").CompruebaDiseno("vigente"), ErrorParametro);
    EXPECT_EQ(BuscaModelo("111").Elecciones(), (std::vector<std::string>{"vigente", "DR111e16"}));
    EXPECT_EQ(BuscaModelo("111").Opcion(PeticionExportacion{}, "diseno"), "vigente");

    const PeticionExportacion nada;
    const Modelo& m347 = BuscaModelo("347");
    // The default minimum amount, read back as a number, must equal kImporteMinimo347; the default
    // centre range has nothing before the colon and kHastaCodigo after it.
    EXPECT_EQ(TextoANumero(m347.Opcion(nada, "importe-minimo")), kImporteMinimo347);
    EXPECT_EQ(m347.Opcion(nada, "centros"), std::string(":") + kHastaCodigo);
    EXPECT_EQ(m347.Opcion(nada, "diseno"), "clasico");
    EXPECT_EQ(BuscaModelo("340").Opcion(nada, "tipo"), "nueva");
    EXPECT_EQ(BuscaModelo("115").Opcion(nada, "pago"), "efectivo");
    // LeeParametro tells whether a return reads an option: the 303 ignores centros, the 347 reads
    // persona.
    EXPECT_FALSE(BuscaModelo("303").LeeParametro("centros"));
    EXPECT_TRUE(BuscaModelo("347").LeeParametro("persona"));
    // The closing messages differ only by a final full stop, so they are compared exactly.
    EXPECT_EQ(BuscaModelo("115").mensajeFinal, "Proceso de exportación finalizado");
    EXPECT_EQ(BuscaModelo("303").mensajeFinal, "Proceso de exportación finalizado.");
    EXPECT_TRUE(BuscaModelo("303").periodico);
    EXPECT_FALSE(BuscaModelo("180").periodico);
}

// A return the program writes only in the agency's designs: "vigente" by
// default, the classic design refused by name, and the designs listed without
// it everywhere the user chooses one. The entry stands for 111, 190 and 390.
TEST(RegistroModelos, AReturnWithoutClassicDesign) {
    // A hand-built entry with one design and the diseno option, so the rules are checked apart
    // from the registry's own table.
    Modelo m;
    m.id = "111";
    m.disenos = {{"DR111e16", &Formato115Vigente}};
    m.parametros = {"diseno"};
    EXPECT_FALSE(m.TieneClasico());
    EXPECT_TRUE(BuscaModelo("347").TieneClasico());
    EXPECT_EQ(m.Elecciones(), (std::vector<std::string>{"vigente", "DR111e16"}));
    EXPECT_EQ(m.Opcion(PeticionExportacion{}, "diseno"), "vigente");
    EXPECT_NO_THROW(m.CompruebaDiseno("vigente"));
    EXPECT_NO_THROW(m.CompruebaDiseno("DR111e16"));
    // try and catch check the message text, which EXPECT_THROW cannot.
    try {
        m.CompruebaDiseno("clasico");
        FAIL();
    } catch (const ErrorParametro& e) {
        EXPECT_NE(std::string(e.what()).find("El modelo 111 no tiene diseño clásico"),
                  std::string::npos)
            << e.what();
    }
    // EligeDiseno also refuses the classic design for the 111.
    EXPECT_THROW(EligeDiseno("clasico", "111", 2025, 1), Error);
    for (const char* id : {"111", "190", "390"}) {
        EXPECT_FALSE(TieneDisenoClasico(id)) << id;
        EXPECT_EQ(EleccionesDiseno(id).front(), "vigente") << id;
    }
    // DisenosDe throws logic_error for the 111 given Formato115 and for the 115 given null.
    EXPECT_THROW(DisenosDe("111", &Formato115), std::logic_error);
    EXPECT_THROW(DisenosDe("115", nullptr), std::logic_error);
}

class ExportaRegistro : public ::testing::Test {
  protected:
    // Both output directories are created up front; the malformed-options test needs Registro to
    // exist for is_empty.
    void SetUp() override {
        db::GeneraDemo(dir_.Ruta() / "datos");
        std::filesystem::create_directories(Registro());
        std::filesystem::create_directories(Tipado());
        ctx_ = SeleccionaEmpresa((dir_.Ruta() / "datos").string(), 1, 2023);
    }
    std::filesystem::path Registro() const { return dir_.Ruta() / "registro"; }
    std::filesystem::path Tipado() const { return dir_.Ruta() / "tipado"; }
    // Exports through the registry into Registro with a silent report, finding the entry by id.
    ResultadoExportacion Exporta(const std::string& id, const Opciones& opciones) {
        PeticionExportacion p = Peticion(opciones);
        p.salida = Registro();
        InformeMudo informe;
        return modelos::Exporta(BuscaModelo(id), ctx_, p, informe);
    }
    pruebas::DirTemporal dir_;
    ContextoEmpresa ctx_;
};

// The registry fills each return's parameters as its page does: the file is
// the one the typed export writes from the page's values.
TEST_F(ExportaRegistro, WritesWhatTheTypedExportWrites) {
    // The company's period year fills the numeric year fields of the typed 340, 115 and 180
    // parameters.
    const int anio = ctx_.Empresa.EjercicioPeriodos;
    using Tipada = std::function<std::filesystem::path(ContextoEmpresa&, Informe&)>;
    // Each case pairs the page's options with the expected design and period text, and a lambda
    // that fills the typed parameters by hand and writes into Tipado.
    const struct {
        std::string id;
        Opciones opciones;
        std::string diseno, usado;
        Tipada tipada;
    } casos[] = {
        {"347",
         {},
         "clasico",
         FormatoFecha(FechaEjercicioAnterior(ctx_.Fila.Cierre)) + " a " +
             FormatoFecha(ctx_.Fila.Cierre),
         [&](ContextoEmpresa& ctx, Informe& i) {
             // With no options the registry must reach this range, from FechaEjercicioAnterior of
             // the closing date to the closing date, which the expected period text spells out.
             Parametros347 p;
             p.DFecha = FechaEjercicioAnterior(ctx.Fila.Cierre);
             p.HFecha = ctx.Fila.Cierre;
             p.Ejercicio = "2023";
             p.NombreEmpresa = ctx.Fila.Nombre;
             p.DirExportacion = Tipado();
             return Exporta347(ctx, p, i);
         }},
        {"340",
         {{"periodo", "1"}},
         "clasico",
         "Primer Trimestre de 2023",
         [&](ContextoEmpresa& ctx, Informe& i) {
             Parametros340 p;
             // The option periodo 1 must give code 1, its name and NumeroDeclaracion340 for the
             // year.
             p.CodigoPeriodo = 1;
             p.NombrePeriodo = "Primer Trimestre";
             p.Ejercicio = "2023";
             p.NombreEmpresa = ctx.Fila.Nombre;
             p.Numero = NumeroDeclaracion340(anio, 1);
             p.DirExportacion = Tipado();
             return Exporta340(ctx, p, i);
         }},
        {"115",
         {{"periodo", "Segundo Trimestre"}, {"fecha", "20/07/2023"}},
         "clasico",
         "01/04/2023 a 30/06/2023",
         [&](ContextoEmpresa& ctx, Informe& i) {
             Parametros115 p;
             p.Codigo = 1;
             p.EjercicioValor = anio;
             p.Ejercicio = "2023";
             // The option "Segundo Trimestre" must yield ItemPeriodo 1 with the dates
             // FechasPeriodo(2, ...) gives, 01/04/2023 to 30/06/2023, and "20/07/2023" must become
             // FechaHoy.
             p.ItemPeriodo = 1;
             std::tie(p.DFecha, p.HFecha) = FechasPeriodo(2, anio);
             p.FechaHoy = Fecha{2023, 7, 20};
             p.DirExportacion = Tipado();
             return Exporta115(ctx, p, i);
         }},
        {"180",
         {{"desde", "01/01/2023"}, {"hasta", "31/12/2023"}},
         "clasico",
         "01/01/2023 a 31/12/2023",
         [&](ContextoEmpresa& ctx, Informe& i) {
             Parametros180 p;
             p.Codigo = 1;
             p.EjercicioValor = anio;
             p.Ejercicio = "2023";
             // The desde and hasta options are read day first.
             p.DFecha = Fecha{2023, 1, 1};
             p.HFecha = Fecha{2023, 12, 31};
             p.DirExportacion = Tipado();
             return Exporta180(ctx, p, i);
         }},
        {"303",
         {{"periodo", "4"}, {"diseno", "DR303e24"}},
         "DR303e24",
         "Cuarto Trimestre de 2023",
         [&](ContextoEmpresa& ctx, Informe& i) {
             Parametros303 p;
             p.CodigoPeriodo = 4;
             p.NombrePeriodo = "Cuarto Trimestre";
             p.Ejercicio = "2023";
             p.NombreEmpresa = ctx.Fila.Nombre;
             // The design named in the options reaches the typed parameters and is reported in the
             // result.
             p.Diseno = "DR303e24";
             p.DirExportacion = Tipado();
             return Exporta303(ctx, p, i);
         }},
    };
    for (const auto& c : casos) {
        const ResultadoExportacion r = Exporta(c.id, c.opciones);
        InformeMudo informe;
        // The typed export runs after the registry one, with the same context.
        const std::filesystem::path tipado = c.tipada(ctx_, informe);
        EXPECT_EQ(r.modelo, c.id);
        EXPECT_EQ(r.diseno, c.diseno) << c.id;
        EXPECT_EQ(PeriodoUsado(r), c.usado) << c.id;
        // Both writers must choose the same file name, with only the directory differing; then the
        // bytes must match.
        EXPECT_EQ(r.ruta, Registro() / tipado.filename()) << c.id;
        EXPECT_EQ(pruebas::LeeFichero(r.ruta), pruebas::LeeFichero(tipado)) << c.id;
    }
}

TEST_F(ExportaRegistro, TheReviewReadsTheOptionsAsTheExport) {
    InformeMudo informe;
    Parametros347 p;
    p.DFecha = FechaEjercicioAnterior(ctx_.Fila.Cierre);
    p.HFecha = ctx_.Fila.Cierre;
    p.Ejercicio = "2023";
    // The typed review gets the range the registry derives for an empty request; both must give
    // the same messages in the same order.
    const Hallazgos tipados = Revisa347(ctx_, p, informe);
    const Hallazgos hallazgos = Revisa(BuscaModelo("347"), ctx_, Peticion({}), informe);
    ASSERT_EQ(hallazgos.size(), tipados.size());
    for (std::size_t i = 0; i < hallazgos.size(); ++i)
        EXPECT_EQ(hallazgos[i].mensaje, tipados[i].mensaje);
}

TEST_F(ExportaRegistro, MalformedOptionsAreParameterErrorsAndWriteNothing) {
    // Each case holds one bad value: day 32, a non-numeric amount, a centre range with a hyphen,
    // reversed dates, an unknown type, payment, design, declaration or mark, a number or period
    // that is refused, or a 115 without a period.
    const struct {
        std::string id;
        Opciones opciones;
    } casos[] = {
        {"347", {{"desde", "32/01/2023"}}},
        {"347", {{"importe-minimo", "mucho"}}},
        {"347", {{"centros", "01-02"}}},
        {"347", {{"desde", "31/12/2023"}, {"hasta", "01/01/2023"}}},
        {"340", {{"tipo", "otra"}}},
        {"340", {{"numero", "123"}}},
        {"340", {{"periodo", "Trimestre"}}},
        {"115", {}},
        {"115", {{"periodo", "1"}, {"pago", "tarjeta"}}},
        {"303", {{"periodo", "4"}, {"diseno", "moderno"}}},
        {"303", {{"periodo", "4"}, {"declaracion", "pago"}}},
        {"303", {{"periodo", "4"}, {"marca", "Sii"}}},
    };
    for (const auto& c : casos) EXPECT_THROW(Exporta(c.id, c.opciones), ErrorParametro) << c.id;
    // Every throw must come before any file, even a partial one, is written.
    EXPECT_TRUE(std::filesystem::is_empty(Registro()));
}

// Each return of the demo data, reviewed as the command line reviews it, has
// one wrong identifier only: the CIF the demo keeps wrong on purpose, in the
// returns that declare that client. The 347 is reviewed in its design in
// force, which has a field for the demo's operators of other member states.
TEST_F(ExportaRegistro, TheDemoHasOnlyItsDeliberateError) {
    const std::pair<const char*, Opciones> revisiones[] = {
        {"347", {{"diseno", "vigente"}}},
        {"340", {{"periodo", "1"}}},
        {"115", {{"periodo", "1"}}},
        {"180", {{"desde", "01/01/2023"}, {"hasta", "31/12/2023"}}},
        {"303", {{"periodo", "1"}}},
        {"111", {{"periodo", "1"}}},
    };
    std::vector<std::string> errores;
    for (const auto& [id, opciones] : revisiones) {
        InformeMudo informe;
        // Only findings of gravity Error are kept, tagged with the return and the record.
        for (const Hallazgo& h : Revisa(BuscaModelo(id), ctx_, Peticion(opciones), informe))
            if (h.gravedad == Gravedad::Error)
                errores.push_back(std::string(id) + " | " + h.registro + " | " + h.mensaje);
    }
    const std::string cif =
        "El CIF A28765432 no es válido: debería terminar en el dígito de control 6.";
    // Only the 347 and 340 declare that client, and the order follows the revisiones table.
    EXPECT_EQ(errores, (std::vector<std::string>{
                           "347 | declarado B A28765432 Hoteles Levante, S.A. | " + cif,
                           "340 | declarado A28765432 Hoteles Levante, S.A. | " + cif,
                       }));
}

}  // namespace
}  // namespace modelos
