/*
 * Writes the header that opens the paginated returns 303, 115, 390 and 111 and the tag that closes
 * them. The header carries the program version and a developer NIF, which LeeDesarrollador reads
 * from a settings file in the program directory. The two layouts of each model are built once, in
 * function-local statics. FormatoPaginado stores pointers to them around the page groups, and
 * those pointers stay valid for the rest of the run. PeriodoAeat turns the program's period codes
 * into the period text written in both records.
 */
#include "models/vigentes/desarrollador.h"

#include <fstream>
#include <stdexcept>

#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace fs = std::filesystem;

namespace modelos {
namespace {

// Trims blanks, tabs and CRs at both ends, so a CR left at the end of a line is dropped too. A
// line of nothing but those characters gives an empty string.
std::string SinEspacios(std::string_view s) {
    const auto inicio = s.find_first_not_of(" \t\r");
    if (inicio == std::string_view::npos) return {};
    return std::string(s.substr(inicio, s.find_last_not_of(" \t\r") - inicio + 1));
}

// The error_code overload makes a missing or unreadable directory yield no entries instead of
// throwing, so the result is then an empty path. Only direct children are looked at, and the first
// name that upper-cases to MODELOS.INI wins.
fs::path FicheroAjustes(const fs::path& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (Mayusculas(e.path().filename().string()) == "MODELOS.INI") return e.path();
    return {};
}

// A line starting with '[' switches the section flag on or off, so a later section ends
// [Desarrollador]. The key and value are trimmed and the key is compared upper-cased: " nif = X1 "
// gives "X1". The first NIF line of the section is returned. An unopened file fails the first
// getline and gives empty.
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

// The version is filled even when no directory is given; only the NIF depends on the settings
// file.
Desarrollador LeeDesarrollador(const fs::path& dirPrograma) {
    Desarrollador d{VersionAux(MODELOS_VERSION), {}};
    if (dirPrograma.empty()) return d;
    const fs::path ini = FicheroAjustes(dirPrograma);
    if (!ini.empty()) d.Nif = NifDelFichero(ini);
    return d;
}

namespace {

// The positions are 1-based and contiguous. "<T" takes 1-2, the model 3-5, the year 7-10, the
// period 11-12, "0000>" 13-17 and "<AUX>" 18-22. Reserved space takes 23-92, the version 93-96 and
// the NIF 101-109. "</AUX>" takes 323-328, which ends exactly at the 328 of the layout.
Diseno Cabecera(const std::string& modelo) {
    using namespace aeat;
    return Diseno(328,
                  {
                      campo::Constante("Inicio", 1, "<T"),
                      campo::Constante("Modelo", 3, modelo),
                      campo::Constante("Discriminante", 6, "0"),
                      Codigo("Ejercicio", 7, 4),
                      // The 390 is yearly: its period is always "0A".
                      modelo == "390" ? Codigo("Periodo", 11, 2).EnPeriodos({{0, 9999, {}, {"0A"}}})
                                      : Codigo("Periodo", 11, 2),
                      campo::Constante("TipoYCierre", 13, "0000>"),
                      campo::Constante("AperturaAux", 18, "<AUX>"),
                      Reservado(23, 70),
                      Codigo("Version", 93, 4),
                      Reservado(97, 4),
                      An("NifDesarrollo", 101, 9),
                      Reservado(110, 213),
                      campo::Constante("CierreAux", 323, "</AUX>"),
                  });
}

// "</T" takes 1-3, the model 4-6, the year 8-11, the period 12-13 and "0000>" 14-18, filling the
// 18 positions. Unlike the header, the 390's period here is not fixed by the layout.
Diseno Cierre(const std::string& modelo) {
    using namespace aeat;
    return Diseno(18, {
                          campo::Constante("Inicio", 1, "</T"),
                          campo::Constante("Modelo", 4, modelo),
                          campo::Constante("Discriminante", 7, "0"),
                          Codigo("Ejercicio", 8, 4),
                          Codigo("Periodo", 12, 2),
                          campo::Constante("TipoYCierre", 14, "0000>"),
                      });
}

// The paginated returns the program writes.
void CompruebaModelo(std::string_view modelo) {
    // Run before the statics are touched, so an unknown model throws logic_error. Because of this
    // check, the final fallback to the 111 layout in the two getters is reached only for "111".
    if (modelo != "303" && modelo != "115" && modelo != "390" && modelo != "111")
        throw std::logic_error("Modelo paginado desconocido: " + std::string(modelo));
}

}  // namespace

const Diseno& DisenoCabeceraPaginada(std::string_view modelo) {
    CompruebaModelo(modelo);
    // All four layouts are built together on the first call; later calls only pick one.
    static const Diseno m303 = Cabecera("303"), m115 = Cabecera("115"), m390 = Cabecera("390"),
                        m111 = Cabecera("111");
    return modelo == "303" ? m303 : modelo == "115" ? m115 : modelo == "390" ? m390 : m111;
}

const Diseno& DisenoCierrePaginado(std::string_view modelo) {
    CompruebaModelo(modelo);
    static const Diseno m303 = Cierre("303"), m115 = Cierre("115"), m390 = Cierre("390"),
                        m111 = Cierre("111");
    return modelo == "303" ? m303 : modelo == "115" ? m115 : modelo == "390" ? m390 : m111;
}

// The header and the closing groups each hold a single record. The page groups are moved in
// between, keeping their order.
FormatoFichero FormatoPaginado(std::string nombre, std::string_view modelo,
                               std::vector<GrupoRegistros> paginas, Separacion separacion) {
    FormatoFichero f{std::move(nombre), separacion, {}};
    f.grupos.push_back({"cabecera", {&DisenoCabeceraPaginada(modelo)}, Repeticion::Uno});
    for (GrupoRegistros& g : paginas) f.grupos.push_back(std::move(g));
    f.grupos.push_back({"cierre", {&DisenoCierrePaginado(modelo)}, Repeticion::Uno});
    return f;
}

// The NIF is reduced to letters and digits before it is written. The period is written as given,
// such as the text PeriodoAeat returns.
std::string CabeceraPaginada(std::string_view modelo, int anio, std::string_view periodo,
                             const Desarrollador& d) {
    Registro e(DisenoCabeceraPaginada(modelo));
    e.Texto("Ejercicio", FormateaEntero(anio, 4))
        .Texto("Periodo", periodo)
        .Texto("Version", d.Version)
        .Texto("NifDesarrollo", SoloAlfanumericos(d.Nif));
    return e.Contenido();
}

// The year and period must be those passed to CabeceraPaginada for the same file, since the two
// tags repeat them.
std::string CierrePaginado(std::string_view modelo, int anio, std::string_view periodo) {
    Registro e(DisenoCierrePaginado(modelo));
    e.Texto("Ejercicio", FormateaEntero(anio, 4)).Texto("Periodo", periodo);
    return e.Contenido();
}

// Quarter 2 gives "2T" and month code 13 gives "03" (13 - 10). The whole-year code 0, like any
// other value outside 1-4 and 11-22, throws.
std::string PeriodoAeat(int codigo) {
    if (codigo >= 1 && codigo <= 4) return std::to_string(codigo) + "T";
    if (codigo >= 11 && codigo <= 22) return FormateaEntero(codigo - 10, 2);
    throw Error("El periodo " + std::to_string(codigo) + " no es un trimestre ni un mes.");
}

}  // namespace modelos
