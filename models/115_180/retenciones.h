#pragma once
#include <functional>
#include <string>

#include "db/conexion.h"
#include "models/comun/registro_iva.h"
#include "support/fecha.h"
#include "support/informe.h"

// The lines with a withholding that models 115 and 180 (rents, operation
// type 2) and 111 and 190 (professionals, type 3) declare: received-invoice
// lines of that type with a withholding base, inside the page's dates, work
// centres and journals.
namespace modelos {

inline constexpr int kTipoAlquiler = 2;     // operation type of rents of urban property
inline constexpr int kTipoProfesional = 3;  // of professionals' invoices

struct FiltroRetenciones {
    Fecha DFecha, HFecha;  // both inclusive, whole days
    std::string DCentro, HCentro;
    std::string DDiario, HDiario;
    int Tipo = kTipoAlquiler;  // the operation type of the lines taken
};

// One selected line. Cif, Nombre and Ret are read only when asked for.
struct LineaRetencion {
    Fecha Dia;
    std::string Cuenta;  // "Cuenta_I" as stored, blanks included
    double Base = 0, Retenido = 0, Ret = 0;
    std::string Cif, Nombre;
    std::string Registroi;  // read only for a report that follows the lines
};

struct TotalesRetenciones {
    double Base = 0, Retenido = 0;  // sums of the lines, rounded to cents
    long long Arrendadores = 0;     // distinct accounts, trimmed, without regard to case
};

// Reads "FacturasRecibidas" once, in its natural order, and calls `toma` for
// every selected line. The gauge is set to the table's row count and advances
// by one per row read, selected or not.
void RecorreRetenciones(db::Conexion& empresa, const FiltroRetenciones& filtro, bool conPerceptor,
                        Informe& informe, const std::function<void(const LineaRetencion&)>& toma);

// The totals and the count of landlords of the selected lines.
TotalesRetenciones SumaRetenciones(db::Conexion& empresa, const FiltroRetenciones& filtro,
                                   Informe& informe);

// The key under which an account counts as one landlord: without the blanks at
// its ends and without regard to letter case.
std::string ClaveArrendador(const std::string& cuenta);

}  // namespace modelos
