#pragma once
#include <string>
#include <vector>

#include "empresa/empresa.h"
#include "empresa/inmuebles.h"
#include "models/115_180/exporta115_180.h"
#include "models/vigentes/pagina_aeat.h"
#include "support/formato_fichero.h"

// Model 180 in the design in force (Orden HAP/1732/2014, as updated in 2023):
// records of 500 characters, one declarant record and one recipient record
// per landlord and leased property, the property's situation, cadastral
// reference and address taken from the register of properties.
namespace modelos {

const Diseno& DeclaranteVigente180();
const Diseno& PerceptorVigente180();
const FormatoFichero& Formato180Vigente();

// One landlord of the selected rent lines (one account, trimmed and without
// regard to case), in the order of its first line.
struct Arrendador180 {
    std::string Cuenta;               // trimmed
    std::string Cif, Nombre;          // of its first line
    long long Provincia = 0;          // of its account in the chart of accounts; 0 when none
    double Base = 0, Retenido = 0;    // summed, rounded to cents
    double Ret = 0;                   // the rate of its last line by date
    std::vector<Inmueble> Inmuebles;  // its properties as inquilino in the register
};

// The landlords of the page's lines with their properties.
std::vector<Arrendador180> Arrendadores180(ContextoEmpresa& ctx, const Parametros180& p,
                                           Informe& informe);

// What stops the file: landlords with withholdings and no property, or a
// property without the data its situation needs. One line each.
std::vector<std::string> FaltasInmuebles180(const std::vector<Arrendador180>& arrendadores);

// `total` cents split by the shares (percent) so that the parts add up to it
// exactly: each part rounded down, the cents left over given to the largest
// remainders (the first of equal ones).
std::vector<long long> RepartoCentimos(long long total, const std::vector<double>& porcentajes);

// The records of the file (without CR LF), the declarant first; modelos::Error
// listing the landlords FaltasInmuebles180 names, or naming a field that
// does not fit.
std::vector<std::string> Registros180Vigente(ContextoEmpresa& ctx, const Parametros180& p,
                                             Informe& informe);

// "RET" + year + ".vigente.180"; nothing is written when anything fails.
std::filesystem::path Exporta180Vigente(ContextoEmpresa& ctx, const Parametros180& p,
                                        Informe& informe);

}  // namespace modelos
