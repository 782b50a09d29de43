/*
 * Turns each return's result into one tagged line of a worker's output and back, so that the batch
 * can rebuild its summary from whatever the worker printed. LineaResultado writes a line and
 * LeeLineaResultado parses one; both share the field and warning separators, which Limpio takes
 * out of every text. ResultadosDeTrabajador reads a finished process's whole output, keeps the
 * result lines, gathers every other non-empty line as noise, and turns each return that was never
 * reported into a failure.
 */
#include "cli/lote_protocolo.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

#include "support/numeros.h"

namespace modelos {

namespace {

constexpr char kCampo = '\t';
constexpr char kAviso = '\x1f';

std::string Limpio(const std::string& texto) {
    std::string r = texto;
    for (char& c : r)
        if (c == kCampo || c == kAviso || c == '\n' || c == '\r') c = ' ';
    return r;
}

std::vector<std::string> Separa(std::string_view texto, char sep) {
    std::vector<std::string> r;
    size_t inicio = 0;
    // Running one past the end adds the last piece. An empty text gives one empty piece, and two
    // neighbouring separators give an empty piece between them, so "a\t\tb" splits into three.
    for (size_t i = 0; i <= texto.size(); ++i) {
        if (i < texto.size() && texto[i] != sep) continue;
        r.emplace_back(texto.substr(inicio, i - inicio));
        inicio = i + 1;
    }
    return r;
}

std::string FinAnomalo(const ProcesoTerminado& t, const std::string& ruido) {
    std::string m;
    if (t.senal)
        m = "El proceso de la empresa terminó por la señal " + std::to_string(t.senal) + " (" +
            ::strsignal(t.senal) + ").";
    else
        m = "El proceso de la empresa terminó con el estado " + std::to_string(t.estado) + ".";
    return ruido.empty() ? m : m + " " + ruido;
}

}  // namespace

std::string LineaResultado(const ResultadoModelo& r) {
    std::string avisos;
    for (const auto& a : r.avisos)
        avisos += (avisos.empty() ? "" : std::string(1, kAviso)) + Limpio(a);
    // Every field gets a tab in front, so after "=" the first field is empty and eight follow; the
    // reader therefore asks for nine pieces with the first one empty.
    std::string linea = "=";
    for (const std::string& campo :
         {Limpio(r.modelo), Limpio(r.fichero), std::to_string(r.registros), Limpio(r.total),
          std::to_string(r.errores), Limpio(r.estado), Limpio(r.mensaje), avisos})
        linea += kCampo + campo;
    return linea + "\n";
}

std::optional<ResultadoModelo> LeeLineaResultado(std::string_view linea) {
    if (linea.empty() || linea[0] != '=') return std::nullopt;
    auto campos = Separa(linea.substr(1), kCampo);
    // A line that only starts with "=" but has another shape counts as noise.
    if (campos.size() != 9 || !campos[0].empty()) return std::nullopt;
    ResultadoModelo r;
    r.modelo = campos[1];
    r.fichero = campos[2];
    auto registros = TextoAEntero(campos[3]);
    r.registros = registros ? *registros : -1;
    r.total = campos[4];
    auto errores = TextoAEntero(campos[5]);
    // An unreadable error count becomes one error rather than none.
    r.errores = errores ? static_cast<int>(*errores) : 1;
    r.estado = campos[6];
    r.mensaje = campos[7];
    if (!campos[8].empty()) r.avisos = Separa(campos[8], kAviso);
    return r;
}

std::vector<ResultadoModelo> ResultadosDeTrabajador(const ProcesoTerminado& t, int empresa,
                                                    const std::vector<std::string>& modelos) {
    std::vector<ResultadoModelo> leidos;
    std::string ruido;
    std::istringstream in(t.salida);
    for (std::string linea; std::getline(in, linea);) {
        if (auto r = LeeLineaResultado(linea))
            leidos.push_back(*r);
        else if (!linea.empty())
            ruido += (ruido.empty() ? "" : " ") + linea;
    }
    std::vector<ResultadoModelo> filas;
    for (const auto& modelo : modelos) {
        // If a return was reported twice, the first line wins.
        auto it = std::find_if(leidos.begin(), leidos.end(),
                               [&](const ResultadoModelo& r) { return r.modelo == modelo; });
        ResultadoModelo r;
        if (it != leidos.end()) {
            r = *it;
        } else {
            r.modelo = modelo;
            r.estado = kFallido;
            r.errores = 1;
            r.mensaje = FinAnomalo(t, ruido);
        }
        r.empresa = empresa;
        filas.push_back(r);
    }
    return filas;
}

}  // namespace modelos
