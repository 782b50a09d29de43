#pragma once
#include <filesystem>
#include <string>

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
};

// Writes period name + "_" + year + ".303". Throws modelos::Error.
std::filesystem::path Exporta303(ContextoEmpresa& ctx, const Parametros303& p, Informe& informe);

}  // namespace modelos
