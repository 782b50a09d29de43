/*
 * Runs the 303 gathering over every settled period of a year and adds the results into the 390's
 * boxes. Recoge390 sums each period's issued and received registers and settles that period's 303
 * in the design Diseno303 picks. It then feeds the settled rate boxes to Devengado and the
 * per-kind breakdown to PorTipo. Both route amounts through ABloque into one shared Sumas, which
 * is rounded once after the last period. Casillas390 then lays the user's typed boxes over those
 * sums, checked against CasillasTecleables390, and computes the design's formulas in their listed
 * order.
 */
#include "models/390/recoge390.h"

#include <algorithm>
#include <cmath>

#include "empresa/periodos.h"
#include "models/303/carga303.h"
#include "models/390/disenos390.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"
#include "support/numeros.h"

namespace modelos {
namespace {

// A rate in hundredths of a percent and the base and quota boxes of its row.
struct Fila390 {
    // The rate is in hundredths, so 2100 is 21 % and 520 is 5.2 %. ABloque compares it for exact
    // equality with the rate worked out for a line.
    long long tipo;
    const char* base;
    // This is null when the row has no quota box; ABloque then adds only the base.
    const char* cuota;
};
using Bloque390 = std::vector<Fila390>;

// The rows of each block of pages 02 to 04, by rate. Rows the design fixes
// at zero for the year (its note 2) are listed too: a line at such a rate
// reaches them and is refused when the file is written.
const Bloque390 kDevengado = {{0, "[700]", "[701]"},   {200, "[667]", "[668]"},
                              {400, "[01]", "[02]"},   {500, "[702]", "[703]"},
                              {750, "[669]", "[670]"}, {1000, "[03]", "[04]"},
                              {2100, "[05]", "[06]"}};
// Surcharge rates are also in hundredths: 175 is 1.75 %. Rows are looked up by value, so their
// order does not matter.
const Bloque390 kRecargo = {{0, "[663]", "[664]"},   {26, "[691]", "[692]"},
                            {50, "[35]", "[36]"},    {62, "[665]", "[666]"},
                            {100, "[693]", "[694]"}, {140, "[599]", "[600]"},
                            {520, "[601]", "[602]"}, {175, "[41]", "[42]"}};
const Bloque390 kAdquisicionesIntracomunitarias = {{0, "[716]", "[717]"},   {200, "[683]", "[684]"},
                                                   {400, "[21]", "[22]"},   {500, "[718]", "[719]"},
                                                   {750, "[685]", "[686]"}, {1000, "[23]", "[24]"},
                                                   {2100, "[25]", "[26]"}};
// Deductible: a 0 % line has no quota to deduct; its base is an exempt
// acquisition (page 07, [230] inside the country, [109] intra-community).
const Bloque390 kDeducibleCorriente = {{0, "[230]", nullptr},   {200, "[695]", "[696]"},
                                       {400, "[190]", "[191]"}, {500, "[724]", "[725]"},
                                       {750, "[697]", "[698]"}, {1000, "[603]", "[604]"},
                                       {2100, "[605]", "[606]"}};
// This block shares [230] for 0 % with the current block, so exempt acquisitions of both kinds add
// into the same box.
const Bloque390 kDeducibleInversion = {{0, "[230]", nullptr},   {200, "[749]", "[750]"},
                                       {400, "[196]", "[197]"}, {500, "[728]", "[729]"},
                                       {750, "[751]", "[752]"}, {1000, "[611]", "[612]"},
                                       {2100, "[613]", "[614]"}};
const Bloque390 kDeducibleIntracomunitario = {{0, "[109]", nullptr},   {200, "[765]", "[766]"},
                                              {400, "[214]", "[215]"}, {500, "[736]", "[737]"},
                                              {750, "[767]", "[768]"}, {1000, "[627]", "[628]"},
                                              {2100, "[629]", "[630]"}};

// 2100 becomes 21 formatted with the mask "0.00" followed by " %", for the error messages of
// ABloque.
std::string Porcentaje(long long centesimas) {
    return FormateaMascara(static_cast<double>(centesimas) / 100, "0.00") + " %";
}

// Sums in extended precision; rounded once, at the end.
class Sumas {
  public:
    // A box not yet present starts at 0 through map insertion.
    void Suma(const std::string& casilla, long double valor) { s_[casilla] += valor; }
    // Each box is rounded to `decimales` only here, after every period has been added, so the
    // amounts are not rounded box by box before they are summed.
    std::map<std::string, double> Redondeadas(int decimales) const {
        std::map<std::string, double> r;
        for (const auto& [c, v] : s_) r[c] = RedondeaDec(decimales, static_cast<double>(v));
        return r;
    }

  private:
    std::map<std::string, long double> s_;
};

// Adds base and quota to the first row of `bloque` whose rate equals `tipo` exactly. A rate with
// no row throws, naming the rate, `que` and the period, so a single unmatched line stops the whole
// gathering.
void ABloque(Sumas& s, const Bloque390& bloque, long long tipo, long double base, long double cuota,
             const std::string& que, const std::string& periodo) {
    for (const Fila390& f : bloque)
        if (f.tipo == tipo) {
            s.Suma(f.base, base);
            if (f.cuota) s.Suma(f.cuota, cuota);
            return;
        }
    throw Error("El tipo de IVA del " + Porcentaje(tipo) + " de " + que + " de " + periodo +
                " no tiene casilla en el modelo 390.");
}

// The accrued VAT and surcharge of the general regime: the rate boxes of the
// period's 303, each by the rate it holds.
void Devengado(Sumas& s, const Liquidacion303& l, const std::vector<Triplete303>& tripletes,
               const std::string& periodo) {
    for (const Triplete303& t : tripletes) {
        // A triplet whose rate the settlement does not hold declares nothing for this period and
        // is skipped.
        const auto tipo = l.Tipos.find(t.tipo);
        if (tipo == l.Tipos.end()) continue;
        // llround matters here: 5.2 × 100 may come out as 519.99…, which truncation would turn
        // into 519 and miss the 5.20 % row; rounding gives 520.
        ABloque(s, t.recargo ? kRecargo : kDevengado, std::llround(tipo->second * 100),
                l.Casilla(t.base), l.Casilla(t.cuota),
                t.recargo ? "recargo de equivalencia" : "las facturas emitidas", periodo);
    }
}

// What the 303 keeps by kind only, by rate: the issued intra-community lines
// (acquisitions whose VAT the company charges itself) and every deductible
// kind; the volume of operations from the issued lines.
void PorTipo(Sumas& s, const Totales303& emitidas, const Totales303& recibidas,
             const std::string& periodo) {
    // Issued lines come keyed by (kind, rate). Intra-community ones go to the acquisitions block,
    // and every other kind adds its base to [125] or [99].
    for (const auto& [clave, t] : emitidas.Desglose()) {
        const auto [clase, tipo] = clave;
        if (clase == kIntracom)
            ABloque(s, kAdquisicionesIntracomunitarias, tipo, t.Base, t.Cuota,
                    "las adquisiciones intracomunitarias", periodo);
        else if (clase == 6)
            s.Suma("[125]", t.Base);  // reverse charge: the buyer pays the tax
        else
            s.Suma("[99]", t.Base);
        // Investment goods also add their base to [107], on top of the box chosen above.
        if (clase == kBInversion) s.Suma("[107]", t.Base);
    }
    for (const auto& [clave, t] : recibidas.Desglose()) {
        const auto [clase, tipo] = clave;
        // Only these three kinds, investment goods and intra-community acquisitions reach a
        // deductible block; the remaining received kinds add nothing.
        if (clase == kOrdinal || clase == kArrenda || clase == kProfesional)
            ABloque(s, kDeducibleCorriente, tipo, t.Base, t.Cuota,
                    "las operaciones interiores corrientes recibidas", periodo);
        else if (clase == kBInversion)
            ABloque(s, kDeducibleInversion, tipo, t.Base, t.Cuota,
                    "los bienes de inversión recibidos", periodo);
        else if (clase == kIntracom)
            ABloque(s, kDeducibleIntracomunitario, tipo, t.Base, t.Cuota,
                    "las adquisiciones intracomunitarias recibidas", periodo);
        // Other kinds deduct nothing in the 303 either.
    }
}

}  // namespace

std::string Diseno303(int anio, int codigo) {
    try {
        // First tries the design in force for the year and period. When EligeDiseno refuses, the
        // catch falls back to the 303 designs listed by DisenosAeat.
        return EligeDiseno(kVigente, "303", anio, codigo);
    } catch (const Error&) {
        std::vector<const DisenoAeat*> disenos;
        for (const DisenoAeat& d : DisenosAeat())
            if (std::string_view(d.modelo) == "303") disenos.push_back(&d);
        // A year at or before the first listed design's starting year takes that design; any later
        // year takes the last listed one.
        return anio <= disenos.front()->desdeAnio ? disenos.front()->nombre
                                                  : disenos.back()->nombre;
    }
}

namespace {

// A box is a total when some formula of the design writes it. Such boxes can neither be typed nor
// come back in CasillasTecleables390.
bool EsTotal(const std::string& diseno, const std::string& casilla) {
    const auto& f = Formulas390(diseno);
    return std::any_of(f.begin(), f.end(), [&](const Formula& x) { return x.casilla == casilla; });
}

}  // namespace

Recogida390 Recoge390(db::Conexion& empresa, int anio, bool ivaNoDeducible, int decimales,
                      Informe& informe) {
    Recogida390 r;
    Sumas s;
    const auto periodos = CargaPeriodos(empresa);
    // Two steps per period, one for each register, matching the two Avanza calls below.
    informe.Inicia(static_cast<long long>(periodos.size()) * 2);
    for (const PeriodoLiquidado& p : periodos) {
        const Pasada303 pasada{p.codigo, p.nombre, ivaNoDeducible, decimales};
        const Totales303 e = SumaRegistro303(empresa, "FacturasEmitidas", "E", pasada);
        informe.Avanza();
        const Totales303 rec = SumaRegistro303(empresa, "FacturasRecibidas", "R", pasada);
        informe.Avanza();
        // The period's 303 as the design in force for it declares it, with
        // its rate checks.
        const std::string diseno303 = Diseno303(anio, p.codigo);
        // The triplets tie each rate the period's 303 holds to its base and quota boxes.
        // Liquida303 and Devengado both read them, so both use the same design.
        const auto tripletes = Tripletes303(diseno303, anio, p.codigo);
        Periodo390 periodo{
            p.codigo, p.nombre,
            Liquida303(FilaDe303(e), FilaDe303(rec), tripletes, anio, p.codigo, {}, decimales)};
        const std::string nombre = DescribePeriodo(anio, p.codigo);
        // Accrued VAT comes from the settled 303, everything else from the raw register totals.
        // Both add into the same Sumas, so a box reached in several periods holds the year's sum.
        Devengado(s, periodo.liquidacion, tripletes, nombre);
        PorTipo(s, e, rec, nombre);
        r.periodos.push_back(std::move(periodo));
    }
    AvisaPeriodosInexistentes(empresa, informe);
    r.casillas = s.Redondeadas(decimales);
    return r;
}

// The amount boxes of the written pages, in kPaginas390 order. It skips boxes the design fixes at
// zero for the year (non-empty periodos) and formula totals.
std::vector<std::string> CasillasTecleables390(const std::string& diseno) {
    std::vector<std::string> c;
    // Pages 05 and 08 (simplified regime, differentiated sectors) are not written.
    for (const char* pagina : kPaginas390)
        if (std::string_view(pagina) != "05000" && std::string_view(pagina) != "08000")
            for (const Campo& x : Pagina390(diseno, pagina).Campos())
                if (x.clase == Clase::Importe && x.periodos.empty() && !EsTotal(diseno, x.nombre))
                    c.push_back(x.nombre);
    return c;
}

std::map<std::string, double> Casillas390(const Recogida390& r,
                                          const std::map<std::string, double>& tecleadas,
                                          const std::string& diseno, int decimales) {
    // Starts from the register boxes; a typed box overwrites its register value rather than adding
    // to it.
    std::map<std::string, double> c = r.casillas;
    const auto admitidas = CasillasTecleables390(diseno);
    for (const auto& [casilla, valor] : tecleadas) {
        // A box outside the list is refused, and the message tells apart a formula total from a
        // box the design lacks.
        if (std::find(admitidas.begin(), admitidas.end(), casilla) == admitidas.end())
            throw Error("La casilla " + casilla + " no se puede escribir a mano en el diseño " +
                        diseno +
                        (EsTotal(diseno, casilla) ? ": es un total de su fórmula."
                                                  : ": el diseño no la tiene."));
        c[casilla] = RedondeaDec(decimales, valor);
    }
    // Formulas run in their listed order, each reading boxes already in `c`, including totals
    // written by earlier formulas; a missing summand counts as 0. With summands A (+1) at 100.00
    // and B (−1) at 30.00, the total is 70.00, rounded once.
    for (const Formula& f : Formulas390(diseno)) {
        long double suma = 0;
        for (const auto& [casilla, signo] : f.sumandos) {
            const auto it = c.find(casilla);
            if (it != c.end()) suma += signo * static_cast<long double>(it->second);
        }
        c[f.casilla] = RedondeaDec(decimales, static_cast<double>(suma));
    }
    return c;
}

// Splits at the first '='. The left part may be bracketed and must be digits only; the right part
// must be readable by TextoANumero. "95=10" and "[95]=10" both give "[95]", while "95", "=10" and
// "[]=10" throw.
std::pair<std::string, double> LeeCasilla390(const std::string& texto) {
    const auto igual = texto.find('=');
    std::string casilla = texto.substr(0, igual);
    if (!casilla.empty() && casilla.front() == '[' && casilla.back() == ']')
        casilla = casilla.substr(1, casilla.size() - 2);
    // Without '=', the left part is the whole text and the value is empty, so the check below
    // throws.
    const auto valor =
        igual == std::string::npos ? std::nullopt : TextoANumero(texto.substr(igual + 1));
    if (casilla.empty() || casilla.find_first_not_of("0123456789") != std::string::npos || !valor)
        throw Error("\"" + texto +
                    "\" no tiene la forma CASILLA=IMPORTE (por ejemplo 95=1234,56).");
    return {"[" + casilla + "]", *valor};
}

}  // namespace modelos
