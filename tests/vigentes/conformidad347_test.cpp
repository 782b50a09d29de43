// The records of the 347, 180 and 190 designs in force against the agency's design
// documents (the annexes of the 347's 2014 and 2025 orders, the 180's order as
// updated in 2023, the 190's of 2025): every field of ours
// lies inside one field of the document, the fields of each document field
// are ours from its first position to its last, their kinds are its type (or
// the type of the part it subdivides into), and its constants are ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "models/111_190/vigente190.h"
#include "models/115_180/vigente180.h"
#include "models/347/vigente347.h"
#include "support/registro.h"

namespace modelos {
namespace {

namespace fs = std::filesystem;

const fs::path kOficiales = MODELOS_DISENOS_OFICIALES;

// A range of positions of the document with its type: "Num", "A", "An", or
// "Blancos".
struct Tramo {
    int desde = 0, hasta = 0;
    std::string tipo;
    std::string texto;  // its lines, for its constant and what it admits
};

struct CampoDocumento : Tramo {
    std::vector<Tramo> partes;  // the parts it subdivides into
};

using RegistroDocumento = std::vector<CampoDocumento>;

std::string Limpia(const std::string& s) {
    const auto i = s.find_first_not_of(" \t\r");
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t\r") - i + 1);
}

std::string Minusculas(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string TipoDe(const std::string& palabra) {
    if (palabra == "Numérico") return "Num";
    if (palabra == "Alfabético") return "A";
    if (palabra == "Alfanumérico") return "An";
    return "Blancos";
}

// The type a part's text gives ("Campo numérico de 9 posiciones"), or "".
std::string TipoDeParte(const std::string& texto) {
    static const std::regex kTipo(R"(campo (alfanumérico|alfabético|numérico))");
    std::smatch m;
    const std::string t = Minusculas(texto);
    if (!std::regex_search(t, m, kTipo)) return {};
    return m[1] == "alfanumérico" ? "An" : m[1] == "alfabético" ? "A" : "Num";
}

// The records of a document, in its order (declarant, declared, property).
std::vector<RegistroDocumento> LeeDocumento(const fs::path& ruta) {
    static const std::regex kCampo(
        R"(^(\d{1,3})(?:\s*-\s*(\d{1,3}))?\s+(Numérico|Alfanumérico|Alfabético|-{3,}|–(?=\s*BLANCOS))\s*(.*)$)");
    static const std::regex kParte(R"(^(\d{1,3})(?:\s*-\s*(\d{1,3}))?\s+(.*)$)");
    std::ifstream f(ruta);
    EXPECT_TRUE(f) << ruta;
    std::vector<RegistroDocumento> registros;
    for (std::string linea; std::getline(f, linea);) {
        linea = Limpia(linea);
        std::smatch m;
        if (std::regex_match(linea, m, kCampo)) {
            CampoDocumento c;
            c.desde = std::stoi(m[1]);
            c.hasta = m[2].matched ? std::stoi(m[2]) : c.desde;
            c.tipo = TipoDe(m[3]);
            c.texto = m[4];
            if (c.desde == 1) registros.emplace_back();
            if (!registros.empty()) registros.back().push_back(c);
            continue;
        }
        if (registros.empty() || registros.back().empty()) continue;
        CampoDocumento& c = registros.back().back();
        c.texto += " " + linea;
        if (std::regex_match(linea, m, kParte) && linea.find("Parte ") == std::string::npos) {
            const int desde = std::stoi(m[1]);
            const int hasta = m[2].matched ? std::stoi(m[2]) : desde;
            if (desde >= c.desde && hasta <= c.hasta && hasta >= desde &&
                !(desde == c.desde && hasta == c.hasta)) {
                c.partes.push_back({desde, hasta, {}, m[3]});
                continue;
            }
        }
        if (!c.partes.empty()) c.partes.back().texto += " " + linea;
    }
    for (auto& r : registros)
        for (auto& c : r)
            for (auto& p : c.partes) p.tipo = TipoDeParte(p.texto);
    return registros;
}

std::optional<std::string> ConstanteDe(const std::string& texto) {
    static const std::regex kConstante(R"(Constante(?: número)? ['"‘’]+([^'"‘’]+)['"‘’])");
    std::smatch m;
    if (!std::regex_search(texto, m, kConstante)) return std::nullopt;
    return m[1].str();
}

bool SoloCifras(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

bool EnBlanco(const Campo& c) {
    return c.clase == Clase::Constante && c.fijo.find_first_not_of(' ') == std::string::npos;
}

bool MismoTipo(const Campo& c, const std::string& tipo) {
    if (tipo == "Blancos") return EnBlanco(c);
    if (tipo == "Num")
        return c.clase == Clase::Numero ||
               (c.clase == Clase::Importe && c.signo != ReglaSigno::EnPrimeraPosicion) ||
               (c.clase == Clase::Constante && SoloCifras(c.fijo));
    return c.clase == Clase::Texto || c.clase == Clase::Signo || c.clase == Clase::Marca ||
           c.clase == Clase::Constante;
}

std::string Nombre(const Campo& c) {
    return c.nombre + " (" + std::to_string(c.posicion) + "-" +
           std::to_string(c.posicion + c.longitud - 1) + ")";
}

// `elegidos`: fields whose constant is our choice where the document fixes
// none (said in the test that passes them).
void Compara(const Diseno& nuestro, const RegistroDocumento& documento,
             const std::vector<std::string>& elegidos = {}) {
    std::vector<bool> cubierto(nuestro.Campos().size(), false);
    for (const CampoDocumento& d : documento) {
        SCOPED_TRACE(std::to_string(d.desde) + "-" + std::to_string(d.hasta) + " " +
                     d.texto.substr(0, 60));
        std::vector<const Campo*> dentro;
        for (std::size_t i = 0; i < nuestro.Campos().size(); ++i) {
            const Campo& c = nuestro.Campos()[i];
            const int fin = c.posicion + c.longitud - 1;
            if (fin < d.desde || c.posicion > d.hasta) continue;
            EXPECT_TRUE(c.posicion >= d.desde && fin <= d.hasta) << Nombre(c) << " sale del campo";
            dentro.push_back(&c);
            cubierto[i] = true;
        }
        ASSERT_FALSE(dentro.empty()) << "ningún campo nuestro";
        EXPECT_EQ(dentro.front()->posicion, d.desde);
        EXPECT_EQ(dentro.back()->posicion + dentro.back()->longitud - 1, d.hasta);
        const auto constante = ConstanteDe(d.texto);
        if (constante) {
            ASSERT_EQ(dentro.size(), 1u);
            EXPECT_EQ(dentro[0]->clase, Clase::Constante) << Nombre(*dentro[0]);
            EXPECT_EQ(dentro[0]->fijo, *constante) << Nombre(*dentro[0]);
        }
        for (const Campo* c : dentro) {
            const int fin = c->posicion + c->longitud - 1;
            std::string tipo = d.tipo;
            for (const Tramo& p : d.partes)
                if (c->posicion >= p.desde && fin <= p.hasta && !p.tipo.empty()) tipo = p.tipo;
            EXPECT_TRUE(MismoTipo(*c, tipo)) << Nombre(*c) << " no es " << tipo;
            // A constant of ours the document does not fix must be one it names.
            const bool elegido =
                std::find(elegidos.begin(), elegidos.end(), c->nombre) != elegidos.end();
            if (!constante && !elegido && c->clase == Clase::Constante && d.tipo != "Blancos") {
                const bool nombrado = EnBlanco(*c)
                                          ? Minusculas(d.texto).find("blanco") != std::string::npos
                                          : d.texto.find(c->fijo) != std::string::npos;
                EXPECT_TRUE(nombrado) << Nombre(*c) << " fija \"" << c->fijo << "\"";
            }
        }
    }
    for (std::size_t i = 0; i < cubierto.size(); ++i)
        EXPECT_TRUE(cubierto[i]) << Nombre(nuestro.Campos()[i]) << " no está en el documento";
}

TEST(Conformidad347, EveryFieldOfBothRecordsAsTheAgencysDocuments) {
    struct Caso {
        const char* diseno;
        const char* fichero;
    } const casos[] = {{"DR347e14", "347-2014.txt"}, {"DR347e25", "347-2025.md"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.diseno);
        const auto registros = LeeDocumento(kOficiales / caso.fichero);
        ASSERT_EQ(registros.size(), 3u);  // declarant, declared party, property
        {
            SCOPED_TRACE("declarante");
            Compara(DeclaranteVigente347(), registros[0]);
        }
        {
            SCOPED_TRACE("declarado");
            Compara(DeclaradoVigente347(caso.diseno), registros[1]);
        }
        {
            SCOPED_TRACE("inmueble");
            Compara(InmuebleVigente347(), registros[2]);
        }
    }
}

TEST(Conformidad180, EveryFieldOfBothRecordsAsTheAgencysDocument) {
    const auto registros = LeeDocumento(kOficiales / "180-2023.md");
    ASSERT_EQ(registros.size(), 2u);  // declarant, recipient
    {
        SCOPED_TRACE("declarante");
        Compara(DeclaranteVigente180(), registros[0]);
    }
    {
        SCOPED_TRACE("perceptor");
        Compara(PerceptorVigente180(), registros[1]);
    }
}

TEST(Conformidad190, EveryFieldOfBothRecordsAsTheAgencysDocument) {
    const auto registros = LeeDocumento(kOficiales / "190-2025.md");
    ASSERT_EQ(registros.size(), 2u);  // declarant, recipient
    {
        SCOPED_TRACE("declarante");
        // The document asks only for "the identifying number" of the declaration;
        // the agency's numbers of a 190 start with 190, as those of the 180 and
        // 347 start with theirs.
        Compara(DeclaranteVigente190(), registros[0], {"ModeloDeclaracion"});
    }
    {
        SCOPED_TRACE("perceptor");
        Compara(PerceptorVigente190(), registros[1]);
    }
}

TEST(Conformidad347, ReadsTheDocuments) {
    const auto registros = LeeDocumento(kOficiales / "347-2025.md");
    ASSERT_EQ(registros.size(), 3u);
    const auto& declarado = registros[1];
    const auto provincia = std::find_if(declarado.begin(), declarado.end(),
                                        [](const CampoDocumento& c) { return c.desde == 77; });
    ASSERT_NE(provincia, declarado.end());
    EXPECT_EQ(provincia->hasta, 80);
    ASSERT_EQ(provincia->partes.size(), 2u);
    EXPECT_EQ(provincia->partes[0].tipo, "Num");
    EXPECT_EQ(provincia->partes[1].tipo, "A");
    EXPECT_EQ(ConstanteDe(declarado[0].texto), "2");
    EXPECT_EQ(declarado.back().tipo, "Blancos");
    EXPECT_EQ(declarado.back().desde, 306);
}

}  // namespace
}  // namespace modelos
