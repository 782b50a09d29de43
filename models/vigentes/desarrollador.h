#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "models/vigentes/pagina_aeat.h"
#include "support/formato_fichero.h"

// The <AUX> block that opens the paginated designs: who wrote the program
// that wrote the file.
namespace modelos {

struct Desarrollador {
    std::string Version;  // the program's version in the four positions of the block
    std::string Nif;      // the developer's NIF; blanks when the settings do not give it
};

// The version of this program and the NIF of the key "NIF" in the section
// "Desarrollador" of the settings file (Modelos.ini in `dirPrograma`, any
// letter case). A missing file, section or key leaves the NIF empty.
Desarrollador LeeDesarrollador(const std::filesystem::path& dirPrograma);

// The program version as four positions: its digits without the dots
// ("0.1.0" gives "010 "), since the field admits letters, digits and blanks.
std::string VersionAux(std::string_view version);

// The header of a paginated file: "<T" + modelo + "0" + year + period +
// "0000><AUX>" ... "</AUX>", 328 positions; and its closing tag.
std::string CabeceraPaginada(std::string_view modelo, int anio, std::string_view periodo,
                             const Desarrollador& d);
std::string CierrePaginado(std::string_view modelo, int anio, std::string_view periodo);

// The layouts of that header and of the closing tag of a model ("303", "115").
const Diseno& DisenoCabeceraPaginada(std::string_view modelo);
const Diseno& DisenoCierrePaginado(std::string_view modelo);

// A paginated file of `modelo`: the header, `paginas` in their order, the
// closing tag; `separacion` says whether a CR LF follows the closing tag.
FormatoFichero FormatoPaginado(std::string nombre, std::string_view modelo,
                               std::vector<GrupoRegistros> paginas, Separacion separacion);

// "1T".."4T" for the quarters (1-4) and "01".."12" for the months (11-22).
std::string PeriodoAeat(int codigo);

}  // namespace modelos
