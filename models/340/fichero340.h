#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "empresa/empresa.h"
#include "models/340/exporta340.h"
#include "support/fecha.h"
#include "support/informe.h"

// Writing of the model 340 file from the rows of the scratch table.
namespace modelos {

// The scratch columns the writer reads, for one row.
struct FilaAuxiliar340 {
    std::string IsoPais, Nombre, NifDeclarado, ClaveCodigo, CuentaC, Documento;
    long long TicketIni = 0, TicketFin = 0, TipoOperacion = 0, Id = 0;
    Fecha FechaExp, FechaOpera;
    double PorcenIva = 0, BImponible = 0, ImpIva = 0, Importe = 0, PorcenRec = 0, ImpRecargo = 0,
           Efectivo = 0;
};

// The rows of the scratch table in the order of its index (book key, then
// record number), each as the table gives it back.
class FilasAuxiliar340 {
  public:
    virtual ~FilasAuxiliar340() = default;
    virtual std::size_t Cuenta() const = 0;
    virtual void Lee(std::size_t i, FilaAuxiliar340& fila) const = 0;
    // B_IMPONIBLE and IMP_IVA of row i alone, for the totals.
    virtual void Importes(std::size_t i, double& base, double& cuota) const;
};

// Count of scratch rows and the totals of the declarant record, each sum
// rounded to the currency decimals after every addition, in index order.
struct Totales340 {
    long long Registros = 0;
    double Base = 0, Cuota = 0, Total = 0;
};
Totales340 TotalesAuxiliar340(const FilasAuxiliar340& filas, int decimales);

// The cash-sales accounts as the writer compares them: whole text, letter case
// ignored. An empty entry is no account.
class CuentasContado340 {
  public:
    explicit CuentasContado340(const std::vector<std::string>& cuentas);
    bool Contiene(const std::string& cuenta) const;

  private:
    std::unordered_set<std::string> cuentas_;
};

// Operation key: "B" for a range of tickets, "J" for a cash-sales account, "I"
// for TipoOperacion 6, a blank otherwise, the first that applies.
char ClaveOperacion340(const FilaAuxiliar340& fila, const CuentasContado340& contado);

// What the records take from the page and the company besides the rows.
struct Cabecera340 {
    int Anio = 0;  // fiscal year as a number
    std::string Nif;
    int Decimales = 2;
};

std::string RegistroDeclarante340(const Parametros340& p, const Cabecera340& c,
                                  const Totales340& totales);
// modelos::Error naming the field when a value does not fit it.
std::string RegistroDetalle340(const FilaAuxiliar340& fila, const Cabecera340& c,
                               const CuentasContado340& contado);

// Period name + "_" + year + ".340" in the export directory.
std::filesystem::path NombreFichero340(const Parametros340& p);

// The year text read as a number; modelos::Error when it is not one.
int AnioEjercicio340(const std::string& ejercicio);

// Writes the file from the scratch rows. The file replaces an earlier one only
// when it is complete and `antesDeSustituir`, when given, has returned (an
// exception from it leaves the earlier file as it was).
std::filesystem::path EscribeFichero340(const FilasAuxiliar340& filas, const Parametros340& p,
                                        const EmpresaActiva& empresaActiva, Informe& informe,
                                        const std::function<void()>& antesDeSustituir = {});

}  // namespace modelos
