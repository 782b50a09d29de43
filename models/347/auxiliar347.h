#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/conexion.h"

namespace modelos {

class Informe;
struct Parametros347;

// The scratch table of model 347: one row per register key and third party.
inline constexpr const char* kAuxiliar347 = "AuxiliarRegistrosIvaExportacion";

// One row of the scratch table while the registers are read. Amount columns
// that no invoice touched stay empty (null) in the table.
struct FilaAuxiliar347 {
    std::string Clave;      // CLAVECODIGO: "B" issued, "A" received
    std::string Nif;        // NIFDECLARADO
    std::string Nombre;     // NOMBRE, of the invoice that created the row
    std::string Provincia;  // CODIGOPROVINCIA, two digits
    // CODIGOPAIS: for a party of another member state (an EU VAT number), the
    // country of its account in the chart; empty for the others.
    std::string Pais;
    double Importe = 0;
    double Efectivo = 0;
    std::array<std::optional<double>, 4> Trimestre;  // Imp_1Tri .. Imp_4Tri
    std::optional<double> CriCaja;                   // Imp_Cri_Caja
    bool OpCriCaja = false;
    bool OpSujPas = false;
};

// The rows in the order they were created (which gives their ID), found by key
// and NIF. NIFs are compared without regard to case, as the table's unique
// index of the accounting application's database compares them.
class Auxiliar347 {
  public:
    FilaAuxiliar347* Busca(std::string_view clave, std::string_view nif);
    FilaAuxiliar347& Agrega(FilaAuxiliar347 fila);
    const std::vector<FilaAuxiliar347>& Filas() const { return filas_; }

  private:
    // Key and NIF in upper case: the NIF compares without regard to case.
    static void Llave(std::string_view clave, std::string_view nif, std::string& llave);
    std::vector<FilaAuxiliar347> filas_;
    std::unordered_map<std::string, std::size_t> posiciones_;
    std::string buscada_;
};

// Drops and creates the scratch table with its 22 columns and its unique,
// primary index "Indice" on CLAVECODIGO,NIFDECLARADO.
void CreaAuxiliar347(db::Conexion& con, Informe& informe);

// Appends the rows to the scratch table, in order, with the year and the
// declarant's NIF of every row. The caller holds the transaction.
void GrabaAuxiliar347(db::Conexion& con, const Auxiliar347& aux, const std::string& ejercicio,
                      const std::string& nifDeclarante);

}  // namespace modelos
