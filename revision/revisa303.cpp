/*
 * Checks, before a 303 return is written, what the period's invoice registers would put into it.
 * Each register is read into a Libro303, which collects its distinct VAT and surcharge rates in
 * first-seen order, the lines that carry each rate, and the operation kinds that fall outside the
 * box range. Revisa303 checks the declarant and flags rates beyond the three slots and kinds no
 * box takes. Only when every rate fits does it run the gathering (Recoge303) and then scan the
 * scratch table for negative totals. When a design is chosen, it also prevalidates the generated
 * content against that design's format.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "db/metadatos.h"
#include "models/303/carga303.h"
#include "models/303/disenos303e.h"
#include "models/303/fichero303.h"
#include "models/303/fichero303e.h"
#include "models/vigentes/eleccion_diseno.h"
#include "revision/comprobaciones.h"
#include "revision/prevalidacion.h"
#include "revision/revisa.h"
#include "revision/seguimiento.h"
#include "support/error.h"
#include "support/numeros.h"

namespace modelos {
namespace {

// Field widths handed to RevisaNif and RevisaNombre for the declarant.
constexpr int kAnchoNif = 9, kAnchoNombre = 30;
// Rate slots per register: RevisaTipos reports every rate past the third and returns false when
// there is one.
constexpr int kSlots = 3;

// A rate as its box holds it: two decimals.
std::string Tipo(double tipo) {
    const std::string cifra = CifraDeMensaje(tipo, 2);
    // A non-finite rate is shown in brackets without the percent sign, so it cannot be read as a
    // real rate.
    return std::isfinite(tipo) ? cifra + " %" : "(" + cifra + ")";
}

using Lineas = std::vector<std::pair<std::string, std::string>>;  // (table, registroi)

// Rates in the order their slots fill, each with the lines that carry it.
struct Tipos {
    std::vector<std::pair<double, Lineas>> tipos;
    // Rates are matched by exact double equality, so two values that differ only in a far decimal
    // take two slots. A rate seen for the first time is appended, which keeps the first-seen order
    // the slots follow.
    void Anade(double tipo, const std::pair<std::string, std::string>& linea) {
        auto it = std::find_if(tipos.begin(), tipos.end(),
                               [tipo](const auto& t) { return t.first == tipo; });
        if (it == tipos.end()) it = tipos.insert(tipos.end(), {tipo, {}});
        it->second.push_back(linea);
    }
};

// What one register of the period holds, line by line, as the gathering reads it.
struct Libro303 {
    std::string tabla, nombre;
    long long lineas = 0;
    Tipos iva, recargo;
    std::map<long long, Lineas> sinCasilla;  // operation kinds no box takes
};

Libro303 LeeLibro(db::Conexion& empresa, const std::string& tabla, const std::string& nombre,
                  const Parametros303& p) {
    Libro303 libro{tabla, nombre, 0, {}, {}, {}};
    const std::string t = empresa.TablaExistente(tabla);
    // Only received invoices are filtered on their IvaDeducible flag, and not when the parameters
    // ask to include non-deductible VAT.
    const bool deducible = tabla != "FacturasEmitidas" && !p.IvaNoDeducible;
    // Without a registroi column the query selects an empty string, so this register's lines carry
    // an empty key and their invoice numbers later come back empty.
    const bool conRegistroi = empresa.TieneColumna(t, "registroi");
    // Column positions used below: 0 registroi, 1-3 bases, 4-6 VAT rates, 7-9 surcharge rates, 10
    // TipoOperacion, and 11 IvaDeducible only when deducible is true.
    auto q = empresa.Selecciona(
        "SELECT " + std::string(conRegistroi ? "registroi" : "''") +
            ", Base1, Base2, Base3, Iva1, Iva2, Iva3, Rec1, Rec2, Rec3, TipoOperacion" +
            (deducible ? ", IvaDeducible" : "") + " FROM " + db::Cita(t) +
            " WHERE LiqTrimestre = ? ORDER BY rowid",
        {static_cast<long long>(p.CodigoPeriodo)});
    while (q.Siguiente()) {
        // Skipped lines are not counted in lineas either.
        if (deducible && !q.Logico(11)) continue;
        ++libro.lineas;
        const std::pair<std::string, std::string> linea{tabla, q.Texto(0)};
        const long long tipo = q.Entero(10);
        // Intra-community lines take no rate slot, as the gathering counts them.
        for (int n = 0; n < 3 && tipo != kIntracom; ++n) {
            // A slot with a zero base records no rate even if its rate column is filled. A
            // surcharge is recorded only when positive: Base1=100, Iva1=21, Rec1=0 adds 21 to iva
            // and nothing to recargo.
            if (q.Doble(1 + n) == 0) continue;
            libro.iva.Anade(q.Doble(4 + n), linea);
            if (q.Doble(7 + n) > 0) libro.recargo.Anade(q.Doble(7 + n), linea);
        }
        // Grouped by kind, so each out-of-range kind yields a single warning listing all its
        // lines.
        if (tipo < kOrdinal || tipo > kBInversion) libro.sinCasilla[tipo].push_back(linea);
    }
    return libro;
}

bool RevisaTipos(db::Conexion& empresa, const Libro303& libro, const Tipos& tipos,
                 const std::string& que, Hallazgos& h) {
    // Starts at the fourth rate, so four rates give one error (for the last) and five give two,
    // each naming the invoices carrying that rate.
    for (std::size_t i = kSlots; i < tipos.tipos.size(); ++i)
        h.push_back({Gravedad::Error, libro.nombre, Facturas(empresa, tipos.tipos[i].second),
                     "El " + que + " " + Tipo(tipos.tipos[i].first) +
                         " no cabe en ninguna casilla: el modelo tiene sitio para tres tipos."});
    return tipos.tipos.size() <= kSlots;
}

void RevisaSinCasilla(db::Conexion& empresa, const Libro303& libro, Hallazgos& h) {
    for (const auto& [tipo, lineas] : libro.sinCasilla)
        h.push_back({Gravedad::Aviso, libro.nombre, Facturas(empresa, lineas),
                     "Las líneas de tipo de operación " + std::to_string(tipo) +
                         " no entran en ninguna casilla de operaciones."});
}

// The totals of the scratch table that would be written without their sign.
void RevisaNegativos(db::Conexion& empresa, const std::vector<Libro303>& libros, Hallazgos& h) {
    // Scratch rows are paired with registers by position: the first row goes with libros[0], the
    // second with libros[1]. If there are fewer rows the loop returns early; extra rows are never
    // read.
    auto q = empresa.Selecciona(std::string("SELECT * FROM ") + kAuxiliar303 + " ORDER BY rowid");
    for (const Libro303& libro : libros) {
        if (!q.Siguiente()) return;
        for (int i = 0; i < q.NumColumnas(); ++i) {
            const std::string columna = q.NombreColumna(i);
            // The TIPO column and nulls are skipped. The sign is tested after rounding to two
            // decimals, so -0.004 rounds to zero and is not reported.
            if (columna == "TIPO" || q.EsNulo(i) || !(RedondeaDec(2, q.Doble(i)) < 0)) continue;
            h.push_back({Gravedad::Error,
                         libro.nombre + ", " + columna,
                         {},
                         "El total " + CifraDeMensaje(q.Doble(i), 2) +
                             " es negativo y el diseño no tiene signo: se escribiría sin él."});
        }
    }
}

}  // namespace

Hallazgos Revisa303(ContextoEmpresa& ctx, const Parametros303& p, Informe& informe) {
    Hallazgos h;
    // The period code is validated and the design chosen before the company connection is
    // required.
    const int codigo = CompruebaPeriodo303(p.CodigoPeriodo);
    const std::string diseno = EligeDiseno(p.Diseno, "303", EjercicioDe303(p), codigo);
    if (!ctx.BaseEmpresa) throw Error("No se ha seleccionado ninguna empresa.");
    db::Conexion& empresa = *ctx.BaseEmpresa;
    const Sujeto declarante{"declarante", {}};
    RevisaNif(ctx.Empresa.Nif, kAnchoNif, declarante, h);
    // An empty name in the parameters falls back to the company row's name; pagina below applies
    // the same fallback for the generated content.
    RevisaNombre(p.NombreEmpresa.empty() ? ctx.Fila.Nombre : p.NombreEmpresa, kAnchoNombre,
                 declarante, h);

    const std::vector<Libro303> libros = {
        LeeLibro(empresa, "FacturasEmitidas", "facturas emitidas", p),
        LeeLibro(empresa, "FacturasRecibidas", "facturas recibidas", p)};
    // Lines of both registers are counted together, so one empty register alone raises nothing.
    RevisaSinLineas(libros[0].lineas + libros[1].lineas, "en el periodo " + p.NombrePeriodo, h);
    bool caben = true;
    for (const Libro303& libro : libros) {
        // The call comes before `&& caben` so every register and rate kind is checked and reported
        // even after an earlier check has failed.
        caben = RevisaTipos(empresa, libro, libro.iva, "tipo de IVA", h) && caben;
        caben = RevisaTipos(empresa, libro, libro.recargo, "tipo de recargo", h) && caben;
        RevisaSinCasilla(empresa, libro, h);
    }
    // With a rate too many the gathering stops; what it would say is said above.
    if (!caben) return h;
    // RevisaNegativos reads the scratch table only after this call.
    Recoge303(ctx, p, informe);
    RevisaNegativos(empresa, libros, h);
    // An empty design name skips prevalidation. The content is built inside the lambda from
    // pagina, which carries the filled-in company name.
    if (!diseno.empty()) {
        Parametros303 pagina = p;
        if (pagina.NombreEmpresa.empty()) pagina.NombreEmpresa = ctx.Fila.Nombre;
        PrevalidaDiseno([&] { return Contenido303Vigente(empresa, ctx.Empresa, pagina, diseno); },
                        Formato303Vigente(diseno), h);
    }
    return h;
}

}  // namespace modelos
