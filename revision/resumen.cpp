#include "revision/resumen.h"

#include <fstream>
#include <map>
#include <sstream>

#include "models/115_180/disenos115_180.h"
#include "models/303/fichero303.h"
#include "models/340/disenos340.h"
#include "models/347/disenos347.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/registro.h"
#include "support/texto.h"

namespace modelos {
namespace {

using Campos = std::map<std::string, std::string>;

std::vector<std::string> Registros(const std::filesystem::path& fichero) {
    std::ifstream f(fichero, std::ios::binary);
    if (!f) throw Error("No se puede leer el fichero " + fichero.string() + ".");
    // In one read: a 340 of a large company has hundreds of thousands of records.
    std::ostringstream contenido;
    contenido << f.rdbuf();
    const std::string todo = std::move(contenido).str();
    std::vector<std::string> registros;
    for (std::size_t i = 0; i < todo.size();) {
        const auto fin = todo.find("\r\n", i);
        registros.push_back(todo.substr(i, fin == std::string::npos ? std::string::npos : fin - i));
        if (fin == std::string::npos) break;
        i = fin + 2;
    }
    return registros;
}

Campos Lee(const Diseno& diseno, const std::string& registro) {
    return LeeRegistro(diseno, registro);
}

// An amount of the file: its digits with two decimals, negative with an "N"
// in its sign position.
std::string Importe(const Campos& c, const std::string& campo, const std::string& signo = {}) {
    const auto valor = TextoAEntero(c.at(campo));
    if (!valor) throw Error("El campo " + campo + " del fichero no es un importe.");
    const bool negativo = !signo.empty() && c.at(signo) == "N";
    return FormateaMascara((negativo ? -1.0 : 1.0) * static_cast<double>(*valor) / 100, "0.00");
}

std::string Numero(const Campos& c, const std::string& campo) {
    const auto valor = TextoAEntero(c.at(campo));
    return valor ? std::to_string(*valor) : Recorta(c.at(campo));
}

void Resume347(const std::vector<std::string>& r, Resumen& s) {
    const Campos c = Lee(DisenoDeclarante347(), r.at(0));
    s.periodo = "ejercicio " + c.at("EJERCICIO");
    s.totales = {{"Declarados", Numero(c, "NUMERO_DECLARADOS")},
                 {"Importe total", Importe(c, "IMPORTE_TOTAL", "SIGNO_TOTAL")}};
}

void Resume340(const std::vector<std::string>& r, Resumen& s) {
    const Campos c = Lee(DisenoDeclarante340(), r.at(0));
    s.periodo = "periodo " + c.at("PERIODO") + " de " + c.at("EJERCICIO");
    std::map<std::string, long long> libros;
    for (std::size_t i = 1; i < r.size(); ++i)
        ++libros[r[i].size() > 98 ? r[i].substr(98, 1) : "?"];
    for (const auto& [libro, lineas] : libros)
        s.totales.emplace_back("Líneas del libro " + libro, std::to_string(lineas));
    if (libros.empty()) s.totales.emplace_back("Líneas", "0");
}

void Resume303(const std::vector<std::string>& r, Resumen& s) {
    const Campos c = Lee(Diseno303(), r.at(0));
    s.periodo = "periodo " + c.at("Periodo") + " de " + c.at("Ejercicio");
    const std::string ingreso = Importe(c, "AIngresar"), devolucion = Importe(c, "ADevolver");
    if (devolucion != "0,00")
        s.totales = {{"Resultado a devolver", devolucion}};
    else
        s.totales = {{"Resultado a ingresar", ingreso}};
}

void Resume115(const std::vector<std::string>& r, Resumen& s) {
    const Campos c = Lee(Diseno115(), r.at(0));
    s.periodo = "periodo " + c.at("PERIODO") + " de " + c.at("EJERCICIO");
    s.totales = {{"Perceptores", Numero(c, "PERCEPTORES")},
                 {"Base de retenciones", Importe(c, "BASE_RETENCIONES")},
                 {"Retenciones", Importe(c, "RETENCIONES")}};
}

void Resume180(const std::vector<std::string>& r, Resumen& s) {
    const Campos c = Lee(Diseno180Declarante(), r.at(0));
    s.periodo = "ejercicio " + c.at("EJERCICIO");
    s.totales = {{"Perceptores", Numero(c, "PERCEPTORES")},
                 {"Base de retenciones", Importe(c, "BASE_RETENCIONES", "SIGNO_BASE")},
                 {"Retenciones", Importe(c, "RETENCIONES")}};
}

}  // namespace

Resumen ResumenFichero(const std::string& modelo, const std::filesystem::path& fichero,
                       const std::string& periodo) {
    const std::vector<std::string> registros = Registros(fichero);
    if (registros.empty()) throw Error("El fichero " + fichero.string() + " está vacío.");
    Resumen s;
    s.fichero = fichero;
    s.registros = static_cast<long long>(registros.size());
    try {
        if (modelo == "347") Resume347(registros, s);
        if (modelo == "340") Resume340(registros, s);
        if (modelo == "303") Resume303(registros, s);
        if (modelo == "115") Resume115(registros, s);
        if (modelo == "180") Resume180(registros, s);
    } catch (const std::out_of_range&) {
        throw Error("El fichero " + fichero.string() + " no tiene el diseño del modelo " + modelo +
                    ".");
    }
    if (!periodo.empty()) s.periodo = periodo;
    return s;
}

std::string ResumenEnTexto(const Resumen& s) {
    std::string texto = "Fichero: " + s.fichero.string() + "\n";
    texto += "Registros: " + std::to_string(s.registros) + "\n";
    texto += "Periodo: " + s.periodo + "\n";
    for (const auto& [etiqueta, valor] : s.totales) texto += etiqueta + ": " + valor + "\n";
    return texto;
}

}  // namespace modelos
