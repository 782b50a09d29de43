#include "cli/ver.h"

#include <algorithm>
#include <iomanip>
#include <nlohmann/json.hpp>

#include "revision/catalogo.h"
#include "revision/fichero_situado.h"
#include "revision/resumen.h"
#include "support/error.h"
#include "support/fichero_mapeado.h"

namespace modelos {
namespace {

using nlohmann::json;

std::string Dump(const json& j, int sangria) {
    return j.dump(sangria, ' ', false, json::error_handler_t::replace);
}

std::string Posiciones(const Campo& c) {
    return std::to_string(c.posicion) + "-" + std::to_string(c.posicion + c.longitud - 1);
}

json ValorJson(const Valor& v) {
    if (const auto* t = std::get_if<std::string>(&v)) return *t;
    if (const auto* n = std::get_if<long long>(&v)) return *n;
    if (const auto* i = std::get_if<double>(&v)) return *i;
    if (const auto* f = std::get_if<Fecha>(&v))
        return f->Vacia() ? json(nullptr) : json(FechaIso(*f));
    if (const auto* m = std::get_if<bool>(&v)) return *m;
    return nullptr;
}

// One record as lines of text: name, positions, the bytes as written and the
// value they hold.
void RegistroEnTexto(const RegistroSituado& r, int numero, std::ostream& salida) {
    salida << "\nRegistro " << numero << ": " << *r.tipo << " (posición " << r.inicio + 1
           << " del fichero)\n";
    std::size_t ancho = 0;
    for (const Campo& c : r.diseno->Campos()) ancho = std::max(ancho, c.nombre.size());
    for (const Campo& c : r.diseno->Campos()) {
        salida << "  " << std::left << std::setw(static_cast<int>(ancho)) << c.nombre << "  "
               << std::right << std::setw(9) << Posiciones(c) << "  \"" << BytesDeCampo(r, c)
               << "\"  " << TextoDeValor(c, r.leido->En(c.nombre)) << "\n";
    }
}

json RegistroEnJson(const RegistroSituado& r, int numero) {
    auto campos = json::array();
    for (const Campo& c : r.diseno->Campos())
        campos.push_back({{"nombre", c.nombre},
                          {"posicion", c.posicion},
                          {"longitud", c.longitud},
                          {"texto", BytesDeCampo(r, c)},
                          {"valor", ValorJson(r.leido->En(c.nombre))}});
    return {{"registro", numero},
            {"tipo", *r.tipo},
            {"posicion", r.inicio + 1},
            {"campos", std::move(campos)}};
}

json Cabecera(const OpcionesVer& o, const FormatoConocido& f) {
    return {{"fichero", o.fichero},
            {"modelo", f.modelo},
            {"diseno", f.diseno},
            {"formato", DescribeFormato(f)}};
}

void MuestraResumen(const OpcionesVer& o, std::string_view bytes, const FormatoConocido& f,
                    std::ostream& salida) {
    Resumen s = ResumeFichero(bytes, f);
    s.fichero = o.fichero;
    if (o.formato != "json") {
        salida << ResumenEnTexto(s);
        return;
    }
    json j = Cabecera(o, f);
    j["registros"] = s.registros;
    j["periodo"] = s.periodo;
    j["totales"] = json::object();
    for (const auto& [etiqueta, valor] : s.totales) j["totales"][etiqueta] = valor;
    salida << Dump(j, 2) << "\n";
}

// Every record, written as it is read: the file was checked whole first, so
// a big file is never held decoded in memory.
void Registros(const OpcionesVer& o, std::string_view bytes, const FormatoConocido& f,
               std::ostream& salida) {
    const bool enJson = o.formato == "json";
    int numero = 0;
    if (enJson) {
        const std::string cabecera = Dump(Cabecera(o, f), -1);
        salida << cabecera.substr(0, cabecera.size() - 1) << ",\"registros\":[";
    } else {
        salida << "Fichero: " << o.fichero << "\nFormato: " << DescribeFormato(f) << "\n";
    }
    RecorreFichero(bytes, *f.formato, Comprobacion::Campos, [&](const RegistroSituado& r) {
        ++numero;
        if (enJson)
            salida << (numero > 1 ? ",\n" : "\n") << Dump(RegistroEnJson(r, numero), -1);
        else
            RegistroEnTexto(r, numero, salida);
    });
    if (enJson)
        salida << "\n]}\n";
    else
        salida << "\nRegistros: " << numero << "\n";
}

}  // namespace

void Ver(const OpcionesVer& o, std::ostream& salida) {
    const FicheroMapeado mapeado(o.fichero);
    const std::string_view bytes = mapeado.Bytes();
    const FormatoDeFichero reconocido = ReconoceModelo(bytes, Comprobacion::Campos);
    if (!reconocido) throw Error(MensajeNoReconocido(o.fichero, *reconocido.fallo));
    if (o.resumen)
        MuestraResumen(o, bytes, *reconocido.formato, salida);
    else
        Registros(o, bytes, *reconocido.formato, salida);
}

}  // namespace modelos
