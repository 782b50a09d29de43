#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "revision/hallazgos.h"

namespace modelos {

// The options of "modelos-cli exportar" as typed; exportar.cpp turns them into
// a model's parameters after the company has been selected.
struct OpcionesExportar {
    std::string modelo;
    std::string datos, salida, programa;
    int empresa = 0;
    std::string ejercicio;
    std::string centros = ":ZZZZ", diarios = ":ZZZZ";
    std::string desde, hasta;
    std::string importeMinimo;
    bool todas = false;
    std::string periodo;
    std::string persona, telefono;
    std::string numero, tipo = "nueva", numeroAnterior;
    std::string administracion;
    std::string pago = "efectivo";
    std::string banco;
    bool ivaNoDeducible = false;
    std::string fecha;
    // The record design of 303, 115 and 347, and what only the designs in force read.
    std::string diseno = "clasico";
    std::string compensarPendiente, compensarAplicada;  // 303 [110], [78]
    std::string declaracion;                            // 303 kind of declaration
    std::string iban;
    std::string resultadoAnterior;    // 115 [04]
    std::vector<std::string> marcas;  // 303 CAMPO=VALOR
};

// A mistake in how the program was called (exit status 2), as opposed to a
// problem with the data or the run (modelos::Error, exit status 1).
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
