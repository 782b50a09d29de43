// Every layout of a design in force against the agency's own design file:
// position, length, type and the value the design fixes, field by field, in
// every period the design covers. The design files are the agency's, kept as
// text in tests/disenos_oficiales; a new design in force joins the table of
// kCasos and passes the same comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "models/111_190/vigente111.h"
#include "models/115_180/vigente115.h"
#include "models/303/disenos303e.h"
#include "models/390/disenos390.h"
#include "models/vigentes/desarrollador.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/registro.h"
#include "support/texto.h"

namespace modelos {
namespace {

namespace fs = std::filesystem;

const fs::path kOficiales = MODELOS_DISENOS_OFICIALES;

// ---- The design files: one field a line, "Nº | Posic. | Lon | Tipo | ... | Contenido".

struct CampoOficial {
    std::string posicion;  // a number, or "***" for the closing tag
    std::string longitud;  // a number, or "Variable"
    std::string tipo;      // "An", "A", "Num", "N"
    std::string descripcion;
    std::string contenido;
};

struct Hoja {
    std::vector<CampoOficial> campos;
    std::map<int, std::vector<std::string>> notas;  // the lines of each note
};

std::string Limpia(std::string s) {
    const auto i = s.find_first_not_of(" \t\r");
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t\r") - i + 1);
}

std::vector<std::string> Columnas(const std::string& linea) {
    std::vector<std::string> c;
    std::size_t desde = 0;
    for (std::size_t i; (i = linea.find('|', desde)) != std::string::npos; desde = i + 1)
        c.push_back(Limpia(linea.substr(desde, i - desde)));
    c.push_back(Limpia(linea.substr(desde)));
    return c;
}

// `contenido`: the column of the content, 6 in most sheets; a sheet without
// the column "Validación" has it at 5.
CampoOficial DeFila(const std::string& fila, std::size_t contenido) {
    auto c = Columnas(fila);
    // Pages 05 and 07 of the 390 add a column "Com" after the type: "C" or empty.
    if (c.size() >= 6 && (c[4] == "C" || c[4].empty())) c.erase(c.begin() + 4);
    c.resize(std::max<std::size_t>(c.size(), 7));
    return {c[1], c[2], c[3], c[4], c[contenido]};
}

// Sheets by name ("DP30301", "DR 11501"): "=== SHEET name" or "# name".
std::map<std::string, Hoja> LeeLibro(const fs::path& ruta) {
    static const std::regex kCampo(R"(^\s*\d+\s*\|\s*(\d+|\*\*\*)\s*\|\s*(\d+|[Vv]ariable)\s*\|)");
    static const std::regex kNota(R"(^\s*Nota\s*(\d+))");
    std::ifstream f(ruta);
    EXPECT_TRUE(f) << ruta;
    std::map<std::string, Hoja> hojas;
    Hoja* hoja = nullptr;
    std::string fila;
    bool enNotas = false;
    int nota = 0;
    std::size_t contenido = 6;
    const auto cierra = [&] {
        if (hoja && !fila.empty()) hoja->campos.push_back(DeFila(fila, contenido));
        fila.clear();
    };
    for (std::string linea; std::getline(f, linea);) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.rfind("=== SHEET ", 0) == 0 || linea.rfind("# ", 0) == 0) {
            cierra();
            hoja = &hojas[Limpia(linea.substr(linea[0] == '=' ? 10 : 2))];
            enNotas = false;
            nota = 0;
            contenido = 6;
            continue;
        }
        if (!hoja) continue;
        if (linea.rfind("Nº", 0) == 0) {
            auto titulos = Columnas(linea);
            if (titulos.size() > 4 && titulos[4] == "Com") titulos.erase(titulos.begin() + 4);
            const auto it = std::find(titulos.begin(), titulos.end(), "Contenido");
            if (it != titulos.end()) contenido = static_cast<std::size_t>(it - titulos.begin());
            continue;
        }
        std::smatch m;
        if (!enNotas && std::regex_search(linea, kCampo)) {
            cierra();
            fila = linea;
        } else if (!enNotas && (linea.find("TOTAL") != std::string::npos ||
                                Limpia(linea).rfind("Total", 0) == 0)) {
            cierra();
            enNotas = true;
        } else if (std::regex_search(linea, m, kNota)) {
            cierra();
            enNotas = true;
            nota = std::stoi(m[1]);
            hoja->notas[nota].push_back(linea);
        } else if (enNotas) {
            if (nota) hoja->notas[nota].push_back(linea);
        } else if (!fila.empty()) {
            fila += " " + linea;
        }
    }
    cierra();
    return hojas;
}

// ---- Periods.

struct Periodo {
    int anio;
    std::string codigo;  // "1T".."4T", "01".."12"
};

int UltimoMes(const std::string& codigo) {
    return codigo.back() == 'T' ? (codigo[0] - '0') * 3 : std::stoi(codigo);
}

bool EsUltimo(const std::string& codigo) {
    return codigo == "4T" || codigo == "12";
}

const std::vector<std::string>& Codigos() {
    static const std::vector<std::string> c = {"1T", "2T", "3T", "4T", "01", "02", "03", "04",
                                               "05", "06", "07", "08", "09", "10", "11", "12"};
    return c;
}

// The periods of the years a design covers, up to 2026.
std::vector<Periodo> PeriodosDe(const std::string& diseno) {
    std::vector<Periodo> periodos;
    for (const DisenoAeat& d : DisenosAeat())
        if (d.nombre == diseno && std::string(d.modelo) == "390")
            // A yearly summary: its only period is the year ("0A").
            for (int anio = d.desdeAnio; anio <= d.hastaAnio; ++anio)
                periodos.push_back({anio, "0A"});
        else if (d.nombre == diseno)
            for (int anio = std::max(d.desdeAnio, 2024); anio <= std::min(d.hastaAnio, 2026);
                 ++anio)
                for (const std::string& c : Codigos()) {
                    const long long clave = anio * 100LL + UltimoMes(c);
                    if (clave >= d.desdeAnio * 100LL + d.desdeMes &&
                        clave <= d.hastaAnio * 100LL + d.hastaMes)
                        periodos.push_back({anio, c});
                }
    return periodos;
}

// Whether a note's text about periods covers `p`; nullopt when it names none.
std::optional<bool> Cubre(const std::string& texto, const Periodo& p) {
    static const std::regex kDesde(R"(partir de(?: los periodos)? (\d\d) y (\dT) de (\d{4}))");
    static const std::regex kDe(R"((\d\d) y (\dT) de (\d{4}))");
    static const std::regex kLista(R"(periodos ((?:\d[T\d](?:, | y ))+\d[T\d]))");
    std::smatch m;
    const bool distintos = texto.find("distintos del último") != std::string::npos;
    const bool ultimo = texto.find("en el último") != std::string::npos ||
                        texto.find("para el último") != std::string::npos;
    if (distintos || ultimo)
        return (distintos && !EsUltimo(p.codigo)) || (ultimo && EsUltimo(p.codigo));
    if (std::regex_search(texto, m, kDesde)) {
        const int anio = std::stoi(m[3]);
        const bool posteriores = texto.find("posteriores") != std::string::npos;
        return (p.anio == anio && UltimoMes(p.codigo) >= std::stoi(m[1])) ||
               (posteriores && p.anio > anio);
    }
    if (std::regex_search(texto, m, kDe))
        return p.anio == std::stoi(m[3]) && (p.codigo == m[1].str() || p.codigo == m[2].str());
    if (std::regex_search(texto, m, kLista)) {
        const std::string lista = m[1];
        return lista.find(p.codigo) != std::string::npos;
    }
    return std::nullopt;
}

// ---- The values a field's content fixes.

// The quoted values of a text made only of them ("00026", "00050" or
// Constante "00500"); nullopt for anything else.
std::optional<std::vector<std::string>> Valores(std::string texto) {
    static const std::regex kNotas(R"([\.,]?\s*(Ver )?[Nn]ota\s*\d+\.?)");
    texto = Limpia(std::regex_replace(texto, kNotas, ""));
    if (texto.rfind("Constante", 0) == 0) texto = Limpia(texto.substr(9));
    if (Mayusculas(texto) == "EN BLANCO" || texto == "BLANCOS")
        return std::vector<std::string>{" "};
    static const std::regex kLista(R"(^"[^"]*"(\s*(,|o)\s*"[^"]*")*\.?$)");
    if (!std::regex_match(texto, kLista)) return std::nullopt;
    std::vector<std::string> v;
    static const std::regex kCita(R"X("([^"]*)")X");
    for (auto it = std::sregex_iterator(texto.begin(), texto.end(), kCita);
         it != std::sregex_iterator(); ++it)
        v.push_back((*it)[1]);
    return v;
}

// A bare value of a note's table row: "0", or quoted ones.
std::optional<std::vector<std::string>> ValoresDeFila(const std::string& celda) {
    if (!celda.empty() && celda.find_first_not_of("0123456789") == std::string::npos)
        return std::vector<std::string>{celda};
    return Valores(celda);
}

std::vector<int> NotasCitadas(const std::string& contenido) {
    static const std::regex kNota(R"([Nn]ota\s*(\d+))");
    std::vector<int> n;
    for (auto it = std::sregex_iterator(contenido.begin(), contenido.end(), kNota);
         it != std::sregex_iterator(); ++it)
        n.push_back(std::stoi((*it)[1]));
    return n;
}

// What the design admits in a field in a period: nullopt when it fixes nothing.
struct Admitidos {
    std::set<std::string> periodo;  // the values whose row names the period
    std::set<std::string> resto;    // values of rows that name no period
};

std::optional<Admitidos> AdmitidosEn(const CampoOficial& c, const Hoja& hoja, const Periodo& p) {
    Admitidos a;
    bool fija = false;
    if (const auto v = Valores(c.contenido)) {
        a.periodo.insert(v->begin(), v->end());
        fija = true;
    }
    for (int n : NotasCitadas(c.contenido)) {
        const auto it = hoja.notas.find(n);
        if (it == hoja.notas.end()) continue;
        for (const std::string& linea : it->second) {
            // A note that wants the field filled with zeros.
            if (linea.find("rellenas a 0") != std::string::npos) {
                a.periodo = {std::string(static_cast<std::size_t>(std::stoi(c.longitud)), '0')};
                return a;
            }
            // A note that lets the field be filled only from some period on.
            if (linea.find("sólo se podrán cumplimentar") != std::string::npos) {
                if (Cubre(linea, p) == false) {
                    a.periodo = {std::string(static_cast<std::size_t>(std::stoi(c.longitud)), '0')};
                    return a;
                }
                continue;
            }
            const auto col = Columnas(linea);
            if (col.size() < 2) continue;
            const auto valores = ValoresDeFila(col[0]);
            if (!valores) continue;
            std::string periodo;
            for (std::size_t i = 1; i < col.size(); ++i) periodo += col[i] + " ";
            const auto cubre = Cubre(periodo, p);
            if (cubre == true) a.periodo.insert(valores->begin(), valores->end());
            if (!cubre) a.resto.insert(valores->begin(), valores->end());
            fija = true;
        }
    }
    if (!fija) return std::nullopt;
    return a;
}

// ---- The comparison.

std::string Posiciones(const Campo& c) {
    return c.nombre + " (" + std::to_string(c.posicion) + ", " + std::to_string(c.longitud) + ")";
}

bool SoloCifras(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Whether the kind of our field is the design's type.
bool MismoTipo(const Campo& c, const std::string& tipo) {
    if (tipo == "An" || tipo == "A")
        return c.clase == Clase::Texto || c.clase == Clase::Constante || c.clase == Clase::Signo;
    if (tipo == "Num")
        return c.clase == Clase::Numero ||
               (c.clase == Clase::Importe && c.signo != ReglaSigno::EnPrimeraPosicion) ||
               (c.clase == Clase::Constante && SoloCifras(c.fijo));
    if (tipo == "N") return c.clase == Clase::Importe && c.signo == ReglaSigno::EnPrimeraPosicion;
    return false;
}

// The values our field admits in a period: its constant, or its row for the
// period; nullopt when it fixes nothing.
std::optional<std::vector<std::string>> Nuestros(const Campo& c, const Periodo& p) {
    if (c.clase == Clase::Constante) return std::vector<std::string>{c.fijo};
    if (const FijoEnPeriodos* f = c.FijoEn(p.anio, p.codigo)) return f->valores;
    return std::nullopt;
}

std::string Lista(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "\"" : ", \"") + x + "\"";
    return s;
}

// One field in one period; "" when it agrees.
std::string Compara(const Campo& c, const CampoOficial& o, const Hoja& hoja, const Periodo& p,
                    const Hoja* suplemento) {
    const CampoOficial* fuente = &o;
    const Hoja* notas = &hoja;
    if (suplemento)
        for (const CampoOficial& s : suplemento->campos)
            if (s.posicion == o.posicion) fuente = &s, notas = suplemento;
    const auto nuestros = Nuestros(c, p);
    const auto admitidos = AdmitidosEn(*fuente, *notas, p);
    const std::string donde = Posiciones(c) + " en " + p.codigo + " de " + std::to_string(p.anio);
    if (!admitidos) {
        const std::string d = Mayusculas(o.descripcion);
        const bool reservado =
            d.find("RESERVADO") != std::string::npos || d.find("BLANCOS") != std::string::npos;
        if (nuestros && !(reservado && Limpia((*nuestros)[0]).empty()))
            return donde + ": el diseño no fija valor y el nuestro fija " + Lista(*nuestros);
        return {};
    }
    if (!nuestros)
        return donde + ": el diseño fija \"" + fuente->contenido + "\" y el nuestro nada";
    // Blanks stand for a field of blanks of any length.
    if (admitidos->periodo == std::set<std::string>{" "} && admitidos->resto.empty())
        return Limpia((*nuestros)[0]).empty() && nuestros->size() == 1
                   ? std::string()
                   : donde + ": el diseño lo quiere en blanco";
    std::set<std::string> todos = admitidos->periodo;
    todos.insert(admitidos->resto.begin(), admitidos->resto.end());
    for (const std::string& v : *nuestros)
        if (!todos.count(v))
            return donde + ": admitimos \"" + v + "\" y el diseño \"" + fuente->contenido + "\"";
    for (const std::string& v : admitidos->periodo)
        if (std::find(nuestros->begin(), nuestros->end(), v) == nuestros->end())
            return donde + ": el diseño admite \"" + v + "\" y nosotros " + Lista(*nuestros);
    if (!admitidos->periodo.empty() && !admitidos->periodo.count((*nuestros)[0]))
        return donde + ": escribimos \"" + (*nuestros)[0] +
               "\" y el diseño no lo da para el periodo";
    return {};
}

struct Caso {
    const char* diseno;  // as DisenosAeat names it
    const char* fichero;
    const char* hoja;
    const Diseno* (*pagina)();
    const char* suplemento =
        nullptr;             // a file whose lines take the place of the design file's, or nullptr
    int anioSuplemento = 0;  // the year they hold for
};

const Caso kCasos[] = {
    {"DR303e24", "DR303e24v203.md", "DP30300", [] { return &DisenoCabeceraPaginada("303"); }},
    {"DR303e24", "DR303e24v203.md", "DP30301", [] { return &Pagina01De303("DR303e24"); },
     "DR303e24-2025.md", 2025},
    {"DR303e24", "DR303e24v203.md", "DP30303", [] { return &Pagina03De303("DR303e24"); }},
    {"DR303e24", "DR303e24v203.md", "DP303DID", [] { return &PaginaBancoDe303(); }},
    {"DR303e26", "DR303e26v101.txt", "DP30300", [] { return &DisenoCabeceraPaginada("303"); }},
    {"DR303e26", "DR303e26v101.txt", "DP30301", [] { return &Pagina01De303("DR303e26"); }},
    {"DR303e26", "DR303e26v101.txt", "DP30303", [] { return &Pagina03De303("DR303e26"); }},
    {"DR303e26", "DR303e26v101.txt", "DP303DID", [] { return &PaginaBancoDe303(); }},
    {"DR115e15", "DR115e15v13.md", "DR 11500", [] { return &DisenoCabeceraPaginada("115"); }},
    {"DR115e15", "DR115e15v13.md", "DR 11501", [] { return &Pagina01De115(); }},
    {"DR390e25", "DR390-2025.md", "Pág. 0", [] { return &DisenoCabeceraPaginada("390"); }},
    {"DR390e25", "DR390-2025.md", "Pág. 1", [] { return &Pagina390("DR390e25", "01000"); }},
    {"DR390e25", "DR390-2025.md", "Pág. 2", [] { return &Pagina390("DR390e25", "02000"); }},
    {"DR390e25", "DR390-2025.md", "Pág. 2 bis", [] { return &Pagina390("DR390e25", "02B00"); }},
    {"DR390e25", "DR390-2025.md", "Pág. 3", [] { return &Pagina390("DR390e25", "03000"); }},
    {"DR390e25", "DR390-2025.md", "Pág. 4", [] { return &Pagina390("DR390e25", "04000"); }},
    {"DR390e25", "DR390-2025.md", "Pág. 5", [] { return &Pagina390("DR390e25", "05000"); }},
    {"DR390e25", "DR390-2025.md", "Pág. 6", [] { return &Pagina390("DR390e25", "06000"); }},
    {"DR390e25", "DR390-2025.md", "Pág. 7", [] { return &Pagina390("DR390e25", "07000"); }},
    {"DR390e25", "DR390-2025.md", "Pág. 8", [] { return &Pagina390("DR390e25", "08000"); }},
    {"DR111e16", "DR111e16v18.md", "M11100", [] { return &DisenoCabeceraPaginada("111"); }},
    {"DR111e16", "DR111e16v18.md", "dr M11101", [] { return &Pagina01De111(); }},
};

TEST(Conformidad, EveryFieldOfEveryPageAsTheAgencysDesign) {
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(std::string(caso.diseno) + " " + caso.hoja);
        const auto libro = LeeLibro(kOficiales / caso.fichero);
        ASSERT_TRUE(libro.count(caso.hoja));
        const Hoja& hoja = libro.at(caso.hoja);
        std::map<std::string, Hoja> suplemento;
        if (caso.suplemento) suplemento = LeeLibro(kOficiales / caso.suplemento);
        const Diseno& nuestro = *caso.pagina();
        std::set<int> vistos;
        for (const CampoOficial& o : hoja.campos) {
            if (o.posicion == "***") {
                // The closing tag, with the year and period in its place.
                const Diseno& cierre = DisenoCierrePaginado(nuestro.Campos()[1].fijo);
                const std::string tag =
                    Registro(cierre).Texto("Ejercicio", "AAAA").Texto("Periodo", "PP").Contenido();
                // The 390's file writes the year as "EEEE", the others as "AAAA".
                EXPECT_EQ(std::vector<std::string>{tag},
                          Valores(std::regex_replace(o.contenido, std::regex("EEEE"), "AAAA")));
                continue;
            }
            if (Mayusculas(o.longitud) == "VARIABLE")
                continue;  // the pages, between header and closing tag
            const int posicion = std::stoi(o.posicion);
            const auto c = std::find_if(nuestro.Campos().begin(), nuestro.Campos().end(),
                                        [&](const Campo& x) { return x.posicion == posicion; });
            if (c == nuestro.Campos().end()) {
                ADD_FAILURE() << "ningún campo empieza en " << posicion << ": " << o.descripcion;
                continue;
            }
            vistos.insert(posicion);
            EXPECT_EQ(c->longitud, std::stoi(o.longitud)) << Posiciones(*c);
            // A constant is what the design writes, whatever type it gives it
            // (page "02B00" of the 390 is "Num").
            const bool constante = c->clase == Clase::Constante &&
                                   Valores(o.contenido) == std::vector<std::string>{c->fijo};
            EXPECT_TRUE(MismoTipo(*c, o.tipo) || constante)
                << Posiciones(*c) << " no es " << o.tipo;
            for (const Periodo& p : PeriodosDe(caso.diseno)) {
                const Hoja* s = caso.suplemento && p.anio >= caso.anioSuplemento
                                    ? &suplemento.at(caso.hoja)
                                    : nullptr;
                const std::string fallo = Compara(*c, o, hoja, p, s);
                EXPECT_EQ(fallo, "");
            }
        }
        for (const Campo& c : nuestro.Campos())
            EXPECT_TRUE(vistos.count(c.posicion)) << Posiciones(c) << " no está en el diseño";
    }
}

// The reading of the design files themselves: a field line, its content, a
// note's periods.
TEST(Conformidad, ReadsTheDesignFiles) {
    const auto libro = LeeLibro(kOficiales / "DR303e24v203.md");
    const Hoja& p1 = libro.at("DP30301");
    ASSERT_EQ(p1.campos.size(), 88u);
    EXPECT_EQ(p1.campos[31].posicion, "225");
    EXPECT_EQ(p1.campos[31].contenido, "Nota 8. Nota 7");
    EXPECT_EQ(Valores("Constante \"00175\". Nota 7"), std::vector<std::string>{"00175"});
    EXPECT_EQ(Valores("\"00026\", \"00050\". Nota 7. Nota 10"),
              (std::vector<std::string>{"00026", "00050"}));
    EXPECT_FALSE(Valores("\"1\" SI, \"2\" NO. Nota 5"));
    EXPECT_FALSE(Valores("\"01\",..., \"12\" o \"1T\" … \"4T\""));
    EXPECT_EQ(Cubre("09 y 3T de 2024", {2024, "3T"}), true);
    EXPECT_EQ(Cubre("09 y 3T de 2024", {2024, "4T"}), false);
    EXPECT_EQ(Cubre("A partir de 10 y 4T de 2024 y ejercicios posteriores", {2024, "11"}), true);
    EXPECT_EQ(Cubre("Para los periodos 1T, 2T, 3T, 4T y 01", {2026, "01"}), true);
    EXPECT_EQ(Cubre("Para los periodos 1T, 2T, 3T, 4T y 01", {2026, "02"}), false);
    EXPECT_EQ(Cubre("SI", {2026, "02"}), std::nullopt);
}

}  // namespace
}  // namespace modelos
