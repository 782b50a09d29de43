#pragma once
#include <map>
#include <string>
#include <vector>

#include "db/conexion.h"
#include "empresa/inmuebles.h"
#include "models/347/auxiliar347.h"

// The leased business premises of model 347 in its designs in force: the
// parties to whom the issued register bills rents (operation type 2) and
// whose account holds properties as "arrendador" in the register of
// properties get one property record per property with its share of the rent,
// and their rents are declared apart from their other operations, with the
// business-premises mark.
namespace modelos {

struct Parametros347;

struct Arrendamientos347 {
    std::vector<std::string> registros;  // the property records, without CR LF
    long long centimos = 0;              // the sum of their rents
    // The rents of each such party as a row of its own (amount, quarters,
    // cash-scheme amount), by NIF in upper case.
    std::map<std::string, FilaAuxiliar347> alquileres;
};

// Nothing is read when no property is held as arrendador.
Arrendamientos347 Arrendamientos(db::Conexion& con, const Parametros347& p, int anio,
                                 const std::string& nifEmpresa,
                                 const std::vector<Inmueble>& inmuebles);

// One part of a declared party's row, as one declared record writes it.
struct ParteDeclarada347 {
    FilaAuxiliar347 fila;
    bool local = false;  // rents of business premises: the record carries "X"
};

// The declared records of one row: the row itself, marked when it is all
// rent of premises; or, when it is rent and other sales, the rent first and
// the rest after it. Cash received stays with the rest: the agency asks for it
// once per party. A row whose rents do not fit inside its amount (credit
// notes) is left whole and unmarked.
std::vector<ParteDeclarada347> PartesDeclarado347(const FilaAuxiliar347& fila,
                                                  const Arrendamientos347& a);

}  // namespace modelos
