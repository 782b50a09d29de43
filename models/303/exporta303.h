#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "empresa/empresa.h"
#include "support/informe.h"

namespace modelos {

// What page 303 holds when "&Exportar" is pressed.
struct Parametros303 {
    int CodigoPeriodo = 0;      // settled period code; 0: no period chosen
    std::string NombrePeriodo;  // the period box's text (file name)
    std::string Ejercicio;      // year text as typed
    std::string NombreEmpresa;
    bool IvaNoDeducible = false;  // include lines whose VAT is not deductible
    std::string Banco;            // bank account code (NCC); empty when none
    std::filesystem::path DirExportacion;

    // The record design: "clasico", "vigente" or a design's name. Only the
    // designs in force read the fields below.
    std::string Diseno = "clasico";
    double Pendiente = 0;          // [110] amounts to offset from earlier periods
    double Aplicada = 0;           // [78] part of them offset in this period
    std::string Declaracion = {};  // LeeDeclaracion303; empty: from the sign of the result
    std::string Iban = {};         // typed by the user; empty: built from Banco
    std::filesystem::path DirPrograma = {};  // where Modelos.ini is (the developer's NIF)
    // Flags of page 01 (positions 109-130) by field name ("Sii", "Exonerado390"...)
    // with the value to write instead of the design's "no".
    std::vector<std::pair<std::string, std::string>> Marcas = {};
};

// The gathering alone, as Exporta303 does it: the scratch table rebuilt with
// its two rows of totals, no file written.
void Recoge303(ContextoEmpresa& ctx, const Parametros303& p, Informe& informe);

// Writes period name + "_" + year + ".303" in the classic design, or
// period name + "_" + year + ".vigente.303" in a design in force. Throws
// modelos::Error.
std::filesystem::path Exporta303(ContextoEmpresa& ctx, const Parametros303& p, Informe& informe);

}  // namespace modelos
