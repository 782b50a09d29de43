#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/registro.h"

// The register of leased properties, the first of the program's own data
// (db/datos_propios.h). A property belongs to a company code, not to a fiscal
// year, and to one account of the chart of accounts with its role: the
// company rents it from the account's holder ("inquilino": models 115 and 180)
// or to the account's holder ("arrendador": model 347).
namespace modelos {

inline constexpr const char* kInquilino = "inquilino";
inline constexpr const char* kArrendador = "arrendador";

struct Inmueble {
    long long Id = 0;  // 0 until stored
    int Empresa = 0;
    std::string Cuenta;
    std::string Rol = kInquilino;
    std::string NifRepresentante;
    // As the design of its return defines it. Inquilino (180): 1 with a
    // cadastral reference outside the Basque Country and Navarre, 2 in the
    // Basque Country, 3 in Navarre, 4 without reference. Arrendador (347): 1
    // with reference outside the Basque Country and Navarre, 2 in either, 3
    // without reference, 4 abroad.
    int Situacion = 1;
    std::string ReferenciaCatastral;
    std::string TipoVia, NombreVia, TipoNumeracion, Numero, Calificador;
    std::string Bloque, Portal, Escalera, Planta, Puerta, Complemento;
    std::string Localidad, Municipio, CodigoMunicipio, Provincia, CodigoPostal;
    double Porcentaje = 100;
};

// The columns of a property, in the order of the CSV header, which is also
// that of the stored table after its id and company: the CSV, the window's
// table and the store read and write them through these.
inline constexpr int kColumnasInmueble = 22, kColumnaSituacion = 3, kColumnaPorcentaje = 21;
// The field that holds each column as text; nullptr for the situation and the
// share, which are numbers.
std::vector<std::string*> TextosDeInmueble(Inmueble& i);
std::vector<const std::string*> TextosDeInmueble(const Inmueble& i);

// The field and why it is refused.
struct ErrorInmueble {
    std::string campo;  // the CSV column name: "referencia_catastral"
    std::string motivo;
};

// The property as it is stored: texts trimmed, codes in upper case.
Inmueble NormalizaInmueble(Inmueble i);

// What is wrong in one property on its own (its share against its
// account's others is EnCuentasIncompletas's).
std::vector<ErrorInmueble> CompruebaInmueble(const Inmueble& i);

// The accounts (with role) whose properties' shares do not add up to 100:
// "cuenta 4100001 (inquilino): los porcentajes suman 90".
std::vector<std::string> PorcentajesIncompletos(const std::vector<Inmueble>& inmuebles);

// Whether the situation needs a cadastral reference.
bool NecesitaReferencia(const Inmueble& i);

// The property's situation, cadastral reference and address into the fields
// of the same names that the 180 and 347 records share; the province goes to
// `campoProvincia`, named apart where the record has another province.
void EscribeInmueble(Registro& r, const Inmueble& i, std::string_view campoProvincia);

// The properties of a company, by role and account, in the order they were
// given; an empty list when the data directory has no own data yet.
std::vector<Inmueble> InmueblesDe(const std::filesystem::path& datos, int empresa);

// Replaces, in one transaction, the company's properties of every (account,
// role) that `inmuebles` names, or all of the company's when `todas`. Every
// property is checked first: modelos::Error listing each wrong one and field,
// nothing written.
void GuardaInmuebles(const std::filesystem::path& datos, int empresa,
                     std::vector<Inmueble> inmuebles, bool todas);

}  // namespace modelos
