/*
 * Builds the model 303 totals from one IVA register and stores them in an auxiliary table.
 * SumaRegistro303 reads a period's lines, skipping received lines not marked deductible unless the
 * pass takes them, and accumulates the rest in a Totales303. Valores flattens those totals into
 * numbers in the exact order of Columnas303 after TIPO, and both the inserted row and FilaDe303
 * rely on that order. CreaAuxiliar303 creates the table with those columns, and CargaAuxiliar303
 * adds one row per book pass.
 */
#include "models/303/carga303.h"

#include <array>
#include <optional>
#include <vector>

#include "db/esquema.h"
#include "models/comun/registro_iva.h"
#include "support/error.h"

namespace modelos {
namespace {

const std::vector<std::string>& Columnas303() {
    static const std::vector<std::string> nombres = {
        "TIPO",     "BASE1",        "IVA1",         "IMPIVA1",     "BASE2",      "IVA2",
        "IMPIVA2",  "BASE3",        "IVA3",         "IMPIVA3",     "BASEREC1",   "REC1",
        "IMPREC1",  "BASEREC2",     "REC2",         "IMPREC2",     "BASEREC3",   "REC3",
        "IMPREC3",  "BORDINAL",     "CORDINAL",     "BINTRACOM",   "CINTRACOM",  "BARRENDA",
        "CARRENDA", "BPROFESIONAL", "CPROFESIONAL", "BBINVERSION", "CBINVERSION"};
    return nombres;
}

// The register columns a pass reads, in the order of LineaIva303; received
// lines add IvaDeducible after them.
constexpr std::array<const char*, 16> kColumnasLinea = {
    "Base1",    "Base2", "Base3", "Iva1", "Iva2",     "Iva3",     "Imp_Iva1", "Imp_Iva2",
    "Imp_Iva3", "Rec1",  "Rec2",  "Rec3", "Imp_Rec1", "Imp_Rec2", "Imp_Rec3", "TipoOperacion"};
// Index 16 of IvaDeducible, right after the shared columns; it is present only in received passes.
constexpr int kColumnaDeducible = static_cast<int>(kColumnasLinea.size());

// The columns a pass reads: received lines add IvaDeducible.
std::vector<const char*> ColumnasPasada(bool deducible) {
    std::vector<const char*> columnas(kColumnasLinea.begin(), kColumnasLinea.end());
    if (deducible) columnas.push_back("IvaDeducible");
    return columnas;
}

// Any book other than "E" is described as received invoices.
std::string Donde(const std::string& libro, const std::string& periodo) {
    return std::string(libro == "E" ? "las facturas emitidas" : "las facturas recibidas") +
           " del periodo " + periodo;
}

// The 28 numeric values of a row: a free slot is null; every total rounded.
std::vector<std::optional<double>> Valores(const Totales303& t) {
    std::vector<std::optional<double>> v;
    auto r = [&t](double x) { return t.Redondea(x); };
    // Iva slots come before Recargo slots. A used slot gives base, rate and quota, and a free one
    // gives three nulls, so positions line up with BASE1 to IMPREC3 whether or not a slot is used.
    // Each operation then adds base and quota.
    for (const SlotsPorTipo* slots : {&t.Iva(), &t.Recargo()}) {
        for (const TotalPorTipo& s : slots->Slots()) {
            const bool usado = s.Usado;
            v.push_back(usado ? std::optional(r(static_cast<double>(s.Base))) : std::nullopt);
            v.push_back(usado ? std::optional(s.Tipo) : std::nullopt);
            v.push_back(usado ? std::optional(r(static_cast<double>(s.Cuota))) : std::nullopt);
        }
    }
    for (const TotalPorOperacion& o : t.Operaciones()) {
        v.push_back(r(static_cast<double>(o.Base)));
        v.push_back(r(static_cast<double>(o.Cuota)));
    }
    return v;
}

db::Parametros Fila(const std::string& libro, const Totales303& t) {
    db::Parametros fila{db::Valor(libro)};
    for (const auto& v : Valores(t)) {
        // Each column first gets a null value, overwritten only when the slot is used. The first
        // parameter is the book letter for TIPO.
        fila.emplace_back();  // null
        if (v) fila.back() = *v;
    }
    return fila;
}

void AnadeFila(db::Conexion& empresa, const db::Parametros& fila) {
    // The column list and the placeholders both come from Columnas303, so the parameters of Fila
    // bind by position.
    std::string sql = std::string("INSERT INTO ") + kAuxiliar303 + " (";
    std::string valores;
    for (const std::string& c : Columnas303()) {
        sql += (valores.empty() ? "" : ", ") + c;
        valores += valores.empty() ? "?" : ", ?";
    }
    empresa.Ejecuta(sql + ") VALUES (" + valores + ")", fila);
}

}  // namespace

void CreaAuxiliar303(db::Conexion& empresa, Informe& informe) {
    const auto& nombres = Columnas303();
    std::vector<std::string> tipos(nombres.size(), "DOUBLE");
    std::vector<int> tamanos(nombres.size(), 0);
    // TIPO holds the one-letter book code; every other column is DOUBLE.
    tipos[0] = "VARCHAR";
    tamanos[0] = 1;
    CreaTabla(empresa, kAuxiliar303, nombres, tipos, tamanos, true, informe);
}

Totales303 SumaRegistro303(db::Conexion& empresa, const std::string& tabla,
                           const std::string& libro, const Pasada303& pasada) {
    // Received lines not marked deductible are skipped unless the pass takes non-deductible IVA as
    // well; issued lines are all taken.
    const bool miraDeducible = libro != "E" && !pasada.IvaNoDeducible;
    Totales303 totales(pasada.Decimales, Donde(libro, pasada.NombrePeriodo));
    FiltroRegistro filtro;
    filtro.Periodo = pasada.CodigoPeriodo;
    // The lines of one period in the register's natural order; the gauge
    // moves by register, not by line.
    RecorridoRegistro registro(empresa, tabla, ColumnasPasada(libro != "E"), filtro,
                               OrdenRegistro::Natural, nullptr);
    const db::Consulta& q = registro.Linea();
    LineaIva303 l;
    while (registro.Siguiente()) {
        // Column 16 is read only when miraDeducible holds, which requires a received book, the
        // only kind whose pass reads that column.
        if (miraDeducible && !q.Logico(kColumnaDeducible)) continue;
        for (int n = 0; n < 3; ++n) {
            l.Base[n] = q.Doble(n);
            l.ImpIva[n] = q.Doble(6 + n);
            // The rates of a zero base are never looked at, so they are not read
            // (most lines have a single base).
            const bool usada = l.Base[n] != 0;
            l.Iva[n] = usada ? q.Doble(3 + n) : 0;
            l.Rec[n] = usada ? q.Doble(9 + n) : 0;
            l.ImpRec[n] = usada ? q.Doble(12 + n) : 0;
        }
        l.TipoOperacion = q.Entero(15);
        totales.SumaLinea(l);
    }
    // Called once, after the last line and before the totals are returned.
    totales.Cierra();
    return totales;
}

Fila303 FilaDe303(const Totales303& totales) {
    Fila303 fila;
    const auto valores = Valores(totales);
    for (std::size_t i = 0; i < valores.size(); ++i)
        fila[Columnas303()[i + 1]] = valores[i].value_or(0.0);
    return fila;
}

Totales303 CargaAuxiliar303(db::Conexion& empresa, const std::string& tabla,
                            const std::string& libro, const Pasada303& pasada) {
    Totales303 totales = SumaRegistro303(empresa, tabla, libro, pasada);
    // The row is inserted only after the whole register has been read, and the totals are returned
    // for the caller's own use.
    AnadeFila(empresa, Fila(libro, totales));
    return totales;
}

}  // namespace modelos
