#include "cli/mensajes_uso.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace modelos {
namespace {

// Edits between two words, a swap of two neighbouring letters counting as one
// ("dmeo" is one edit from "demo").
std::size_t Distancia(const std::string& a, const std::string& b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

std::string Comillas(const std::string& s) {
    return "«" + s + "»";
}

// "a", "a o b", "a, b o c".
std::string Enumera(const std::vector<std::string>& palabras, const std::string& conjuncion) {
    std::string texto;
    for (std::size_t i = 0; i < palabras.size(); ++i) {
        if (i > 0) texto += i + 1 == palabras.size() ? " " + conjuncion + " " : ", ";
        texto += palabras[i];
    }
    return texto;
}

// The order being parsed when the error came: the last subcommand seen, or
// the program itself.
const CLI::App* Contexto(const CLI::App* app) {
    const CLI::App* contexto = app;
    for (const CLI::App* sub : app->get_subcommands()) contexto = sub;
    return contexto;
}

std::string NombreOrden(const CLI::App* app, const CLI::App* contexto) {
    return contexto == app ? app->get_name() : app->get_name() + " " + contexto->get_name();
}

std::vector<std::string> Ordenes(const CLI::App* app) {
    std::vector<std::string> nombres;
    // Orders without a group are the program's own, not the user's.
    for (const CLI::App* sub : app->get_subcommands({}))
        if (!sub->get_group().empty()) nombres.push_back(sub->get_name());
    return nombres;
}

std::vector<std::string> NombresLargos(const CLI::App* contexto) {
    std::vector<std::string> nombres;
    for (const CLI::Option* opcion : contexto->get_options())
        for (const std::string& largo : opcion->get_lnames()) nombres.push_back("--" + largo);
    return nombres;
}

std::string Sugerencia(const std::string& palabra, const std::vector<std::string>& candidatas) {
    const auto parecida = Parecida(palabra, candidatas);
    return parecida ? " ¿Quería decir " + Comillas(*parecida) + "?" : "";
}

std::string NoEsOrden(const CLI::App* app, const std::string& palabra) {
    return Comillas(palabra) + " no es una orden de " + app->get_name() + " (" +
           Enumera(Ordenes(app), "o") + ")." + Sugerencia(palabra, Ordenes(app));
}

// How an option is called in a message: its long name, or the name of a positional.
std::string Nombre(const CLI::Option* opcion) {
    return opcion->get_positional() ? opcion->get_name(true, false) : opcion->get_name(false, true);
}

bool EsBandera(const CLI::Option* opcion) {
    return opcion->get_expected_max() == 0;
}

std::string ConDescripcion(const CLI::Option* opcion) {
    const std::string& descripcion = opcion->get_description();
    return descripcion.empty() ? Nombre(opcion) : Nombre(opcion) + ": " + descripcion;
}

// The option an English message of the parser is about: the one whose name it
// holds (the longest, so that --numero-anterior is not taken for --numero).
const CLI::Option* OpcionNombrada(const CLI::App* contexto, const std::string& texto) {
    const CLI::Option* elegida = nullptr;
    std::size_t largo = 0;
    for (const CLI::Option* opcion : contexto->get_options()) {
        const std::string nombre = Nombre(opcion);
        if (nombre.size() > largo && texto.find(nombre) != std::string::npos) {
            elegida = opcion;
            largo = nombre.size();
        }
    }
    return elegida;
}

// The values given to the option; of a list, those the parser's message names.
std::string Valores(const CLI::Option* opcion, const std::string& mensaje) {
    std::vector<std::string> todos, nombrados;
    for (const std::string& v : opcion->results()) {
        todos.push_back(Comillas(v));
        if (mensaje.find(": " + v + " ") != std::string::npos || mensaje.ends_with(": " + v))
            nombrados.push_back(Comillas(v));
    }
    return Enumera(nombrados.empty() ? todos : nombrados, "y");
}

bool DeAlgunaOrden(const CLI::App* app, const std::string& argumento) {
    const std::string nombre = argumento.substr(0, argumento.find('='));
    for (const CLI::App* orden : app->get_subcommands({})) {
        const auto nombres = NombresLargos(orden);
        if (std::find(nombres.begin(), nombres.end(), nombre) != nombres.end()) return true;
    }
    return false;
}

std::string Sobran(const CLI::App* app, const CLI::App* contexto);

std::string Faltan(const CLI::App* app, const CLI::App* contexto) {
    if (contexto == app) {
        // A word where the order should be is a mistyped order; an option that
        // no order knows is a mistyped option of the program.
        const auto sobran = app->remaining();
        if (!sobran.empty() && !sobran.front().starts_with("-"))
            return NoEsOrden(app, sobran.front());
        if (!sobran.empty() && !DeAlgunaOrden(app, sobran.front())) return Sobran(app, app);
        return "Falta la orden: " + Enumera(Ordenes(app), "o") + ".";
    }
    // A mistyped option leaves the one meant missing: the mistake is the news.
    const auto sobran = contexto->remaining();
    if (std::any_of(sobran.begin(), sobran.end(),
                    [](const std::string& s) { return s.starts_with("-"); }))
        return Sobran(app, contexto);
    std::vector<std::string> faltan;
    for (const CLI::Option* opcion : contexto->get_options())
        if (opcion->get_required() && opcion->count() == 0)
            faltan.push_back(ConDescripcion(opcion));
    if (faltan.empty()) return "Faltan argumentos.";
    if (faltan.size() == 1) return "Falta " + faltan.front() + ".";
    std::string texto = "Faltan:";
    for (const std::string& f : faltan) texto += "\n  " + f;
    return texto;
}

// Words the parser could not place: an unknown option, an unknown order, or
// one argument too many. The first option among them is the likely mistake
// (the words after it are its value).
std::string Sobran(const CLI::App* app, const CLI::App* contexto) {
    std::vector<std::string> sobran = contexto->remaining();
    if (sobran.empty()) sobran = app->remaining();
    if (sobran.empty()) return "Sobran argumentos.";
    auto opcion = std::find_if(sobran.begin(), sobran.end(),
                               [](const std::string& s) { return s.starts_with("-"); });
    if (opcion != sobran.end()) {
        const std::string nombre = opcion->substr(0, opcion->find('='));
        return "La opción " + Comillas(nombre) + " no existe." +
               Sugerencia(nombre, NombresLargos(contexto));
    }
    if (contexto == app) return NoEsOrden(app, sobran.front());
    return "Sobra el argumento " + Comillas(sobran.front()) + ".";
}

// What an option accepts, as its check names it ("de 1 a 999"); empty when
// its check has no such name.
std::string Admitidos(const CLI::Option* opcion) {
    try {
        const std::string nombre = const_cast<CLI::Option*>(opcion)->get_validator(0)->get_name();
        // A description that already lists them needs no second list.
        if (nombre.empty() || opcion->get_description().find(nombre) != std::string::npos)
            return "";
        return " Se admite: " + nombre + ".";
    } catch (const CLI::OptionNotFound&) {
        return "";
    }
}

// The options that are not text take whole numbers (--empresa) or nothing (flags).
std::string NoValido(const CLI::App* contexto, const CLI::Error& e, bool conversion) {
    const CLI::Option* opcion = OpcionNombrada(contexto, e.what());
    if (!opcion) return "Hay un valor no válido.";
    if (EsBandera(opcion)) return "La opción " + Nombre(opcion) + " no lleva valor.";
    if (opcion->results().empty()) return "Valor no válido para " + Nombre(opcion) + ".";
    if (conversion)
        return Nombre(opcion) + ": " + Valores(opcion, e.what()) + " no es un número entero.";
    return Valores(opcion, e.what()) + " no es un valor válido para " + ConDescripcion(opcion) +
           "." + Admitidos(opcion);
}

std::string Cantidad(const CLI::App* contexto, const CLI::Error& e) {
    const CLI::Option* opcion = OpcionNombrada(contexto, e.what());
    if (!opcion) return "Hay una opción con un número de valores que no es el suyo.";
    if (EsBandera(opcion)) return "La opción " + Nombre(opcion) + " no lleva valor.";
    return "La opción " + Nombre(opcion) + " necesita un valor.";
}

// By the error's class: its name is not reliable (an order's extras carry the order's name).
std::string Motivo(const CLI::App* app, const CLI::App* contexto, const CLI::Error& e) {
    if (dynamic_cast<const CLI::RequiredError*>(&e)) return Faltan(app, contexto);
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) return Sobran(app, contexto);
    if (dynamic_cast<const CLI::ConversionError*>(&e)) return NoValido(contexto, e, true);
    if (dynamic_cast<const CLI::ValidationError*>(&e)) return NoValido(contexto, e, false);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) return Cantidad(contexto, e);
    return std::string("Los argumentos no son válidos (") + e.what() + ").";
}

}  // namespace

std::optional<std::string> Parecida(const std::string& palabra,
                                    const std::vector<std::string>& candidatas) {
    std::vector<std::string> empiezan;
    for (const std::string& c : candidatas)
        if (palabra.size() >= 3 && c.starts_with(palabra)) empiezan.push_back(c);
    if (empiezan.size() == 1) return empiezan.front();

    const std::size_t tolerancia = palabra.size() <= 4 ? 1 : 2;
    std::optional<std::string> mejor;
    std::size_t menor = tolerancia + 1;
    for (const std::string& c : candidatas) {
        const std::size_t d = Distancia(palabra, c);
        if (d < menor) {
            menor = d;
            mejor = c;
        }
    }
    return mejor;
}

std::string MensajeDeUso(const CLI::App* app, const CLI::Error& e) {
    const CLI::App* contexto = Contexto(app);
    return Motivo(app, contexto, e) + "\nUse " + Comillas(NombreOrden(app, contexto) + " --help") +
           " para ver todas las opciones.\n";
}

}  // namespace modelos
