#pragma once
#include <filesystem>
#include <string>

#include "empresa/empresa.h"
#include "models/registro/omision.h"
#include "support/fecha.h"
#include "support/informe.h"

namespace modelos {

enum class FormaPago { Efectivo, AdeudoEnCuenta, CuentaCorrienteTributaria, DomiciliacionBancaria };

// What page 115 holds when "&Exportar" is pressed.
struct Parametros115 {
    int Codigo = 0, EjercicioValor = 0;  // ValorNumerico of the code and year edits
    std::string Ejercicio;               // year text as typed
    int ItemPeriodo = 0;                 // 0-15: "Primer Trimestre" ... "Diciembre"
    Fecha DFecha, HFecha;
    std::string DCentro, HCentro = kHastaCodigo;
    std::string DDiario, HDiario = kHastaCodigo;
    std::string Persona, Telefono, Administracion;
    FormaPago Pago = FormaPago::Efectivo;
    std::string Banco;  // bank account code (NCC); empty when none
    Fecha FechaHoy;     // date written at the end of the record; today when empty
    std::filesystem::path DirExportacion;
    std::string CodigoTexto;  // code text as typed, for messages; the number when empty

    // The record design: "clasico", "vigente" or "DR115e15". Only the design in
    // force reads the fields below.
    std::string Diseno = "clasico";
    double Anteriores = 0;              // [04] results of earlier returns of the same period
    std::string Iban;                   // typed by the user; empty: built from Banco
    std::filesystem::path DirPrograma;  // where Modelos.ini is (the developer's NIF)
};

// What page 180 holds when "&Exportar" is pressed.
struct Parametros180 {
    int Codigo = 0, EjercicioValor = 0;
    std::string Ejercicio;
    Fecha DFecha, HFecha;
    std::string DCentro, HCentro = kHastaCodigo;
    std::string DDiario, HDiario = kHastaCodigo;
    std::string Persona, Telefono;
    std::filesystem::path DirExportacion;
    std::string CodigoTexto;  // code text as typed, for messages; the number when empty

    // The record design: "clasico", "vigente" or "DR180e14". Only the design in
    // force reads the fields below (and the register of properties).
    std::string Diseno = "clasico";
    std::string NumeroDeclaracion;  // 13 digits starting with 180; empty: proposed
    std::string Tipo = "nueva";     // "nueva", "complementaria", "sustitutiva"
    std::string NumeroAnterior;     // of the declaration completed or replaced
};

// "RET" + year + ".115" / ".180"; the 115 in its design in force is "115.txt",
// the name the agency's help gives it. Throw modelos::Error (also when the company
// is not found: nothing is written then). The end message is the caller's.
std::filesystem::path Exporta115(ContextoEmpresa& ctx, const Parametros115& p, Informe& informe);
// The bytes of the file in the design in force DR115e15, built as Exporta115
// builds them but written nowhere (without the final CR LF).
std::string Contenido115Vigente(ContextoEmpresa& ctx, const Parametros115& p, Informe& informe);
std::filesystem::path Exporta180(ContextoEmpresa& ctx, const Parametros180& p, Informe& informe);

}  // namespace modelos
