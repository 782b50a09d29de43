/*
 * Reviews a 390 annual VAT summary against the 303s of the year. It first flags lines settled in a
 * period other than that of their date, or not settled at all. It then runs the 303 review for
 * each settled period, keeping each distinct finding once and prefixing it with the period.
 * Calcula390 builds the summary; if it throws, the reason becomes one declarant error unless a
 * period's review already said it. The summary's boxes are then compared with sums of the 303
 * boxes, and the content is prevalidated against the design only when no error has been found.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "db/metadatos.h"
#include "empresa/periodos.h"
#include "models/390/disenos390.h"
#include "models/390/exporta390.h"
#include "models/vigentes/eleccion_diseno.h"
#include "revision/comprobaciones.h"
#include "revision/prevalidacion.h"
#include "revision/revisa.h"
#include "revision/seguimiento.h"
#include "support/error.h"
#include "support/fecha.h"
#include "support/numeros.h"

namespace modelos {
namespace {

// Field widths for the declarant's NIF and name.
constexpr int kAnchoNif = 9, kAnchoNombre = 60;

using Lineas = std::vector<std::pair<std::string, std::string>>;  // (table, registroi)

// Whether a line dated `f` belongs to the period `codigo` (1-4 quarters, 11-22 months).
bool DelPeriodo(const Fecha& f, int codigo) {
    // Quarter from month is (mes+2)/3, so May gives 7/3 = 2. Monthly codes are month+10, so code
    // 15 is May.
    if (codigo >= 1 && codigo <= 4) return (f.mes + 2) / 3 == codigo;
    return f.mes == codigo - 10;
}

// Lines settled in a period other than that of their date: the 390 counts
// them where they were settled, as each 303 did, and a line dated in the year
// and settled in none is in no return. Each is named, period by period.
void RevisaFechasDeLiquidacion(db::Conexion& empresa, int anio, Hallazgos& h) {
    std::map<std::pair<int, int>, Lineas> fuera;  // (settled, dated) -> lines
    Lineas sinLiquidar;
    for (const char* tabla : {"FacturasEmitidas", "FacturasRecibidas"}) {
        const std::string t = empresa.TablaExistente(tabla);
        const bool conRegistroi = empresa.TieneColumna(t, "registroi");
        auto q =
            empresa.Selecciona("SELECT " + std::string(conRegistroi ? "registroi" : "''") +
                               ", Fecha, LiqTrimestre FROM " + db::Cita(t) + " ORDER BY rowid");
        while (q.Siguiente()) {
            // Undated lines and lines dated in other years are ignored.
            if (q.EsNulo(1)) continue;
            const Fecha f = q.LeeFecha(1);
            if (f.anio != anio) continue;
            // A null settlement code is treated like 0, that is, unsettled.
            const int codigo = q.EsNulo(2) ? 0 : static_cast<int>(q.Entero(2));
            const std::pair<std::string, std::string> linea{tabla, q.Texto(0)};
            if (codigo == 0) {
                sinLiquidar.push_back(linea);
            } else if (PeriodoExiste(codigo) && !DelPeriodo(f, codigo)) {
                // The date's period is expressed in the same scheme as the settlement code. A line
                // of February settled in quarter 2 files under (2, 1); settled in month code 13 it
                // files under (13, 12).
                const int fecha = codigo <= 4 ? (f.mes + 2) / 3 : f.mes + 10;
                fuera[{codigo, fecha}].push_back(linea);
            }
        }
    }
    // The map orders findings by settlement period, then by date period, with one warning per
    // pair.
    for (const auto& [periodos, lineas] : fuera)
        h.push_back({Gravedad::Aviso, "liquidación " + NombrePeriodo(periodos.first),
                     Facturas(empresa, lineas),
                     std::to_string(lineas.size()) + " línea(s) con fecha de " +
                         NombrePeriodo(periodos.second) + " se liquidaron en " +
                         NombrePeriodo(periodos.first) +
                         ": el 390 las cuenta en el periodo en que se liquidaron."});
    if (!sinLiquidar.empty())
        h.push_back({Gravedad::Aviso, "sin liquidar", Facturas(empresa, sinLiquidar),
                     std::to_string(sinLiquidar.size()) + " línea(s) con fecha de " +
                         std::to_string(anio) +
                         " no están liquidadas en ningún periodo: no entran en el 390."});
}

// A 390 box and the 303 boxes whose sum over the year it must be.
struct Correspondencia {
    const char* de390;
    std::vector<const char*> de303;
};
const std::vector<Correspondencia>& Correspondencias() {
    // Built on the first call and reused. The last entry compares a sum of three 390 boxes with
    // one 303 box.
    static const std::vector<Correspondencia> c = {
        {"[47]", {"[27]"}}, {"[48]", {"[28]"}},           {"[49]", {"[29]"}}, {"[50]", {"[30]"}},
        {"[51]", {"[31]"}}, {"[56]", {"[36]"}},           {"[57]", {"[37]"}}, {"[64]", {"[45]"}},
        {"[65]", {"[46]"}}, {"[22]+[24]+[26]", {"[11]"}},
    };
    return c;
}

// Splits the expression on '+' and adds each box it finds; a missing box counts as zero. With only
// [22]=10 and [26]=5 present, "[22]+[24]+[26]" gives 15.
double Suma390(const std::map<std::string, double>& c, const std::string& expresion) {
    double suma = 0;
    std::size_t desde = 0;
    while (desde < expresion.size()) {
        const auto mas = expresion.find('+', desde);
        const std::string casilla = expresion.substr(desde, mas - desde);
        const auto it = c.find(casilla);
        if (it != c.end()) suma += it->second;
        // After the last term find returns npos, which ends the loop.
        desde = mas == std::string::npos ? expresion.size() : mas + 1;
    }
    return suma;
}

// The 390's totals against the sum of the year's 303, period by period.
void RevisaSumas(const Resumen390& r, int decimales, Hallazgos& h) {
    for (const Correspondencia& c : Correspondencias()) {
        // Periods are summed in long double and rounded once at the end.
        long double suma = 0;
        std::string detalle;
        for (const Periodo390& p : r.recogida.periodos) {
            double valor = 0;
            for (const char* casilla : c.de303) valor += p.liquidacion.Casilla(casilla);
            suma += valor;
            detalle += (detalle.empty() ? "" : "; ") + p.nombre + " " + CifraDeMensaje(valor, 2);
        }
        const double total = RedondeaDec(decimales, static_cast<double>(suma));
        const double casilla = RedondeaDec(decimales, Suma390(r.casillas, c.de390));
        // Both sides are rounded to the company's decimals; a difference under half a cent is
        // accepted.
        if (std::fabs(total - casilla) < 0.005) continue;
        h.push_back({Gravedad::Aviso,
                     "casilla " + std::string(c.de390),
                     {},
                     "La casilla " + std::string(c.de390) + " del 390 vale " +
                         CifraDeMensaje(casilla, 2) + " y la suma de " + c.de303.front() +
                         " de los 303 del año, " + CifraDeMensaje(total, 2) + " (" + detalle +
                         ")."});
    }
}

// Every finding of the 303 of each settled period, once: the rate checks, the lines no box takes,
// the amounts its design refuses.
void RevisaPeriodos(ContextoEmpresa& ctx, const Parametros390& p, Informe& informe, Hallazgos& h) {
    // The key is severity, register and message, so a finding repeated in several periods is kept
    // only for the first period that raises it.
    std::set<std::tuple<int, std::string, std::string>> vistos;
    for (const PeriodoLiquidado& periodo : CargaPeriodos(*ctx.BaseEmpresa)) {
        Parametros303 q;
        q.CodigoPeriodo = periodo.codigo;
        q.NombrePeriodo = periodo.nombre;
        q.Ejercicio = p.Ejercicio;
        q.NombreEmpresa = p.NombreEmpresa;
        q.IvaNoDeducible = p.IvaNoDeducible;
        // Each period gets the 303 design for the 390's year and that period's code.
        q.Diseno = Diseno303(EjercicioDe390(p), periodo.codigo);
        for (Hallazgo x : Revisa303(ctx, q, informe)) {
            const auto clave = std::make_tuple(static_cast<int>(x.gravedad), x.registro, x.mensaje);
            // The declarant is checked once, as the 390 writes it.
            if (x.registro == "declarante" || !vistos.insert(clave).second) continue;
            // The prefix is added after deduplication, so the key uses the unprefixed register.
            x.registro = "303 " + periodo.nombre + ", " + x.registro;
            h.push_back(std::move(x));
        }
    }
}

}  // namespace

Hallazgos Revisa390(ContextoEmpresa& ctx, const Parametros390& p, Informe& informe) {
    Hallazgos h;
    const std::string diseno = Diseno390(p);
    const int anio = EjercicioDe390(p);
    if (!ctx.BaseEmpresa) throw Error("No se ha seleccionado ninguna empresa.");
    Parametros390 pagina = p;
    if (pagina.NombreEmpresa.empty()) pagina.NombreEmpresa = ctx.Fila.Nombre;
    const Sujeto declarante{"declarante", {}};
    RevisaNif(ctx.Empresa.Nif, kAnchoNif, declarante, h);
    RevisaNombre(pagina.NombreEmpresa, kAnchoNombre, declarante, h);
    RevisaFechasDeLiquidacion(*ctx.BaseEmpresa, anio, h);
    // pagina passes the filled-in company name on to every period's 303 review.
    RevisaPeriodos(ctx, pagina, informe, h);
    Resumen390 r;
    try {
        r = Calcula390(ctx, pagina, informe);
    } catch (const Error& e) {
        // What stops the gathering, unless a period's review has said it.
        const std::string motivo = e.what();
        // Substring match: any earlier finding whose message contains the reason suppresses the
        // duplicate.
        if (std::none_of(h.begin(), h.end(), [&](const Hallazgo& x) {
                return x.mensaje.find(motivo) != std::string::npos;
            }))
            h.push_back({Gravedad::Error, "declarante", {}, motivo});
        return h;
    }
    if (r.recogida.periodos.empty())
        h.push_back({Gravedad::Aviso,
                     "declarante",
                     {},
                     "Ningún periodo de " + std::to_string(anio) + " está liquidado."});
    RevisaSumas(r, ctx.Empresa.Decimales, h);
    // Any error, including those from the period reviews, skips prevalidation.
    if (HayErrores(h)) return h;
    PrevalidaDiseno([&] { return Contenido390(r.casillas, ctx.Empresa, pagina, diseno); },
                    Formato390Vigente(diseno), h);
    return h;
}

}  // namespace modelos
