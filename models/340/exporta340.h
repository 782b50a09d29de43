#pragma once
#include <filesystem>
#include <string>

#include "empresa/empresa.h"
#include "models/registro/omision.h"
#include "support/informe.h"

namespace modelos {

enum class TipoDeclaracion340 { Nueva, Complementaria, Sustitutiva };

// What page 340 holds when "&Exportar" is pressed.
struct Parametros340 {
    int CodigoPeriodo = 0;      // settled period code (1-4, 11-22); 0: no period chosen
    std::string NombrePeriodo;  // the period box's text (file name); empty: the code's name
    std::string DCentro, HCentro = kHastaCodigo;
    std::string DDiario, HDiario = kHastaCodigo;
    std::string Ejercicio;          // year text as typed; empty: the company's year
    std::string NombreEmpresa;      // empty: the company's name
    std::string Persona, Telefono;  // contact
    std::string Numero;             // declaration number
    TipoDeclaracion340 Tipo = TipoDeclaracion340::Nueva;
    std::string NumeroAnterior;
    std::filesystem::path DirExportacion;
    std::filesystem::path DirPrograma;  // where Modelos.ini and QUELDAR.CFG are; empty: neither
};

// A complementary or substitute declaration names the one it completes or
// replaces: without that number, modelos::Error naming the page's field.
void CompruebaDeclaracionAnterior340(const Parametros340& p);

// The gathering alone, as Exporta340 does it: the scratch table rebuilt, no
// file written. Returns the parameters completed from the company.
Parametros340 Recoge340(ContextoEmpresa& ctx, const Parametros340& p, Informe& informe);

// Gathers the register lines of the settled period into the scratch table
// AuxiliarRegistrosIvaExportacion340 (left in the company store) and writes
// period name + "_" + year + ".340" into DirExportacion, replacing an earlier
// file only once the new one is complete and the table is filled. The file is
// written from the gathered rows while, when SegundoHiloPermitido(), another
// thread fills the table. Returns the path written. Throws modelos::Error ("No
// se ha seleccionado ningún periodo" for code 0, before anything is touched).
std::filesystem::path Exporta340(ContextoEmpresa& ctx, const Parametros340& p, Informe& informe);

}  // namespace modelos
