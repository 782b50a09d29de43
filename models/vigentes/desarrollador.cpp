#include "models/vigentes/desarrollador.h"

#include <fstream>

#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace fs = std::filesystem;

namespace modelos {
namespace {

std::string SinEspacios(std::string_view s) {
    const auto inicio = s.find_first_not_of(" \t\r");
    if (inicio == std::string_view::npos) return {};
    return std::string(s.substr(inicio, s.find_last_not_of(" \t\r") - inicio + 1));
}

fs::path FicheroAjustes(const fs::path& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (Mayusculas(e.path().filename().string()) == "MODELOS.INI") return e.path();
    return {};
}

std::string NifDelFichero(const fs::path& ini) {
    std::ifstream f(ini);
    bool enSeccion = false;
    for (std::string linea; std::getline(f, linea);) {
        const std::string t = SinEspacios(linea);
        if (!t.empty() && t.front() == '[') {
            enSeccion = Mayusculas(t) == "[DESARROLLADOR]";
            continue;
        }
        const auto igual = t.find('=');
        if (enSeccion && igual != std::string::npos &&
            Mayusculas(SinEspacios(t.substr(0, igual))) == "NIF")
            return SinEspacios(t.substr(igual + 1));
    }
    return {};
}

}  // namespace

std::string VersionAux(std::string_view version) {
    std::string digitos;
    for (char c : version)
        if (c >= '0' && c <= '9') digitos += c;
    digitos.resize(4, ' ');
    return digitos;
}

Desarrollador LeeDesarrollador(const fs::path& dirPrograma) {
    Desarrollador d{VersionAux(MODELOS_VERSION), {}};
    if (dirPrograma.empty()) return d;
    const fs::path ini = FicheroAjustes(dirPrograma);
    if (!ini.empty()) d.Nif = NifDelFichero(ini);
    return d;
}

const PaginaAeat& DisenoCabeceraPaginada() {
    using C = ClaseCampo;
    static const PaginaAeat cabecera(328, {
                                              {"Inicio", 1, 2, C::Constante, "<T"},
                                              {"Modelo", 3, 3, C::Texto},
                                              {"Discriminante", 6, 1, C::Constante, "0"},
                                              {"Ejercicio", 7, 4, C::Texto},
                                              {"Periodo", 11, 2, C::Texto},
                                              {"TipoYCierre", 13, 5, C::Constante, "0000>"},
                                              {"AperturaAux", 18, 5, C::Constante, "<AUX>"},
                                              {"Reservado23", 23, 70, C::Reservado},
                                              {"Version", 93, 4, C::Texto},
                                              {"Reservado97", 97, 4, C::Reservado},
                                              {"NifDesarrollo", 101, 9, C::Texto},
                                              {"Reservado110", 110, 213, C::Reservado},
                                              {"CierreAux", 323, 6, C::Constante, "</AUX>"},
                                          });
    return cabecera;
}

const PaginaAeat& DisenoCierrePaginado() {
    using C = ClaseCampo;
    static const PaginaAeat cierre(18, {
                                           {"Inicio", 1, 3, C::Constante, "</T"},
                                           {"Modelo", 4, 3, C::Texto},
                                           {"Discriminante", 7, 1, C::Constante, "0"},
                                           {"Ejercicio", 8, 4, C::Texto},
                                           {"Periodo", 12, 2, C::Texto},
                                           {"TipoYCierre", 14, 5, C::Constante, "0000>"},
                                       });
    return cierre;
}

FormatoFichero FormatoPaginado(std::string nombre, std::vector<GrupoRegistros> paginas) {
    FormatoFichero f{std::move(nombre), Separacion::Paginas, {}};
    f.grupos.push_back({"cabecera", {&DisenoCabeceraPaginada().Disposicion()}, Repeticion::Uno});
    for (GrupoRegistros& g : paginas) f.grupos.push_back(std::move(g));
    f.grupos.push_back({"cierre", {&DisenoCierrePaginado().Disposicion()}, Repeticion::Uno});
    return f;
}

std::string CabeceraPaginada(std::string_view modelo, int anio, std::string_view periodo,
                             const Desarrollador& d) {
    EscrituraAeat e(DisenoCabeceraPaginada());
    e.Literal("Modelo", modelo)
        .Literal("Ejercicio", FormateaEntero(anio, 4))
        .Literal("Periodo", periodo)
        .Literal("Version", d.Version)
        .Texto("NifDesarrollo", SoloAlfanumericos(d.Nif));
    return e.Contenido();
}

std::string CierrePaginado(std::string_view modelo, int anio, std::string_view periodo) {
    EscrituraAeat e(DisenoCierrePaginado());
    e.Literal("Modelo", modelo)
        .Literal("Ejercicio", FormateaEntero(anio, 4))
        .Literal("Periodo", periodo);
    return e.Contenido();
}

std::string PeriodoAeat(int codigo) {
    if (codigo >= 1 && codigo <= 4) return std::to_string(codigo) + "T";
    if (codigo >= 11 && codigo <= 22) return FormateaEntero(codigo - 10, 2);
    throw Error("El periodo " + std::to_string(codigo) + " no es un trimestre ni un mes.");
}

}  // namespace modelos
