#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "empresa/empresa.h"
#include "models/115_180/exporta115_180.h"
#include "models/registro/omision.h"
#include "support/fecha.h"
#include "support/informe.h"

// Models 111 (quarterly or monthly withholdings) and 190 (their yearly
// summary) for the withholdings on professionals' invoices. Both exist only
// in the agency's designs in force.
namespace modelos {

// What page 111 holds when "&Exportar" is pressed.
struct Parametros111 {
    int Codigo = 0, EjercicioValor = 0;  // ValorNumerico of the code and year edits
    std::string Ejercicio;               // year text as typed
    int ItemPeriodo = 0;                 // 0-15: "Primer Trimestre" ... "Diciembre"
    Fecha DFecha, HFecha;
    std::string DCentro, HCentro = kHastaCodigo;
    std::string DDiario, HDiario = kHastaCodigo;
    FormaPago Pago = FormaPago::Efectivo;
    std::string Banco;  // bank account code (NCC); empty when none
    std::string Iban;   // typed by the user; empty: built from Banco
    std::filesystem::path DirExportacion;
    std::filesystem::path DirPrograma;  // where Modelos.ini is (the developer's NIF)
    std::string CodigoTexto;            // code text as typed, for messages
    std::string Diseno = "vigente";     // "vigente" or "DR111e16"
    // The boxes the registers cannot fill, as the user types them ("[01]" ->
    // 3): earned income, payments in kind, prizes ... Missing boxes are 0.
    std::map<std::string, double> Casillas;
    double Anteriores = 0;             // [29] results of earlier returns of the same period
    std::string JustificanteAnterior;  // 13 digits: the return completed; empty: none
};

// What page 190 holds when "&Exportar" is pressed: the year's lines (or
// those of the dates given), the contact and the declaration's number.
struct Parametros190 {
    int Codigo = 0, EjercicioValor = 0;
    std::string Ejercicio;
    Fecha DFecha, HFecha;
    std::string DCentro, HCentro = kHastaCodigo;
    std::string DDiario, HDiario = kHastaCodigo;
    std::string Persona, Telefono;
    std::filesystem::path DirExportacion;
    std::string CodigoTexto;
    std::string Diseno = "vigente";  // "vigente" or "DR190e25"
    std::string NumeroDeclaracion;   // 13 digits starting with 190; empty: proposed
    std::string Tipo = "nueva";      // "nueva", "complementaria", "sustitutiva"
    std::string NumeroAnterior;      // of the declaration completed or replaced
};

// "111.txt", the name the design's notes give it; throws modelos::Error
// (nothing written then).
std::filesystem::path Exporta111(ContextoEmpresa& ctx, const Parametros111& p, Informe& informe);
// The bytes Exporta111 writes, written nowhere.
std::string Contenido111(ContextoEmpresa& ctx, const Parametros111& p, Informe& informe);

// "RET" + year + ".190"; throws modelos::Error naming every recipient whose
// subkey is missing (nothing written then).
std::filesystem::path Exporta190(ContextoEmpresa& ctx, const Parametros190& p, Informe& informe);

}  // namespace modelos
