/*
 * Turns each ResultadoModelo row into the batch summary in three forms: an aligned table for the
 * terminal, a semicolon-separated CSV and a JSON array. The table and the CSV share the cells
 * built by Celdas, in the column order of kCabecera. The JSON has its own objects, where an
 * unknown count or an empty file name or total becomes null. EscribeResumen writes the CSV and
 * JSON texts line by line through FicheroSalida and confirms each file only after its last line.
 */
#include "cli/resumen_lote.h"

#include <algorithm>
#include <cstdio>

#include "support/fichero_salida.h"
#include "support/numeros.h"

namespace modelos {

namespace {

const std::vector<std::string> kCabecera = {"empresa", "modelo",  "fichero", "registros", "total",
                                            "avisos",  "errores", "estado",  "mensaje"};

std::string Codigo(int empresa) {
    return FormateaEntero(empresa, 3);
}

std::string Registros(const ResultadoModelo& r) {
    // A negative count means there is none to show, so the cell is left empty; the JSON writes
    // null instead.
    return r.registros < 0 ? std::string() : std::to_string(r.registros);
}

// The error and then the warnings, for the one column that holds texts.
std::string Mensajes(const ResultadoModelo& r) {
    std::string m = r.mensaje;
    // For example, an empty mensaje with warnings "a" and "b" gives "a | b"; mensaje "x" gives "x
    // | a | b".
    for (const auto& a : r.avisos) m += (m.empty() ? "" : " | ") + a;
    return m;
}

std::vector<std::string> Celdas(const ResultadoModelo& r) {
    // The order must match kCabecera, because the table and the CSV put these cells under those
    // headings by position.
    return {Codigo(r.empresa),
            r.modelo,
            r.fichero,
            Registros(r),
            r.total,
            std::to_string(r.avisos.size()),
            std::to_string(r.errores),
            r.estado,
            Mensajes(r)};
}

// Characters, not bytes: the texts are UTF-8.
size_t Ancho(const std::string& s) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "ñ", two bytes,
    // counts as one and the columns stay aligned.
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string CeldaCsv(const std::string& s) {
    // Quotes only a cell holding the separator, a quote or a line break; inner quotes are doubled,
    // so a"b becomes "a""b".
    if (s.find_first_of(";\"\r\n") == std::string::npos) return s;
    std::string r = "\"";
    for (char c : s) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

std::string CadenaJson(const std::string& s) {
    std::string r = "\"";
    // Taken as unsigned so that bytes from 0x80 up, the UTF-8 of accented letters, are copied as
    // they are instead of comparing as negative and being escaped.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            r += buf;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r + "\"";
}

std::string ObjetoJson(const ResultadoModelo& r) {
    std::string avisos;
    for (const auto& a : r.avisos) avisos += (avisos.empty() ? "" : ", ") + CadenaJson(a);
    return "{\"empresa\": " + std::to_string(r.empresa) + ", \"modelo\": " + CadenaJson(r.modelo) +
           ", \"fichero\": " + (r.fichero.empty() ? "null" : CadenaJson(r.fichero)) +
           ", \"registros\": " + (r.registros < 0 ? "null" : std::to_string(r.registros)) +
           ", \"total\": " + (r.total.empty() ? "null" : CadenaJson(r.total)) + ", \"avisos\": [" +
           avisos + "], \"errores\": " + std::to_string(r.errores) +
           ", \"estado\": " + CadenaJson(r.estado) + ", \"mensaje\": " + CadenaJson(r.mensaje) +
           "}";
}

void Escribe(const std::filesystem::path& destino, const std::string& texto) {
    FicheroSalida f(destino);
    std::string_view resto = texto;
    while (!resto.empty()) {
        auto fin = resto.find('\n');
        f.Linea(resto.substr(0, fin));
        resto.remove_prefix(fin == std::string_view::npos ? resto.size() : fin + 1);
    }
    f.Confirma();
}

}  // namespace

std::string TablaResumen(const std::vector<ResultadoModelo>& filas) {
    std::vector<std::vector<std::string>> tabla{kCabecera};
    // Only the terminal table gets capitalised headings; the CSV writes kCabecera as it is.
    for (auto& c : tabla[0]) c[0] = static_cast<char>(std::toupper(c[0]));
    for (const auto& r : filas) tabla.push_back(Celdas(r));
    std::vector<size_t> anchos(kCabecera.size(), 0);
    for (const auto& fila : tabla)
        for (size_t i = 0; i < fila.size(); ++i) anchos[i] = std::max(anchos[i], Ancho(fila[i]));
    std::string texto;
    for (const auto& fila : tabla) {
        std::string linea;
        for (size_t i = 0; i < fila.size(); ++i) {
            linea += fila[i];
            // Pads to the column width plus a gap of two spaces; the last column is not padded.
            if (i + 1 < fila.size()) linea += std::string(anchos[i] - Ancho(fila[i]) + 2, ' ');
        }
        while (!linea.empty() && linea.back() == ' ') linea.pop_back();
        texto += linea + "\n";
    }
    return texto;
}

std::string ResumenCsv(const std::vector<ResultadoModelo>& filas) {
    auto fila = [](const std::vector<std::string>& celdas) {
        std::string linea;
        for (const auto& c : celdas) linea += (linea.empty() ? "" : ";") + CeldaCsv(c);
        return linea + "\n";
    };
    std::string texto = "\xEF\xBB\xBF" + fila(kCabecera);
    for (const auto& r : filas) texto += fila(Celdas(r));
    return texto;
}

std::string ResumenJson(const std::vector<ResultadoModelo>& filas) {
    std::string texto = "[\n";
    for (size_t i = 0; i < filas.size(); ++i)
        texto += "  " + ObjetoJson(filas[i]) + (i + 1 < filas.size() ? ",\n" : "\n");
    return texto + "]\n";
}

void EscribeResumen(const std::filesystem::path& directorio,
                    const std::vector<ResultadoModelo>& filas) {
    Escribe(directorio / "resumen.csv", ResumenCsv(filas));
    Escribe(directorio / "resumen.json", ResumenJson(filas));
}

}  // namespace modelos
