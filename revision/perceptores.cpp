/*
 * Groups the selected withholding lines of the FacturasRecibidas table by recipient and helps the
 * reviews report on them. A review calls Perceptores once. Then, for each recipient, it notes the
 * count of findings, runs its checks and passes that count to ConFacturas, which attaches the
 * recipient's invoices to the findings added since.
 */
#include "revision/perceptores.h"

#include <map>

#include "models/115_180/declarante.h"
#include "revision/comprobaciones.h"
#include "revision/seguimiento.h"
#include "support/error.h"
#include "support/texto.h"

namespace modelos {
namespace {

constexpr const char* kTabla = "FacturasRecibidas";

}  // namespace

std::vector<Perceptor> Perceptores(db::Conexion& empresa, const FiltroRetenciones& filtro,
                                   Informe& informe) {
    const std::string tabla = empresa.TablaExistente(kTabla);
    // The NIF and name are read when the register has them, as model 180 needs them.
    const bool conPerceptor = empresa.TieneColumna(tabla, "Cif") &&
                              empresa.TieneColumna(tabla, "Nombre") &&
                              empresa.TieneColumna(tabla, "Ret");
    Seguimiento seguimiento(informe);
    std::vector<Perceptor> perceptores;
    std::map<std::string, std::size_t> posiciones;
    RecorreRetenciones(empresa, filtro, conPerceptor, seguimiento, [&](const LineaRetencion& l) {
        // Lines with the same trimmed NIF but different accounts, as ClaveArrendador keys them,
        // make different recipients.
        const std::string clave = Recorta(l.Cif) + "|" + ClaveArrendador(l.Cuenta);
        // emplace keeps a key's first position, so a recipient's first line sets its order, NIF,
        // name and accounts; later lines only add their registroi.
        const auto [it, nueva] = posiciones.emplace(clave, perceptores.size());
        if (nueva) perceptores.push_back({l.Cif, Recorta(l.Cuenta), l.Nombre, l.Cuenta, {}});
        perceptores[it->second].lineas.emplace_back(kTabla, l.Registroi);
    });
    return perceptores;
}

std::string RegistroDe(const Perceptor& p) {
    return "perceptor " + (p.cif.empty() ? "sin NIF" : p.cif) + " cuenta " + p.cuenta + " " +
           p.nombre;
}

void RevisaDeclarante(ContextoEmpresa& ctx, int codigo, int ejercicio,
                      const std::string& ejercicioTexto, Hallazgos& h) {
    // Throws before any check when no master database is open.
    if (!ctx.BaseMaestro) throw Error("No se ha abierto la base de datos de empresas.");
    const Declarante d = LocalizaDeclarante(*ctx.BaseMaestro, codigo, ejercicio,
                                            std::to_string(codigo), ejercicioTexto);
    const Sujeto declarante{"declarante", {}};
    RevisaNif(d.Cif, kAnchoNif, declarante, h);
    RevisaNombre(d.Nombre, kAnchoNombre, declarante, h);
}

void ConFacturas(db::Conexion& empresa, const Perceptor& p, std::size_t antes, Hallazgos& h) {
    // With no new finding the invoices are not even read; otherwise they are read once and replace
    // the invoices of each new finding.
    if (h.size() == antes) return;
    const auto facturas = Facturas(empresa, p.lineas);
    for (std::size_t i = antes; i < h.size(); ++i) h[i].facturas = facturas;
}

}  // namespace modelos
