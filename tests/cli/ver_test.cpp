// "modelos-cli ver" reads back every file the program writes: each return in
// each design is recognised from its content alone, every record decodes, and
// the decoded values write the file back byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cli/ejecuta_cli.h"
#include "revision/catalogo.h"
#include "support/texto.h"

namespace modelos {
namespace {

struct Caso {
    const char* nombre;
    int anio;
    std::vector<std::string> opciones;  // after "exportar"
    const char* fichero;
    const char* diseno;
};

// The demo of 2023 for the classic designs, that of 2026 for those in force.
const Caso kCasos[] = {
    {"347", 2023, {"347"}, "OP2023.347", "clasico"},
    {"340", 2023, {"340"}, "Primer Trimestre_2023.340", "clasico"},
    {"115", 2023, {"115", "--periodo", "2"}, "RET2023.115", "clasico"},
    {"180", 2023, {"180"}, "RET2023.180", "clasico"},
    {"303",
     2023,
     {"303", "--periodo", "4", "--banco", "57200001"},
     "Cuarto Trimestre_2023.303",
     "clasico"},
    {"347e14", 2026, {"347", "--diseno", "DR347e14"}, "OP2026.vigente.347", "DR347e14"},
    {"347e25", 2026, {"347", "--diseno", "vigente"}, "OP2026.vigente.347", "DR347e25"},
    {"115e15", 2026, {"115", "--periodo", "1", "--diseno", "vigente"}, "115.txt", "DR115e15"},
    {"303e24",
     2026,
     {"303", "--periodo", "1", "--diseno", "DR303e24"},
     "Primer Trimestre_2026.vigente.303",
     "DR303e24"},
    // The withholdings on professionals' invoices; the 190 up to February, before the
    // line at a rate whose subkey the demo leaves unassigned.
    {"111e16", 2025, {"111", "--periodo", "1", "--casilla", "02=4500"}, "111.txt", "DR111e16"},
    {"190e25", 2025, {"190", "--hasta", "28/02/2025"}, "RET2025.190", "DR190e25"},
    // The yearly summary of VAT, in the only design it has, from the demo of 2025.
    {"390e25", 2025, {"390", "--casilla", "95=1234,56"}, "IVA2025.390", "DR390e25"},
    // With the bank page, which only a direct debit or a refund adds.
    {"303e26",
     2026,
     {"303", "--periodo", "1", "--diseno", "vigente", "--declaracion", "domiciliacion", "--iban",
      "ES4421001234560200123456"},
     "Primer Trimestre_2026.vigente.303",
     "DR303e26"},
};

class Ver : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        datos_ = new pruebas::DirTemporal;
        for (int anio : {2023, 2025, 2026})
            ASSERT_EQ(
                pruebas::EjecutaCli({"demo", Datos(anio), "--ejercicio", std::to_string(anio)})
                    .estado,
                0);
    }
    static void TearDownTestSuite() { delete datos_; }
    static std::string Datos(int anio) { return (datos_->Ruta() / std::to_string(anio)).string(); }

    // The file of one case, exported from the demo company.
    std::filesystem::path Exporta(const Caso& c) {
        const auto salida = salida_.Ruta() / c.nombre;
        std::filesystem::create_directories(salida);
        std::vector<std::string> args = {"exportar"};
        args.insert(args.end(), c.opciones.begin(), c.opciones.end());
        args.insert(args.end(), {"--datos", Datos(c.anio), "--empresa", "1", "--ejercicio",
                                 std::to_string(c.anio), "--salida", salida.string()});
        const auto r = pruebas::EjecutaCli(args);
        EXPECT_EQ(r.estado, 0) << r.errores;
        return salida / c.fichero;
    }

    static inline pruebas::DirTemporal* datos_ = nullptr;
    pruebas::DirTemporal salida_;
};

// The records written again from their decoded values, joined as the format joins them.
std::string EscribeDeNuevo(const FicheroLeido& f) {
    std::string escrito;
    for (const RegistroLeido& r : f.registros) {
        escrito += EscribeRegistro(*r.diseno, r.valores);
        if (f.formato->separacion == Separacion::Lineas) escrito += "\r\n";
    }
    return f.formato->separacion == Separacion::Paginas ? escrito + "\r\n" : escrito;
}

TEST_F(Ver, EveryReturnInEveryDesignReadsBackAndWritesBackTheSameBytes) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        const auto ruta = Exporta(c);
        const std::string bytes = pruebas::LeeFichero(ruta);
        const FormatoDeFichero reconocido = ReconoceModelo(bytes, Comprobacion::Campos);
        ASSERT_TRUE(reconocido) << reconocido.fallo->motivo;
        EXPECT_EQ(reconocido.formato->diseno, c.diseno);
        EXPECT_EQ(ReconoceModelo(bytes, Comprobacion::Forma).formato, reconocido.formato);
        const FicheroLeido leido = DecodificaFichero(bytes, *reconocido.formato->formato);
        ASSERT_TRUE(leido);
        EXPECT_EQ(EscribeDeNuevo(leido), bytes);

        // The JSON of "ver": one object per record, whose raw texts are its bytes.
        const auto r = pruebas::EjecutaCli({"ver", ruta.string(), "--formato", "json"});
        ASSERT_EQ(r.estado, 0) << r.errores;
        const auto j = nlohmann::json::parse(r.salida);
        EXPECT_EQ(j.at("modelo"), reconocido.formato->modelo);
        EXPECT_EQ(j.at("diseno"), c.diseno);
        ASSERT_EQ(j.at("registros").size(), leido.registros.size());
        for (std::size_t i = 0; i < leido.registros.size(); ++i) {
            std::string texto;
            for (const auto& campo : j["registros"][i].at("campos"))
                texto += Utf8ACp1252(campo.at("texto").get<std::string>());
            EXPECT_EQ(texto,
                      EscribeRegistro(*leido.registros[i].diseno, leido.registros[i].valores));
        }

        const auto resumen = pruebas::EjecutaCli({"ver", ruta.string(), "--resumen"});
        EXPECT_EQ(resumen.estado, 0) << resumen.errores;
        EXPECT_NE(resumen.salida.find("Formato: " + DescribeFormato(*reconocido.formato) + "\n"),
                  std::string::npos)
            << resumen.salida;
    }
}

// The agency has not published the 390's design of 2026: the export says so
// and writes nothing.
TEST_F(Ver, The390Of2026WaitsForItsDesign) {
    const auto r =
        pruebas::EjecutaCli({"exportar", "390", "--datos", Datos(2026), "--empresa", "1",
                             "--ejercicio", "2026", "--salida", salida_.Ruta().string()});
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(
        r.errores.find("El diseño de registro de la Agencia Tributaria del modelo 390 para el "
                       "ejercicio 2026 aún no está en el programa"),
        std::string::npos)
        << r.errores;
    EXPECT_TRUE(std::filesystem::is_empty(salida_.Ruta()));
}

// A 390 whose result breaks the form's formula: [65] = [47] - [64].
TEST_F(Ver, The390CheckedAgainstItsFormulas) {
    const Caso& caso = kCasos[std::size(kCasos) - 2];
    ASSERT_EQ(std::string(caso.diseno), "DR390e25");
    std::string bytes = pruebas::LeeFichero(Exporta(caso));
    // Page 04 starts after the header and pages 01, 02, 02 bis and 03; [65] at its 676.
    bytes.replace(328 + 1187 + 1806 + 531 + 1840 + 676 - 1, 17, "00000000000000001");
    const auto ruta = salida_.Ruta() / "cambiado.390";
    std::ofstream(ruta, std::ios::binary) << bytes;
    const auto r = pruebas::EjecutaCli({"ver", ruta.string()});
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.salida.find("error: Campo [65] (posición 676 de pagina04"), std::string::npos)
        << r.salida.substr(r.salida.rfind("Registros:"));
    EXPECT_NE(r.salida.find("es [47] - [64]"), std::string::npos);
}

TEST_F(Ver, PrintsEachFieldWithItsPositionsBytesAndValue) {
    const auto ruta = Exporta(kCasos[0]);
    const auto r = pruebas::EjecutaCli({"ver", ruta.string()});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(
        r.salida.rfind("Fichero: " + ruta.string() + "\nFormato: modelo 347, diseño clásico\n", 0),
        0u)
        << r.salida;
    EXPECT_NE(r.salida.find("\nRegistro 2: declarado (posición 503 del fichero)\n"),
              std::string::npos);
    EXPECT_NE(r.salida.find("  NIF_DECLARANTE                 9-17  \"B46000014\"  B46000014\n"),
              std::string::npos)
        << r.salida.substr(0, 2000);
    EXPECT_TRUE(r.salida.ends_with("\nRegistros: 13\n")) << r.salida.substr(r.salida.size() - 200);
}

// A file that no layout reads names the record and position of the fault;
// usage errors exit with 2.
TEST_F(Ver, DamagedFilesAndUsageErrors) {
    const auto ruta = Exporta(kCasos[0]);
    std::string bytes = pruebas::LeeFichero(ruta);
    bytes[502 + 83] = 'X';  // the amount of the first declared record
    const auto danado = salida_.Ruta() / "danado.347";
    std::ofstream(danado, std::ios::binary) << bytes;
    const auto r = pruebas::EjecutaCli({"ver", danado.string()});
    EXPECT_EQ(r.estado, 1);
    EXPECT_TRUE(r.salida.empty());
    EXPECT_NE(r.errores.find("registro 2, posición 586 del fichero: modelo 347: registro "
                             "declarado: Posición 84: El campo IMPORTE contiene"),
              std::string::npos)
        << r.errores;

    EXPECT_EQ(pruebas::EjecutaCli({"ver", (salida_.Ruta() / "no-existe").string()}).estado, 1);
    const std::vector<std::vector<std::string>> usos = {
        {"ver"}, {"ver", ruta.string(), "--formato", "xml"}, {"ver", ruta.string(), "--resume"}};
    for (const auto& args : usos) EXPECT_EQ(pruebas::EjecutaCli(args).estado, 2) << args.back();
}

// A damaged file is named after the return it is: the format that fits it
// furthest, its constants first, and the place where it stops fitting. A NUL
// anywhere, or a cut anywhere but after a whole line (and past the first few
// bytes, which many returns share), never passes for a file of another return.
TEST_F(Ver, DamagedFilesAreNamedAfterTheirReturn) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        const std::string bueno = pruebas::LeeFichero(Exporta(c));
        const std::string modelo = "modelo " + std::string(c.nombre).substr(0, 3);
        const auto comprueba = [&](const std::string& danado, const std::string& que) {
            const FormatoDeFichero r = ReconoceModelo(danado, Comprobacion::Campos);
            if (r) {
                EXPECT_EQ(r.formato->modelo, std::string(c.nombre).substr(0, 3)) << que;
                return;
            }
            EXPECT_EQ(r.fallo->motivo.rfind(modelo, 0), 0u) << que << ": " << r.fallo->motivo;
        };
        for (std::size_t i = 0; i < bueno.size(); i += 7) {
            std::string danado = bueno;
            danado[i] = '\0';
            comprueba(danado, "NUL en " + std::to_string(i + 1));
        }
        for (std::size_t largo = 12; largo < bueno.size(); largo += 11)
            if (bueno[largo - 1] != '\n')
                comprueba(bueno.substr(0, largo), "cortado en " + std::to_string(largo));
    }
}

TEST_F(Ver, DamagedFilesSayWhereTheyStopFitting) {
    // A classic 303 with a NUL at 437 (a field of zeros the design fixes).
    std::string b303 = pruebas::LeeFichero(Exporta(kCasos[4]));
    b303[436] = '\0';
    FormatoDeFichero r = ReconoceModelo(b303, Comprobacion::Campos);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.fallo->registro, 1);
    EXPECT_EQ(r.fallo->posicion, 437u);
    EXPECT_EQ(r.fallo->motivo.rfind("modelo 303", 0), 0u) << r.fallo->motivo;
    EXPECT_NE(r.fallo->motivo.find("\\x00"), std::string::npos) << r.fallo->motivo;

    // A 347 cut at byte 800: its second record, 298 of its 500 characters.
    const std::string b347 = pruebas::LeeFichero(Exporta(kCasos[0])).substr(0, 800);
    r = ReconoceModelo(b347, Comprobacion::Campos);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.fallo->registro, 2);
    EXPECT_EQ(r.fallo->posicion, 801u);
    EXPECT_NE(r.fallo->motivo.find("cortado: el fichero acaba cuando lleva 298 de sus 500"),
              std::string::npos)
        << r.fallo->motivo;

    // A DR303e24 file whose return number in a page tag reads "\0" "03".
    std::string e24 = pruebas::LeeFichero(Exporta(kCasos[8]));
    const std::size_t pagina = e24.find("<T30301000>");
    ASSERT_NE(pagina, std::string::npos);
    e24[pagina + 2] = '\0';
    r = ReconoceModelo(e24, Comprobacion::Campos);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.fallo->posicion, pagina + 3);
    EXPECT_EQ(r.fallo->motivo.rfind("modelo 303, diseño DR303e24", 0), 0u) << r.fallo->motivo;
}

// A record repeated in a classic file still has the shape of the design; the
// declarant's totals, which no longer add up, tell it.
TEST_F(Ver, ARepeatedRecordBreaksTheDeclarantsTotals) {
    const std::pair<const Caso*, const char*> casos[] = {
        {&kCasos[0], "Campo NUMERO_DECLARADOS"},
        {&kCasos[1], "Campo NUMEROREGISTROS"},
        {&kCasos[3], "Campo BASE_RETENCIONES"},
    };
    for (const auto& [caso, campo] : casos) {
        SCOPED_TRACE(caso->nombre);
        const auto limpio = Exporta(*caso);
        EXPECT_EQ(pruebas::EjecutaCli({"ver", limpio.string()}).estado, 0);
        const std::string bueno = pruebas::LeeFichero(limpio);
        const std::size_t segundo = bueno.find("\r\n") + 2;
        const std::string linea = bueno.substr(segundo, bueno.find("\r\n", segundo) + 2 - segundo);
        const auto ruta = salida_.Ruta() / "repetido";
        std::ofstream(ruta, std::ios::binary)
            << bueno.substr(0, segundo) + linea + bueno.substr(segundo);
        const auto r = pruebas::EjecutaCli({"ver", ruta.string()});
        EXPECT_EQ(r.estado, 1);
        EXPECT_NE(r.salida.find("error: " + std::string(campo)), std::string::npos)
            << r.salida.substr(r.salida.rfind("Registros:"));
    }
}

// A file of a design in force that breaks its design: each fault is an error
// naming field, position and rule, and the command ends with status 1.
TEST_F(Ver, FieldsThatBreakTheDesignInForce) {
    const Caso& caso = kCasos[std::size(kCasos) - 1];  // DR303e26 with the bank page
    const std::string bueno = pruebas::LeeFichero(Exporta(caso));
    const auto comprueba = [&](const std::string& bytes) {
        const auto ruta = salida_.Ruta() / "cambiado.303";
        std::ofstream(ruta, std::ios::binary) << bytes;
        return pruebas::EjecutaCli({"ver", ruta.string()});
    };
    const auto intacto = comprueba(bueno);
    EXPECT_EQ(intacto.estado, 0) << intacto.salida.substr(intacto.salida.size() - 500);
    EXPECT_EQ(intacto.salida.find("error:"), std::string::npos);

    struct Cambio {
        std::size_t posicion;  // 1-based in the file
        std::string bytes;
        std::string mensaje;
    };
    const std::size_t p1 = 328, p3 = 328 + 1581;
    const Cambio cambios[] = {
        {p1 + 265, "00750",
         "error: Campo [154] (posición 265 de pagina01, 593 del fichero): el diseño admite en 1T "
         "de 2026 \"00000\" y tiene \"00750\"."},
        {p1 + 115, " ",
         "error: Campo Prorrata (posición 115 de pagina01, 443 del fichero): el diseño admite en "
         "1T de 2026 \"2\" y tiene \" \"."},
        {p1 + 103, "2O26", "error: Campo Ejercicio (posición 103 de pagina01"},
        {p1 + 23, "DEMOSTRACIONES-", "error: Campo Nombre (posición 23 de pagina01"},
        // A period the agency does not have.
        {11, "5T",
         "error: Campo Periodo (posición 11 de cabecera, 11 del fichero): no es un periodo (1T a "
         "4T, 01 a 12 o 0A); tiene \"5T\"."},
        // A control byte is shown, not printed.
        {p1 + 118, "\x01",
         "error: Campo FechaConcurso (posición 118 de pagina01, 446 del fichero): es texto y no "
         "admite caracteres de control; tiene \"\\x01       \"."},
        // [87] = [110] - [78]: 1,00 where the other boxes say 0.
        {p3 + 289, "00000000000000100",
         "error: Campo [87] (posición 289 de pagina03, 2198 del fichero): es [110] - [78], que "
         "suman 0,00, y vale 1,00."},
    };
    for (const Cambio& c : cambios) {
        SCOPED_TRACE(c.mensaje);
        std::string bytes = bueno;
        bytes.replace(c.posicion - 1, c.bytes.size(), c.bytes);
        const auto r = comprueba(bytes);
        EXPECT_EQ(r.estado, 1) << r.errores;
        EXPECT_NE(r.salida.find(c.mensaje), std::string::npos)
            << r.salida.substr(r.salida.rfind("Registros:"));
    }
    // A line end after the closing tag, as the program wrote them before.
    const auto r = comprueba(bueno + "\r\n");
    EXPECT_EQ(r.estado, 1);
    EXPECT_NE(r.salida.find("termina con CR LF"), std::string::npos);
    // The same errors in JSON.
    const auto ruta = salida_.Ruta() / "cambiado.303";
    const auto j = pruebas::EjecutaCli({"ver", ruta.string(), "--resumen", "--formato", "json"});
    EXPECT_EQ(j.estado, 1);
    EXPECT_NE(j.salida.find("\"errores\""), std::string::npos) << j.salida;
}

}  // namespace
}  // namespace modelos
