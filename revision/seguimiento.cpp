/*
 * Tracks the register lines behind review findings. LineaTomada counts each line the gathering
 * takes and files it under its destination row, and LineasDe returns that list. LineasRechazadas
 * turns the kept warnings into findings. Facturas resolves lines to invoice numbers, through the
 * same registroi lookup.
 */
#include "revision/seguimiento.h"

#include <optional>

#include "db/metadatos.h"

namespace modelos {
namespace {

// The invoice number of a line; nullopt when the register has no such line.
std::optional<std::string> NumeroFactura(db::Conexion& empresa, const std::string& tabla,
                                         const std::string& registroi) {
    const std::string nombre = empresa.TablaExistente(tabla);
    // A register without registroi cannot be searched, so it gives no number.
    if (!empresa.TieneColumna(nombre, "registroi")) return std::nullopt;
    // Without a Factura column the query selects an empty string, so a found line yields an empty
    // number rather than nullopt.
    const bool conNumero = empresa.TieneColumna(nombre, "Factura");
    auto q = empresa.Selecciona("SELECT " + std::string(conNumero ? "Factura" : "''") + " FROM " +
                                    db::Cita(nombre) + " WHERE registroi = ? LIMIT 1",
                                {registroi});
    if (!q.Siguiente()) return std::nullopt;
    return q.Texto(0);
}

}  // namespace

void Seguimiento::LineaTomada(const std::string& tabla, const std::string& registroi,
                              const std::string& destino) {
    ++tomadas_;
    lineas_[destino].emplace_back(tabla, registroi);
}

const std::vector<std::pair<std::string, std::string>>& Seguimiento::LineasDe(
    const std::string& destino) const {
    // A static empty list lets an unknown destination return a reference without inserting into
    // the map.
    static const std::vector<std::pair<std::string, std::string>> ninguna;
    const auto it = lineas_.find(destino);
    return it == lineas_.end() ? ninguna : it->second;
}

void Seguimiento::LineasRechazadas(const std::string& registro,
                                   const std::vector<std::string>& tablas, db::Conexion& empresa,
                                   Hallazgos& hallazgos) const {
    for (const std::string& aviso : avisos_) {
        const auto guiones = aviso.find("--");
        // A warning without "--" names no line and is kept as a plain warning.
        if (guiones == std::string::npos) {
            hallazgos.push_back({Gravedad::Aviso, registro, {}, aviso});
            continue;
        }
        const std::string registroi = aviso.substr(0, guiones);
        std::vector<FacturaRevisada> facturas;
        // A line found in several registers gives one entry per register. Found in none, it is
        // still named with an empty number.
        for (const std::string& tabla : tablas)
            if (auto numero = NumeroFactura(empresa, tabla, registroi))
                facturas.push_back({registroi, *numero});
        if (facturas.empty()) facturas.push_back({registroi, {}});
        hallazgos.push_back({Gravedad::Error, registro, std::move(facturas),
                             "La línea queda fuera del modelo: " + aviso.substr(guiones + 2)});
    }
}

std::vector<FacturaRevisada> Facturas(
    db::Conexion& empresa, const std::vector<std::pair<std::string, std::string>>& lineas,
    std::size_t maximo) {
    std::vector<FacturaRevisada> facturas;
    for (const auto& [tabla, registroi] : lineas) {
        // Checked before each append, so a maximo of 0 gives an empty list and 50 stops at 50
        // entries.
        if (facturas.size() == maximo) break;
        facturas.push_back({registroi, NumeroFactura(empresa, tabla, registroi).value_or("")});
    }
    return facturas;
}

}  // namespace modelos
