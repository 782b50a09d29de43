#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "revision/hallazgos.h"

namespace modelos {

// The options of "modelos-cli exportar" as typed. The returns' own options
// are those of the registry of returns (models/registro), kept by name.
struct OpcionesExportar {
    std::string modelo;
    std::string datos, salida, programa;
    int empresa = 0;
    std::string ejercicio;
    std::map<std::string, std::string> textos;               // one value each
    std::map<std::string, bool> banderas;                    // given or not
    std::map<std::string, std::vector<std::string>> listas;  // every value given
    // Options of `textos` the user did not give: the return's own default
    // applies to them (--diseno of a return without a classic design).
    std::set<std::string> sinDar;
};

// A mistake in how the program was called (exit status 2), as opposed to a
// problem with the data or the run (modelos::Error, exit status 1). The
// registry of returns throws ErrorParametro for its options, also status 2.
struct ErrorUso {
    std::string mensaje;
};

// Runs the export and returns the path written. Throws ErrorUso or modelos::Error.
std::string Exportar(const OpcionesExportar& o, class Informe& informe);

// The year of --ejercicio: digits only, at most 9999; ErrorUso otherwise.
int EjercicioDe(const std::string& texto);

// One return of a company already selected, written into `salida` (an existing
// directory ending in its separator). What Exportar does after the selection.
// `periodo`, when given, receives the dates or period used, for the summary.
std::filesystem::path ExportaEnEmpresa(struct ContextoEmpresa& ctx, const OpcionesExportar& o,
                                       const std::string& salida, class Informe& informe,
                                       std::string* periodo = nullptr);

// Gathers as the export would and returns the findings; writes no file.
Hallazgos Revisar(const OpcionesExportar& o, Informe& informe);

// The same review in a company already selected.
Hallazgos RevisaEnEmpresa(struct ContextoEmpresa& ctx, const OpcionesExportar& o, Informe& informe);

}  // namespace modelos
