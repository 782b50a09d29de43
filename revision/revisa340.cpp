/*
 * Checks the third parties of a 340 return after its gathering has run. The gathering runs through
 * a Seguimiento that records which register lines went into each scratch row. Revisa340 then
 * checks the declarant and groups the scratch rows by country and NIF, keeping ticket and cash
 * summaries apart. Each party's NIF and name are checked, and only parties with a finding get the
 * invoices behind their rows attached, found through the recorded lines.
 */
#include <map>

#include "db/metadatos.h"
#include "empresa/periodos.h"
#include "models/340/auxiliar340.h"
#include "models/340/cuentas_contado.h"
#include "models/340/fichero340.h"
#include "revision/comprobaciones.h"
#include "revision/revisa.h"
#include "revision/seguimiento.h"
#include "support/texto.h"

namespace modelos {
namespace {

constexpr int kAnchoNif = 9, kAnchoNifExtranjero = 20, kAnchoNombre = 40;

// A third party of the books: its rows' book keys and record numbers.
struct Tercero340 {
    std::string nif, pais, nombre;
    bool resumen = false;  // summaries of tickets or cash sales ("B", "J"): no NIF needed
    std::vector<std::string> registros;  // "E 12"
};

// The cash-sales accounts as the writer reads them.
CuentasContado340 CuentasContado(const Parametros340& p) {
    // With no accounts file the accounts list is empty.
    const auto ini = FicheroCuentasContado(p.DirPrograma);
    return CuentasContado340(ini.empty() ? std::vector<std::string>{} : LeeCuentasContado(ini));
}

// The scratch rows grouped by third party (country and NIF; summaries apart),
// in the order of their first row in the file.
std::vector<Tercero340> Terceros(db::Conexion& empresa, const CuentasContado340& contado) {
    auto q = empresa.Selecciona(
        "SELECT NIFDECLARADO, ISO_PAIS, NOMBRE, CLAVECODIGO, ID, Ticket_Ini, Ticket_Fin, CUENTAC, "
        "Tipo_Operacion FROM " +
        db::Cita(kTablaAuxiliar340) + " ORDER BY CLAVECODIGO, ID");
    std::vector<Tercero340> terceros;
    std::map<std::string, std::size_t> posiciones;
    // One row object is reused. Only the ticket range, account and operation kind (columns 5 to 8)
    // are set before the operation key is derived.
    FilaAuxiliar340 fila;
    while (q.Siguiente()) {
        fila.TicketIni = q.Entero(5);
        fila.TicketFin = q.Entero(6);
        fila.CuentaC = q.Texto(7);
        fila.TipoOperacion = q.Entero(8);
        const char clave = ClaveOperacion340(fila, contado);
        const bool resumen = clave == 'B' || clave == 'J';
        const std::string nif = q.Texto(0), pais = Recorta(q.Texto(1));
        // The key is country|NIF with |R added for summaries, so a domestic NIF "B1" seen both as
        // a summary and as ordinary rows forms two parties, "|B1|R" and "|B1". The first row of a
        // new key fixes the party's name.
        const auto [it, nuevo] =
            posiciones.emplace(pais + "|" + nif + (resumen ? "|R" : ""), terceros.size());
        if (nuevo) terceros.push_back({nif, pais, q.Texto(2), resumen, {}});
        // The label is built the same way as the destinations LineasDe is later queried with.
        terceros[it->second].registros.push_back(q.Texto(3) + " " + std::to_string(q.Entero(4)));
    }
    return terceros;
}

void RevisaNifExtranjero(const Tercero340& t, const Sujeto& s, Hallazgos& h) {
    // Length is measured in Windows-1252 bytes after conversion, so an accented letter counts once
    // rather than as two UTF-8 bytes.
    if (Recorta(t.nif).empty())
        h.push_back({Gravedad::Error, s.registro, {}, "El NIF está vacío."});
    else if (static_cast<int>(Utf8ACp1252(t.nif).size()) > kAnchoNifExtranjero)
        h.push_back({Gravedad::Error,
                     s.registro,
                     {},
                     "El NIF " + t.nif + " tiene más de " + std::to_string(kAnchoNifExtranjero) +
                         " caracteres: se cortaría."});
}

}  // namespace

Hallazgos Revisa340(ContextoEmpresa& ctx, const Parametros340& pagina, Informe& informe) {
    Hallazgos h;
    Seguimiento seguimiento(informe);
    // The parameters returned by the gathering, not the page's, are used from here on.
    const Parametros340 p = Recoge340(ctx, pagina, seguimiento);
    db::Conexion& empresa = *ctx.BaseEmpresa;

    const Sujeto declarante{"declarante", {}};
    RevisaNif(ctx.Empresa.Nif, kAnchoNif, declarante, h);
    RevisaNombre(p.NombreEmpresa, kAnchoNombre, declarante, h);

    const auto terceros = Terceros(empresa, CuentasContado(p));
    // The count of parties, not of lines, decides the no-lines finding.
    RevisaSinLineas(static_cast<long long>(terceros.size()), "en el periodo " + p.NombrePeriodo, h);
    for (const Tercero340& t : terceros) {
        const std::size_t antes = h.size();
        const Sujeto s{"declarado " + (t.nif.empty() ? std::string("sin NIF") : t.nif) +
                           (t.pais.empty() ? "" : " (" + t.pais + ")") + " " + t.nombre,
                       {}};
        // A party with a country gets the wider foreign-NIF check. A summary with a blank NIF
        // skips the NIF check altogether.
        if (!t.pais.empty())
            RevisaNifExtranjero(t, s, h);
        else if (!t.resumen || !Recorta(t.nif).empty())
            RevisaNif(t.nif, kAnchoNif, s, h);
        RevisaNombre(t.nombre, kAnchoNombre, s, h);
        // No new finding for this party means no invoice lookup.
        if (h.size() == antes) continue;
        std::vector<std::pair<std::string, std::string>> lineas;
        for (const std::string& registro : t.registros)
            for (const auto& linea : seguimiento.LineasDe(registro))
                if (lineas.empty() || lineas.back() != linea) lineas.push_back(linea);
        const auto facturas = Facturas(empresa, lineas);
        // Every finding of the party gets the same invoice list.
        for (std::size_t i = antes; i < h.size(); ++i) h[i].facturas = facturas;
    }
    return h;
}

}  // namespace modelos
