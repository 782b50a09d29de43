#pragma once
#include <string>
#include <vector>

#include "empresa/empresa.h"
#include "models/111_190/exporta111_190.h"
#include "models/vigentes/pagina_aeat.h"
#include "support/formato_fichero.h"

// Model 190 in the design of 2025: records of 500 characters, one declarant
// record and one recipient record per professional and subkey of key G.
namespace modelos {

const Diseno& DeclaranteVigente190();
const Diseno& PerceptorVigente190();
const FormatoFichero& Formato190Vigente();

// The subkey a withholding rate tells: "01" at the general 15 %, "03" at the
// 7 % of professionals starting their activity; empty for any other rate.
std::string SubclavePorTipo190(double ret);

// One recipient record: the lines of one account at one subkey. Lines at a
// rate that tells no subkey take the account's assigned one; without it they
// stay apart by rate, with an empty subkey, until the user assigns one.
struct Perceptor190 {
    std::string Cuenta;             // trimmed
    std::string Cif, Nombre;        // of its first line
    long long Provincia = 0;        // of its account in the chart; 0 when none
    std::string Subclave;           // "01"-"08"; empty: none assigned yet
    double Ret = 0;                 // the rate of its lines when the subkey is missing
    double Base = 0, Retenido = 0;  // summed, rounded to cents
};

// The professionals of the page's lines, in the order of their first line.
std::vector<Perceptor190> Perceptores190(ContextoEmpresa& ctx, const Parametros190& p,
                                         Informe& informe);

// "cuenta 41000004 (Traducciones Ribera, NIF ...): retención al 19 %": the
// recipient and its rate, as the review and the export name it.
std::string DescribePerceptor190(const Perceptor190& p);

// What stops the file: recipients without subkey, one line each.
std::vector<std::string> FaltasSubclaves190(const std::vector<Perceptor190>& perceptores);

// The records of the file (without CR LF), the declarant first.
std::vector<std::string> Registros190Vigente(ContextoEmpresa& ctx, const Parametros190& p,
                                             Informe& informe);

}  // namespace modelos
