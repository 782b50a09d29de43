/*
 * Reads and writes the semicolon-separated text. FilasCsv splits it with a small state machine
 * that knows whether it is inside quotes. CitaCsv quotes a field only when it holds a separator, a
 * quote or a line end. CabeceraCsv turns the first record into a normalized line for comparing
 * headers.
 */
#include "empresa/csv.h"

#include <fstream>
#include <sstream>

#include "support/error.h"
#include "support/texto.h"

namespace modelos {

std::string CitaCsv(const std::string& v) {
    if (v.find_first_of(";\"\r\n") == std::string::npos) return v;
    std::string c = "\"";
    // For a"b this gives "a""b".
    for (char ch : v) c += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return c + "\"";
}

std::vector<std::vector<std::string>> FilasCsv(std::string_view t) {
    if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
    // Starts with one record of one empty field; each ';' adds a field and each '\n' adds a
    // record.
    std::vector<std::vector<std::string>> filas(1, std::vector<std::string>(1));
    bool comillas = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        auto& campo = filas.back().back();
        if (comillas) {
            // Inside quotes a doubled quote is one quote, and ';', '\r' and '\n' are kept as text.
            if (c == '"' && i + 1 < t.size() && t[i + 1] == '"')
                campo += '"', ++i;
            else if (c == '"')
                comillas = false;
            else
                campo += c;
        } else if (c == '"') {
            // A quote opens quoting even in the middle of a field: ab"c;d" gives the single field
            // abc;d.
            comillas = true;
        } else if (c == ';') {
            filas.back().emplace_back();
        } else if (c == '\n') {
            filas.emplace_back(1);
        } else if (c != '\r') {
            // Outside quotes '\r' is dropped, so CRLF and LF line ends read the same.
            campo += c;
        }
    }
    // Blank lines (and the end of the last line) carry nothing.
    std::erase_if(filas, [](const auto& f) { return f.size() == 1 && Recorta(f[0]).empty(); });
    return filas;
}

std::string LeeCsv(const std::filesystem::path& fichero) {
    std::ifstream f(fichero, std::ios::binary);
    if (!f) throw Error("No se puede leer el fichero " + fichero.string() + ".");
    std::ostringstream texto;
    texto << f.rdbuf();
    return texto.str();
}

std::string CabeceraCsv(const std::vector<std::vector<std::string>>& filas) {
    std::string cabecera;
    if (!filas.empty())
        for (std::size_t c = 0; c < filas[0].size(); ++c)
            cabecera += (c ? ";" : "") + Minusculas(Recorta(filas[0][c]));
    return cabecera;
}

}  // namespace modelos
