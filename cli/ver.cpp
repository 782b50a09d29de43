/*
 * Shows a return file read back by its content. Ver maps the file and asks ReconoceModelo for a
 * known format with field checks. When none reads it, ConFallosDeCampo looks for a design in force
 * whose records still fit, and only its faults are printed. Otherwise the faults of the recognised
 * design are computed first, then either the summary or every record is printed, as text or JSON,
 * with those faults at the end. The exit value is 1 whenever any fault was listed.
 */
#include "cli/ver.h"

#include <algorithm>
#include <iomanip>
#include <nlohmann/json.hpp>

#include "models/vigentes/eleccion_diseno.h"
#include "revision/catalogo.h"
#include "revision/fichero_situado.h"
#include "revision/resumen.h"
#include "support/comprobacion.h"
#include "support/error.h"
#include "support/fichero_mapeado.h"

namespace modelos {
namespace {

using nlohmann::json;

std::string Dump(const json& j, int sangria) {
    // The replace handler keeps invalid UTF-8 in a field from making the dump throw; it is
    // replaced instead.
    return j.dump(sangria, ' ', false, json::error_handler_t::replace);
}

std::string Posiciones(const Campo& c) {
    // The first and last positions of the field, both included: posicion 10 with longitud 3 gives
    // "10-12".
    return std::to_string(c.posicion) + "-" + std::to_string(c.posicion + c.longitud - 1);
}

json ValorJson(const Valor& v) {
    // Each alternative of the Valor maps to its JSON type; an empty date, and anything not matched
    // here, becomes null.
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
    // inicio counts from 0; the user is shown positions counted from 1.
    salida << "\nRegistro " << numero << ": " << *r.tipo << " (posición " << r.inicio + 1
           << " del fichero)\n";
    std::size_t ancho = 0;
    // The longest field name sets the width of the name column, so every row lines up.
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

// What the agency's validation would refuse in a file of a design in force;
// the classic designs are the program's own and are not checked against one.
std::vector<Incumplimiento> Incumplimientos(std::string_view bytes, const FormatoConocido& f) {
    // A classic design only has its totals checked.
    if (f.diseno == kClasico) return CompruebaTotales(bytes, *f.formato);
    return CompruebaFichero(bytes, *f.formato);
}

json IncumplimientosEnJson(const std::vector<Incumplimiento>& lista) {
    auto errores = json::array();
    for (const Incumplimiento& i : lista)
        errores.push_back({{"campo", i.campo},
                           {"registro", i.registro},
                           {"posicion", i.posicion},
                           {"posicionEnRegistro", i.posicionEnRegistro},
                           {"regla", i.regla}});
    return errores;
}

void IncumplimientosEnTexto(const std::vector<Incumplimiento>& lista, std::ostream& salida) {
    if (lista.empty()) return;
    salida << "\nEl fichero no cumple su diseño (" << lista.size()
           << (lista.size() == 1 ? " error" : " errores") << "):\n";
    for (const Incumplimiento& i : lista) salida << "error: " << i.Mensaje() << "\n";
}

void MuestraResumen(const OpcionesVer& o, std::string_view bytes, const FormatoConocido& f,
                    const std::vector<Incumplimiento>& errores, std::ostream& salida) {
    Resumen s = ResumeFichero(bytes, f);
    s.fichero = o.fichero;
    if (o.formato != "json") {
        salida << ResumenEnTexto(s);
        IncumplimientosEnTexto(errores, salida);
        return;
    }
    json j = Cabecera(o, f);
    j["registros"] = s.registros;
    j["periodo"] = s.periodo;
    j["totales"] = json::object();
    // The totals become a JSON object keyed by their label.
    for (const auto& [etiqueta, valor] : s.totales) j["totales"][etiqueta] = valor;
    j["errores"] = IncumplimientosEnJson(errores);
    salida << Dump(j, 2) << "\n";
}

// Every record, written as it is read: the file was checked whole first, so
// a big file is never held decoded in memory.
void Registros(const OpcionesVer& o, std::string_view bytes, const FormatoConocido& f,
               const std::vector<Incumplimiento>& errores, std::ostream& salida) {
    const bool enJson = o.formato == "json";
    int numero = 0;
    if (enJson) {
        const std::string cabecera = Dump(Cabecera(o, f), -1);
        // The compact header ends in "}"; cutting it off lets the records array be streamed into
        // the same object, which is closed at the end.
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
    if (enJson) {
        salida << "\n],\"errores\":" << Dump(IncumplimientosEnJson(errores), -1) << "}\n";
    } else {
        salida << "\nRegistros: " << numero << "\n";
        IncumplimientosEnTexto(errores, salida);
    }
}

// A file whose fields some design in force cannot decode (a letter in a
// number) but whose records have its shape: the design whose checks find
// the fewest faults, with them; nullptr when there is none, or when a
// classic design has its shape too (the reading of that one says why).
const FormatoConocido* ConFallosDeCampo(std::string_view bytes,
                                        std::vector<Incumplimiento>& errores) {
    // The classic designs are tried first with shape checks only; that outcome ends the search
    // with nullptr before any design in force is checked.
    for (const FormatoConocido& f : FormatosConocidos())
        if (f.diseno == kClasico && !RecorreFichero(bytes, *f.formato, Comprobacion::Forma))
            return nullptr;
    const FormatoConocido* elegido = nullptr;
    for (const FormatoConocido& f : FormatosConocidos()) {
        if (f.diseno == kClasico) continue;
        auto lista = CompruebaFichero(bytes, *f.formato);
        // Designs with no faults are skipped, because such a file would have been recognised. The
        // one with the fewest faults wins, and on a tie the first stays. Its list replaces
        // errores, so whatever errores held on entry never counts once a design is chosen.
        if (!lista.empty() && (!elegido || lista.size() < errores.size())) {
            elegido = &f;
            errores = std::move(lista);
        }
    }
    return elegido;
}

void SoloIncumplimientos(const OpcionesVer& o, const FormatoConocido& f,
                         const std::vector<Incumplimiento>& errores, std::ostream& salida) {
    if (o.formato == "json") {
        json j = Cabecera(o, f);
        j["errores"] = IncumplimientosEnJson(errores);
        salida << Dump(j, 2) << "\n";
        return;
    }
    salida << "Fichero: " << o.fichero << "\nFormato: " << DescribeFormato(f) << "\n";
    IncumplimientosEnTexto(errores, salida);
}

}  // namespace

int Ver(const OpcionesVer& o, std::ostream& salida) {
    const FicheroMapeado mapeado(o.fichero);
    const std::string_view bytes = mapeado.Bytes();
    // Field checks are asked for here, so a file whose values cannot be decoded is not recognised,
    // and the fallback below handles it.
    const FormatoDeFichero reconocido = ReconoceModelo(bytes, Comprobacion::Campos);
    if (!reconocido) {
        std::vector<Incumplimiento> errores;
        if (const FormatoConocido* f = ConFallosDeCampo(bytes, errores)) {
            SoloIncumplimientos(o, *f, errores, salida);
            // Only faults were printed, so the call reports failure.
            return 1;
        }
        throw Error(MensajeNoReconocido(o.fichero, *reconocido.fallo));
    }
    // The faults are worked out before anything is printed, so that both views can end with them.
    const auto errores = Incumplimientos(bytes, *reconocido.formato);
    if (o.resumen)
        MuestraResumen(o, bytes, *reconocido.formato, errores, salida);
    else
        Registros(o, bytes, *reconocido.formato, errores, salida);
    return errores.empty() ? 0 : 1;
}

}  // namespace modelos
