#pragma once
#include <filesystem>
#include <string>

#include "empresa/empresa.h"
#include "models/registro/omision.h"
#include "support/fecha.h"
#include "support/informe.h"

namespace modelos {

// What page 347 holds when "&Exportar" is pressed.
struct Parametros347 {
    Fecha DFecha, HFecha;                         // both inclusive
    std::string DCentro, HCentro = kHastaCodigo;  // work-centre range, compared as text
    std::string DDiario, HDiario = kHastaCodigo;  // journal range
    bool SoloMarcadas = true;                     // chk347: only lines marked "OperaTerceros"
    std::string Ejercicio;                        // year text as typed (file name, rows)
    double Cantidad = kImporteMinimo347;          // threshold "Imp. acumulado mayor de:"
    std::string NombreEmpresa;  // as the name panel shows it; empty: ctx.Fila.Nombre
    std::filesystem::path DirExportacion;

    // The record design: "clasico", "vigente" or a design's name. Only the
    // designs in force read the fields below.
    std::string Diseno = "clasico";
    std::string Telefono, Persona;  // contact
    std::string NumeroDeclaracion;  // 13 digits starting with 347; empty: proposed
    std::string Tipo = "nueva";     // "complementaria", "sustitutiva"
    std::string NumeroAnterior;
};

// Gathers both registers into the scratch table AuxiliarRegistrosIvaExportacion
// (left in the company's store) and writes "OP" + year + ".347", or
// "OP" + year + ".vigente.347" in a design in force. An invoice that
// cannot be added is reported through informe.Aviso ("registroi--reason") and
// left out. Returns the path written. Throws modelos::Error; nothing is left
// half-written: a failure while reading keeps the previous table, and any
// failure keeps the previous file.
// The gathering alone: the scratch table rebuilt as Exporta347 does it, and
// no file written.
void Recoge347(ContextoEmpresa& ctx, const Parametros347& p, Informe& informe);

std::filesystem::path Exporta347(ContextoEmpresa& ctx, const Parametros347& p, Informe& informe);

}  // namespace modelos
