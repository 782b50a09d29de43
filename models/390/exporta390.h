#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "empresa/empresa.h"
#include "models/390/recoge390.h"
#include "support/informe.h"

namespace modelos {

// What the page of the 390 holds when "&Exportar" is pressed.
struct Parametros390 {
    std::string Ejercicio;  // year text as typed
    std::string NombreEmpresa;
    bool IvaNoDeducible = false;  // include received lines whose VAT is not deductible
    std::filesystem::path DirExportacion;
    // "vigente" (the design of the fiscal year) or a design's name: the 390
    // has no classic design.
    std::string Diseno = "vigente";
    std::filesystem::path DirPrograma = {};  // where Modelos.ini is (the developer's NIF)
    // Boxes typed by the user ("[95]" -> amount): those the registers cannot
    // tell (volume of operations by kind, results of the year's returns,
    // carry-forward); they replace what the registers give.
    std::map<std::string, double> Casillas = {};
    // Fields of page 01 by name ("Modelo347", "Concurso", "Actividad"...) with
    // the value to write instead of the program's.
    std::vector<std::pair<std::string, std::string>> Marcas = {};
};

// The fiscal year of the parameters; modelos::Error when it is none.
int EjercicioDe390(const Parametros390& p);

// The design the parameters ask for; modelos::Error for "clasico", for a
// name of no design and for a year whose design the program does not have.
std::string Diseno390(const Parametros390& p);

// "IVA" + year + ".390" in the export directory.
std::filesystem::path NombreFichero390(const Parametros390& p);

// The file's bytes, up to the closing tag that ends it.
std::string Contenido390(const std::map<std::string, double>& casillas, const EmpresaActiva& activa,
                         const Parametros390& p, const std::string& diseno);

// The gathering alone, as Exporta390 does it, and the boxes it gives with
// those the user typed and the totals.
struct Resumen390 {
    std::string diseno;
    Recogida390 recogida;
    std::map<std::string, double> casillas;
};
Resumen390 Calcula390(ContextoEmpresa& ctx, const Parametros390& p, Informe& informe);

// Writes the file; the previous one stays as it was when anything fails.
// One warning names the boxes the registers cannot tell that were not typed.
std::filesystem::path Exporta390(ContextoEmpresa& ctx, const Parametros390& p, Informe& informe);

}  // namespace modelos
