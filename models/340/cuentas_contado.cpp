/*
 * Reads and rewrites the Cuentas section of an INI settings file and keeps every other line as
 * stored. Lee splits the file into lines and notes whether it uses CRLF line ends. It also notes
 * whether its bytes are not valid UTF-8, which is taken to mean Windows code page 1252.
 * LeeCuentasContado converts values out of that page and GuardaCuentasContado converts them back,
 * so a save keeps the file's encoding and line ends. Escribe writes a temporary file beside the
 * target and renames it over the target only once it is complete.
 */
#include "models/340/cuentas_contado.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "support/configuracion.h"
#include "support/error.h"
#include "support/texto.h"

namespace fs = std::filesystem;

namespace modelos {
namespace {

// Matched without regard to letter case, through Mayusculas on both sides.
constexpr std::string_view kSeccion = "Cuentas";

// The settings file as the program sees it: its lines without line ends, and
// how it was written, so that a save gives back the same kind of file.
struct FicheroIni {
    std::vector<std::string> lineas;  // bytes as stored
    bool crlf = false;
    bool cp1252 = false;  // written by a Windows program in its code page
};

// Example: "é" stored as C3 A9 passes, while a lone E9, as code page 1252 stores it, fails. A
// sequence cut short by the end of the text fails. Lead bytes C0 and C1, which can only start
// overlong forms, are refused.
bool EsUtf8Valido(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int resto = b < 0x80             ? 0
                          : (b & 0xE0) == 0xC0 ? 1
                          : (b & 0xF0) == 0xE0 ? 2
                          : (b & 0xF8) == 0xF0 ? 3
                                               : -1;
        if (resto < 0 || (b & 0xFE) == 0xC0 || i + resto >= s.size()) return false;
        for (int k = 1; k <= resto; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(resto) + 1;
    }
    return true;
}

// Only spaces and tabs are trimmed. A text made only of them gives empty.
std::string SinEspacios(std::string_view s) {
    const auto inicio = s.find_first_not_of(" \t");
    if (inicio == std::string_view::npos) return {};
    return std::string(s.substr(inicio, s.find_last_not_of(" \t") - inicio + 1));
}

// The name of a section header line ("[Cuentas]"), or nullopt for any other line.
std::optional<std::string> Seccion(std::string_view linea) {
    const std::string t = SinEspacios(linea);
    // Example: "  [ Cuentas ] x" gives "Cuentas", and text after the closing bracket is ignored.
    // "[Cuentas" without a bracket is not a header.
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    const auto cierre = t.find(']');
    if (cierre == std::string::npos) return std::nullopt;
    return SinEspacios(std::string_view(t).substr(1, cierre - 1));
}

bool EsSeccionCuentas(std::string_view linea) {
    const auto nombre = Seccion(linea);
    return nombre && Mayusculas(*nombre) == Mayusculas(kSeccion);
}

// Turns an errno value into a message. Four common cases get their own wording; any other value
// gets the C library's text.
std::string Motivo(int codigo) {
    switch (codigo) {
        case ENOENT:
            return "el directorio no existe";
        case EACCES:
        case EPERM:
            return "no hay permiso";
        case EROFS:
            return "el disco es de solo lectura";
        case ENOSPC:
            return "no queda espacio en el disco";
        default:
            return std::strerror(codigo);
    }
}

FicheroIni Lee(const fs::path& ini) {
    FicheroIni f;
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, gives no lines, LF ends and UTF-8.
    // The first save then writes a new file in that form.
    if (!fs::exists(ini, ec)) return f;
    std::ifstream entrada(ini, std::ios::binary);
    if (!entrada)
        throw Error("No se puede leer el fichero de configuración " + ini.string() + ": " +
                    Motivo(errno));
    std::string bytes((std::istreambuf_iterator<char>(entrada)), {});
    if (entrada.bad())
        throw Error("No se puede leer el fichero de configuración " + ini.string() + ".");
    // The UTF-8 byte order mark is dropped before the encoding check, and a save writes the file
    // without it.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    f.cp1252 = !EsUtf8Valido(bytes);
    // A single CRLF anywhere makes the whole file count as CRLF when it is saved.
    f.crlf = bytes.find("\r\n") != std::string::npos;

    std::size_t inicio = 0;
    // A final line end adds no empty last line, and a last line with no line end is still kept.
    // Example: "a\n\nb" gives "a", "" and "b".
    while (inicio < bytes.size()) {
        auto fin = bytes.find('\n', inicio);
        if (fin == std::string::npos) fin = bytes.size();
        std::string linea = bytes.substr(inicio, fin - inicio);
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        f.lineas.push_back(std::move(linea));
        inicio = fin + 1;
    }
    return f;
}

// The value of a "key=value" line, blanks around it and enclosing quotes removed.
std::optional<std::string> Valor(std::string_view linea) {
    // Example: C0 = "430000001" gives 430000001. Quotes are removed only when both ends carry the
    // same kind. A line without = gives nullopt, so LeeCuentasContado skips it.
    const auto igual = linea.find('=');
    if (igual == std::string_view::npos) return std::nullopt;
    std::string valor = SinEspacios(linea.substr(igual + 1));
    if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') &&
        valor.back() == valor.front())
        valor = valor.substr(1, valor.size() - 2);
    return valor;
}

void Escribe(const fs::path& ini, const std::string& contenido) {
    // The user's configuration folder may not exist yet.
    std::error_code creada;
    // A failure to create the folder is ignored here; opening the temporary file then reports it.
    if (ini.has_parent_path()) fs::create_directories(ini.parent_path(), creada);
    fs::path temporal = ini;
    // The process id keeps two processes saving at once from writing the same temporary file.
    temporal += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream salida(temporal, std::ios::binary | std::ios::trunc);
        if (!salida)
            throw Error("No se puede guardar el fichero de configuración " + ini.string() + ": " +
                        Motivo(errno));
        salida << contenido;
        salida.flush();
        // Checked after flush, so a failed write is reported before the target is touched, and the
        // partial temporary file is removed.
        if (!salida) {
            const int codigo = errno;
            salida.close();
            std::error_code ec;
            fs::remove(temporal, ec);
            throw Error("No se puede guardar el fichero de configuración " + ini.string() + ": " +
                        Motivo(codigo));
        }
    }
    std::error_code ec;
    const auto anterior = fs::status(ini, ec);
    // The new file takes the permissions of the file it replaces rather than those of a newly
    // created one.
    if (!ec && fs::exists(anterior)) fs::permissions(temporal, anterior.permissions(), ec);
    // Renaming within one directory replaces the target in a single step, so a reader sees either
    // the old file or the new one whole.
    fs::rename(temporal, ini, ec);
    if (ec) {
        std::error_code ignorado;
        fs::remove(temporal, ignorado);
        throw Error("No se puede guardar el fichero de configuración " + ini.string() + ": " +
                    ec.message());
    }
}

}  // namespace

fs::path FicheroCuentasContado(const fs::path& dirPrograma) {
    return FicheroConfiguracion(dirPrograma, "Modelos.ini");
}

std::vector<std::string> LeeCuentasContado(const fs::path& ini) {
    const FicheroIni f = Lee(ini);
    std::vector<std::string> cuentas;
    bool dentro = false;
    for (const std::string& linea : f.lineas) {
        // Every header line is handled here and never read as a value. The first header after the
        // section ends the reading.
        if (Seccion(linea)) {
            // Only the first section of that name counts, as for the Windows settings calls.
            if (dentro) break;
            dentro = EsSeccionCuentas(linea);
            continue;
        }
        // Lines starting with ; are comments. A blank line has no = and is dropped by Valor.
        if (!dentro || SinEspacios(linea).starts_with(";")) continue;
        if (auto valor = Valor(linea)) cuentas.push_back(f.cp1252 ? Cp1252AUtf8(*valor) : *valor);
    }
    return cuentas;
}

void GuardaCuentasContado(const fs::path& ini, const std::vector<std::string>& cuentas) {
    const FicheroIni f = Lee(ini);
    const std::string fin = f.crlf ? "\r\n" : "\n";

    std::string contenido;
    bool dentro = false;
    for (const std::string& linea : f.lineas) {
        // Every section named Cuentas is left out, header included, and so are its key names.
        // Lines before the first header are kept. The list is then written as one section at the
        // end of the file.
        if (Seccion(linea)) dentro = EsSeccionCuentas(linea);
        if (!dentro) contenido += linea + fin;
    }
    if (!cuentas.empty()) {
        contenido += "[" + std::string(kSeccion) + "]" + fin;
        for (std::size_t i = 0; i < cuentas.size(); ++i) {
            // A line break inside an account would split its key line, so the whole save is
            // refused before anything is written.
            if (cuentas[i].find_first_of("\r\n") != std::string::npos)
                throw Error("La cuenta \"" + cuentas[i] + "\" contiene un salto de línea.");
            contenido += "C" + std::to_string(i) + "=" +
                         (f.cp1252 ? Utf8ACp1252(cuentas[i]) : cuentas[i]) + fin;
        }
    }
    Escribe(ini, contenido);
}

}  // namespace modelos
