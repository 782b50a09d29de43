#include "revision/resumen.h"

#include <fstream>
#include <map>
#include <string_view>
#include <vector>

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

// What the summaries read of a file: its first record, how many records it
// has, and how many of the others carry each book letter (model 340).
struct Registros {
    std::string primero;
    long long cuenta = 0;
    std::map<std::string, long long> libros;
};

// Record by record, never the whole file in memory: a 340 of a large company
// has hundreds of thousands of records.
Registros LeeRegistros(const std::filesystem::path& fichero) {
    std::ifstream f(fichero, std::ios::binary);
    if (!f) throw Error("No se puede leer el fichero " + fichero.string() + ".");
    Registros r;
    const auto anota = [&r](std::string_view registro) {
        if (r.cuenta++ == 0)
            r.primero = registro;
        else
            ++r.libros[registro.size() > 98 ? std::string(registro.substr(98, 1)) : "?"];
    };
    std::vector<char> bloque(1 << 20);
    std::string pendiente;
    while (f.read(bloque.data(), static_cast<std::streamsize>(bloque.size())) || f.gcount() > 0) {
        pendiente.append(bloque.data(), static_cast<std::size_t>(f.gcount()));
        std::size_t i = 0;
        for (std::size_t fin; (fin = pendiente.find("\r\n", i)) != std::string::npos; i = fin + 2)
            anota(std::string_view(pendiente).substr(i, fin - i));
        pendiente.erase(0, i);
    }
    if (!pendiente.empty()) anota(pendiente);
    return r;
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

void Resume347(const Registros& r, Resumen& s) {
    const Campos c = Lee(DisenoDeclarante347(), r.primero);
    s.periodo = "ejercicio " + c.at("EJERCICIO");
    s.totales = {{"Declarados", Numero(c, "NUMERO_DECLARADOS")},
                 {"Importe total", Importe(c, "IMPORTE_TOTAL", "SIGNO_TOTAL")}};
}

void Resume340(const Registros& r, Resumen& s) {
    const Campos c = Lee(DisenoDeclarante340(), r.primero);
    s.periodo = "periodo " + c.at("PERIODO") + " de " + c.at("EJERCICIO");
    for (const auto& [libro, lineas] : r.libros)
        s.totales.emplace_back("Líneas del libro " + libro, std::to_string(lineas));
    if (r.libros.empty()) s.totales.emplace_back("Líneas", "0");
}

void Resume303(const Registros& r, Resumen& s) {
    const Campos c = Lee(Diseno303(), r.primero);
    s.periodo = "periodo " + c.at("Periodo") + " de " + c.at("Ejercicio");
    const std::string ingreso = Importe(c, "AIngresar"), devolucion = Importe(c, "ADevolver");
    if (devolucion != "0,00")
        s.totales = {{"Resultado a devolver", devolucion}};
    else
        s.totales = {{"Resultado a ingresar", ingreso}};
}

void Resume115(const Registros& r, Resumen& s) {
    const Campos c = Lee(Diseno115(), r.primero);
    s.periodo = "periodo " + c.at("PERIODO") + " de " + c.at("EJERCICIO");
    s.totales = {{"Perceptores", Numero(c, "PERCEPTORES")},
                 {"Base de retenciones", Importe(c, "BASE_RETENCIONES")},
                 {"Retenciones", Importe(c, "RETENCIONES")}};
}

void Resume180(const Registros& r, Resumen& s) {
    const Campos c = Lee(Diseno180Declarante(), r.primero);
    s.periodo = "ejercicio " + c.at("EJERCICIO");
    s.totales = {{"Perceptores", Numero(c, "PERCEPTORES")},
                 {"Base de retenciones", Importe(c, "BASE_RETENCIONES", "SIGNO_BASE")},
                 {"Retenciones", Importe(c, "RETENCIONES")}};
}

}  // namespace

Resumen ResumenFichero(const std::string& modelo, const std::filesystem::path& fichero,
                       const std::string& periodo) {
    const Registros registros = LeeRegistros(fichero);
    if (registros.cuenta == 0) throw Error("El fichero " + fichero.string() + " está vacío.");
    Resumen s;
    s.fichero = fichero;
    s.registros = registros.cuenta;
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
