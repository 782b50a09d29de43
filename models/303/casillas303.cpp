/*
 * Turns the two gathered total rows of the 303 into the boxes of the designs in force: the issued
 * row ("E") and the received row ("R"). Tripletes303 reads from the page-01 design which rates
 * each rate triplet admits in the period. Liquida303 then places the issued row's rate slots into
 * those triplets and works out the totals and results box by box. TipoDeclaracionDe303 checks the
 * user's choice, parsed by LeeDeclaracion303, against the sign of [71]. Every failure throws
 * modelos::Error, so no partial liquidation is returned.
 */
#include "models/303/casillas303.h"

#include <cmath>
#include <initializer_list>

#include "models/303/disenos303e.h"
#include "models/vigentes/desarrollador.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"
#include "support/numeros.h"

namespace modelos {
namespace {

// Rates are compared in whole hundredths of a percent so a rate read from the layout and one from
// the totals match despite binary rounding: 0.62 and 0.6200000001 both give 62.
long long CentesimasDe(double tipo) {
    return std::llround(tipo * 100);
}

// Used only in error messages: the rate with two decimals followed by " %".
std::string Porcentaje(double tipo) {
    return FormateaMascara(tipo, "0.00") + " %";
}

// A column missing from the row is not read as zero: it throws Error naming the column, so
// Liquida303 never works on a partial row.
double Columna(const Fila303& fila, const std::string& nombre) {
    const auto it = fila.find(nombre);
    if (it == fila.end())
        throw Error("No se encuentra la columna " + nombre + " en los totales del modelo 303.");
    return it->second;
}

// Sum in extended precision, rounded to the currency's decimals, as the
// classic record adds its totals.
double Suma(std::initializer_list<double> sumandos, int decimales) {
    // Terms are added in long double and rounded once at the end; callers subtract by passing a
    // negated term.
    long double suma = 0;
    for (double s : sumandos) suma += s;
    return RedondeaDec(decimales, static_cast<double>(suma));
}

// Puts the rate slots of one kind (VAT or surcharge) into their triplets.
void Reparte(Liquidacion303& l, const Fila303& e, const std::vector<Triplete303>& tripletes,
             bool recargo, int anio, int codigo) {
    // Column names are the prefix plus the slot number: surcharge slot 2 reads BASEREC2, IMPREC2
    // and REC2.
    const char* tipo = recargo ? "REC" : "IVA";
    const char* base = recargo ? "BASEREC" : "BASE";
    const char* cuota = recargo ? "IMPREC" : "IMPIVA";
    for (const char* n : {"1", "2", "3"}) {
        const double b = Columna(e, base + std::string(n));
        const double c = Columna(e, cuota + std::string(n));
        // A slot with neither base nor quota is skipped before its rate is read, so an unused
        // slot's rate needs no triplet.
        if (b == 0 && c == 0) continue;
        const double t = Columna(e, tipo + std::string(n));
        const Triplete303* destino = nullptr;
        // The search does not stop at the first match: if two triplets of the same kind admitted
        // one rate, the later one in the list would take the slot.
        for (const Triplete303& tr : tripletes)
            for (double admitido : tr.tipos)
                if (tr.recargo == recargo && CentesimasDe(admitido) == CentesimasDe(t))
                    destino = &tr;
        const std::string que = recargo ? "recargo de equivalencia" : "IVA";
        if (!destino)
            throw Error("El tipo de " + que + " del " + Porcentaje(t) + " de " +
                        DescribePeriodo(anio, codigo) +
                        " no tiene casilla en el diseño vigente del modelo 303.");
        // Tipos records which triplets are already filled; a second slot landing on the same
        // triplet would overwrite its base and quota, so it throws instead, naming both rates.
        if (l.Tipos.count(destino->tipo))
            throw Error("Los tipos de " + que + " del " + Porcentaje(l.Tipos[destino->tipo]) +
                        " y del " + Porcentaje(t) + " de " + DescribePeriodo(anio, codigo) +
                        " irían a la misma casilla " + destino->tipo + ".");
        l.Tipos[destino->tipo] = t;
        l.Importes[destino->base] = b;
        l.Importes[destino->cuota] = c;
    }
}

}  // namespace

// Boxes never written read as 0 without being added to the map, so formulas can name boxes this
// code never fills, such as [13] or [58].
double Liquidacion303::Casilla(const std::string& nombre) const {
    const auto it = Importes.find(nombre);
    return it == Importes.end() ? 0.0 : it->second;
}

std::vector<Triplete303> Tripletes303(std::string_view diseno, int anio, int codigo) {
    struct Cajas {
        const char *base, *tipo, *cuota;
        bool recargo;
    };
    // Eleven triplets in page order, the first six VAT and the last five surcharge; every box name
    // listed exists in the page 01 of both designs.
    static const Cajas kCajas[] = {
        {"[150]", "[151]", "[152]", false}, {"[01]", "[02]", "[03]", false},
        {"[153]", "[154]", "[155]", false}, {"[04]", "[05]", "[06]", false},
        {"[07]", "[08]", "[09]", false},    {"[165]", "[166]", "[167]", false},
        {"[156]", "[157]", "[158]", true},  {"[16]", "[17]", "[18]", true},
        {"[19]", "[20]", "[21]", true},     {"[22]", "[23]", "[24]", true},
        {"[168]", "[169]", "[170]", true},
    };
    const Diseno& pagina = Pagina01De303(diseno);
    const std::string periodo = PeriodoAeat(codigo);
    std::vector<Triplete303> tripletes;
    for (const Cajas& c : kCajas) {
        Triplete303 t{c.base, c.tipo, c.cuota, {}, c.recargo};
        // A rate field with nothing fixed for this year and period leaves the triplet without
        // rates, so no slot can go to it.
        const FijoEnPeriodos* fijo = pagina.Busca(c.tipo).FijoEn(anio, periodo);
        const bool ceroAdmitido = t.base == "[150]";
        if (fijo)
            for (const std::string& v : fijo->valores)
                if (const double tipo = std::stod(v) / 100; tipo != 0 || ceroAdmitido)
                    t.tipos.push_back(tipo);
        tripletes.push_back(std::move(t));
    }
    return tripletes;
}

Liquidacion303 Liquida303(const Fila303& e, const Fila303& r,
                          const std::vector<Triplete303>& tripletes, int anio, int codigo,
                          const Entradas303& entradas, int decimales) {
    Liquidacion303 l;
    // Only the issued row carries rate slots; the received row feeds just the named columns below.
    Reparte(l, e, tripletes, false, anio, codigo);
    Reparte(l, e, tripletes, true, anio, codigo);
    auto& c = l.Importes;
    const auto x = [&l](const char* casilla) { return l.Casilla(casilla); };
    c["[10]"] = Columna(e, "BINTRACOM");
    c["[11]"] = Columna(e, "CINTRACOM");
    // [27] also reads [13], [15] and [26], which nothing here fills, so they count as 0.
    c["[27]"] = Suma(
        {x("[152]"), x("[167]"), x("[03]"), x("[155]"), x("[06]"), x("[09]"), x("[11]"), x("[13]"),
         x("[15]"), x("[158]"), x("[170]"), x("[18]"), x("[21]"), x("[24]"), x("[26]")},
        decimales);
    // [28] and [29] add the three base columns and the three quota columns of the received row.
    c["[28]"] = Suma({Columna(r, "BORDINAL"), Columna(r, "BARRENDA"), Columna(r, "BPROFESIONAL")},
                     decimales);
    c["[29]"] = Suma({Columna(r, "CORDINAL"), Columna(r, "CARRENDA"), Columna(r, "CPROFESIONAL")},
                     decimales);
    c["[30]"] = Columna(r, "BBINVERSION");
    c["[31]"] = Columna(r, "CBINVERSION");
    c["[36]"] = Columna(r, "BINTRACOM");
    c["[37]"] = Columna(r, "CINTRACOM");
    // [45] sums the deductible quotas; [46] is accrued minus deductible, e.g. 2100.00 - 800.00 =
    // 1300.00.
    c["[45]"] = Suma({x("[29]"), x("[31]"), x("[33]"), x("[35]"), x("[37]"), x("[39]"), x("[41]"),
                      x("[42]"), x("[43]"), x("[44]")},
                     decimales);
    c["[46]"] = Suma({x("[27]"), -x("[45]")}, decimales);
    c["[64]"] = Suma({x("[46]"), x("[58]"), x("[76]")}, decimales);
    // Filers of the common territory: the whole result is the State's.
    c["[65]"] = 100;
    // With [65] at 100, [66] is [64] rounded: 1300.00 * 100 / 100 = 1300.00.
    c["[66]"] = RedondeaDec(decimales, x("[64]") * x("[65]") / 100);
    c["[110]"] = RedondeaDec(decimales, entradas.Pendiente);
    c["[78]"] = RedondeaDec(decimales, entradas.Aplicada);
    c["[87]"] = Suma({x("[110]"), -x("[78]")}, decimales);
    c["[69]"] = Suma({x("[66]"), x("[77]"), -x("[78]"), x("[68]"), x("[108]")}, decimales);
    // [77], [68], [108], [70], [109] and [112] are never filled here and count as 0, so [71] comes
    // down to [66] - [78].
    c["[71]"] = Suma({x("[69]"), -x("[70]"), x("[109]"), -x("[112]")}, decimales);
    return l;
}

Declaracion303 LeeDeclaracion303(const std::string& texto) {
    // Empty text means no choice: the letter is then taken from the sign of [71].
    if (texto.empty()) return Declaracion303::Automatica;
    if (texto == "ingreso") return Declaracion303::Ingreso;
    if (texto == "domiciliacion") return Declaracion303::Domiciliacion;
    if (texto == "compensacion") return Declaracion303::Compensacion;
    if (texto == "devolucion") return Declaracion303::Devolucion;
    if (texto == "sin-actividad") return Declaracion303::SinActividad;
    throw Error("La declaración \"" + texto +
                "\" no es ingreso, domiciliacion, compensacion, devolucion ni sin-actividad.");
}

TipoDeclaracion303 TipoDeclaracionDe303(Declaracion303 eleccion, const Liquidacion303& l) {
    const double resultado = l.Casilla("[71]");
    const std::string importe = FormateaMascara(resultado, "0.00");
    const auto exige = [&](bool cumple, const char* que, const char* signo) {
        if (!cumple)
            throw Error(std::string("Una declaración de ") + que + " necesita un resultado " +
                        signo + " y la casilla [71] vale " + importe + ".");
    };
    switch (eleccion) {
        case Declaracion303::Ingreso:
            exige(resultado > 0, "ingreso", "a ingresar");
            return {'I', false, false};
        case Declaracion303::Domiciliacion:
            exige(resultado > 0, "domiciliación", "a ingresar");
            // Direct debit and refund set ConCuenta, so the bank page is needed; payment and
            // offset do not.
            return {'U', false, true};
        case Declaracion303::Compensacion:
            exige(resultado < 0, "compensación", "negativo");
            return {'C', false, false};
        case Declaracion303::Devolucion:
            exige(resultado < 0, "devolución", "negativo");
            return {'D', false, true};
        case Declaracion303::SinActividad:
            // Only this choice sets the SinActividad mark, and it needs [71], [27] and [45] all
            // exactly 0.
            exige(resultado == 0 && l.Casilla("[27]") == 0 && l.Casilla("[45]") == 0,
                  "sin actividad", "nulo, sin cuotas devengadas ni deducibles,");
            return {'N', true, false};
        case Declaracion303::Automatica:
            break;
    }
    // The automatic choice never debits or refunds; a result of 0 gives 'N' without the mark.
    if (resultado > 0) return {'I', false, false};
    if (resultado < 0) return {'C', false, false};
    return {'N', false, false};
}

}  // namespace modelos
