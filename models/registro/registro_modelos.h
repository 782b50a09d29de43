#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "empresa/empresa.h"
#include "models/111_190/exporta111_190.h"
#include "models/115_180/exporta115_180.h"
#include "models/303/exporta303.h"
#include "models/340/exporta340.h"
#include "models/347/exporta347.h"
#include "models/390/exporta390.h"
#include "models/registro/resultado.h"
#include "support/error.h"
#include "support/formato_fichero.h"
#include "support/informe.h"

// The returns the program writes, in one table that the command line and the
// window read: each return's identifier, the record designs it can write, its
// parameters under the names of the command-line options with their defaults,
// its end message, and the way from options given as text to its typed
// parameters and its file. The typed exports (Exporta347 ...) stay the entry
// points of the window's pages.
namespace modelos {

// A mistake in the options of an export (an unknown value, a date that is not
// one): the command line reports it as a usage error.
class ErrorParametro : public Error {
  public:
    using Error::Error;
};

enum class ClaseParametro {
    Valor,  // one value; the last one given counts
    Marca,  // present or not: "1" when given
    Lista   // may be given several times; every value counts
};

// One option of the exports, as the help of "exportar" shows it.
struct ParametroModelo {
    std::string nombre;           // "importe-minimo" (the option --importe-minimo)
    std::string ayuda;            // the help line
    std::string grupo;            // the help group
    std::string valor;            // the value's name in the help ("IMPORTE"); empty for a mark
    std::string porOmision = {};  // as text; empty: none
    bool muestraOmision = false;  // the help shows the default
    ClaseParametro clase = ClaseParametro::Valor;
};

// Every option of the exports, in the order of the help.
const std::vector<ParametroModelo>& ParametrosExportacion();

// A record design a return can write, with the file format that reads its
// files back.
struct DisenoModelo {
    std::string nombre;  // "clasico", "DR303e26"
    const FormatoFichero& (*formato)() = nullptr;
};

// One export asked for as text: the company is already selected.
struct PeticionExportacion {
    int empresa = 0;                 // the company code as given (115 and 180 locate it again)
    std::string ejercicio;           // the year as typed
    std::filesystem::path salida;    // export directory, already checked
    std::filesystem::path programa;  // where Modelos.ini and QUELDAR.CFG are
    // The values given, by option name; an option not given takes its default.
    std::map<std::string, std::vector<std::string>, std::less<>> opciones;

    void Pon(const std::string& nombre, std::string valor);
};

// The typed parameters of one of the returns, as its page holds them.
using ParametrosModelo = std::variant<Parametros347, Parametros340, Parametros115, Parametros180,
                                      Parametros303, Parametros111, Parametros190, Parametros390>;

struct Modelo;
// Reads the options into the return's parameters; the defaults chosen for the
// user are said through the report. ErrorParametro for a malformed option.
using LeeModelo = ParametrosModelo (*)(const Modelo&, ContextoEmpresa&, const PeticionExportacion&,
                                       Informe&);
// Writes the file of the return's parameters.
using EscribeModelo = ResultadoExportacion (*)(ContextoEmpresa&, const ParametrosModelo&, Informe&);
// Checks what can be checked of the options before the company is opened.
using CompruebaModelo = void (*)(const Modelo&, const PeticionExportacion&);

struct Modelo {
    std::string id;      // "347"
    std::string titulo;  // "Declaración anual de operaciones con terceras personas"
    // The classic one first when the return has one, then the designs in force.
    std::vector<DisenoModelo> disenos;
    std::vector<std::string> parametros;    // options every design reads
    std::vector<std::string> soloVigentes;  // options only the designs in force read
    std::string mensajeFinal;               // shown when an export ends well
    bool periodico = false;                 // declares one period (a batch gives it --periodo)
    LeeModelo lee = nullptr;
    EscribeModelo escribe = nullptr;
    CompruebaModelo compruebaAntes = nullptr;  // none: the design alone

    // Whether the return is written in a classic design of the program as
    // well; one without it writes only designs in force, "vigente" by default.
    bool TieneClasico() const;
    // What --diseno may say: "clasico" when the return has it, and "vigente"
    // with each design's name when the return has designs in force.
    std::vector<std::string> Elecciones() const;
    // A choice of design that the return does not have is ErrorParametro.
    void CompruebaDiseno(std::string_view eleccion) const;
    // The design and what else is a mistake in the call, found before
    // anything is read: ErrorParametro.
    void CompruebaPeticion(const PeticionExportacion& p) const;
    bool LeeParametro(std::string_view nombre) const;
    // The option's last value in `p`, or its default (of --diseno: "vigente"
    // for a return without a classic design). std::logic_error when the return
    // does not read that option.
    std::string Opcion(const PeticionExportacion& p, std::string_view nombre) const;
    // Every value given for an option of the kind Lista.
    std::vector<std::string> Lista(const PeticionExportacion& p, std::string_view nombre) const;
};

// Every return, in the order of the menu.
const std::vector<Modelo>& Modelos();
// The return of that identifier; ErrorParametro when there is none.
const Modelo& BuscaModelo(std::string_view id);
// "347, 340, 115, 180 o 303".
std::string ListaModelos();
// The returns that have designs in force: "115, 180, 303 y 347".
std::string ListaModelosVigentes();

// Runs the export of `modelo` as `p` asks: checks the request, reads the
// options into the return's parameters and writes the file.
ResultadoExportacion Exporta(const Modelo& modelo, ContextoEmpresa& ctx,
                             const PeticionExportacion& p, Informe& informe);

}  // namespace modelos
