#pragma once
#include <string>
#include <utility>
#include <vector>

#include "db/conexion.h"
#include "empresa/empresa.h"
#include "models/115_180/retenciones.h"
#include "revision/hallazgos.h"
#include "support/informe.h"

// What the reviews of the returns of withholdings (115, 180 on rents; 111,
// 190 on professionals' invoices) share: their recipients and declarant.
namespace modelos {

inline constexpr int kAnchoNif = 9, kAnchoNombre = 40;

// A recipient of the selected lines: the lines of one NIF and account.
struct Perceptor {
    std::string cif, cuenta, nombre;
    std::string cuentaPlan;  // as stored, as the chart of accounts is searched
    std::vector<std::pair<std::string, std::string>> lineas;  // (table, registroi)
};

// The selected lines by recipient, in the order of their first line.
std::vector<Perceptor> Perceptores(db::Conexion& empresa, const FiltroRetenciones& filtro,
                                   Informe& informe);

// "perceptor NIF cuenta CUENTA NOMBRE", the place a finding names.
std::string RegistroDe(const Perceptor& p);

// The declarant's NIF and name.
void RevisaDeclarante(ContextoEmpresa& ctx, int codigo, int ejercicio,
                      const std::string& ejercicioTexto, Hallazgos& h);

// Adds the invoices of a recipient to the findings added since `antes`.
void ConFacturas(db::Conexion& empresa, const Perceptor& p, std::size_t antes, Hallazgos& h);

}  // namespace modelos
