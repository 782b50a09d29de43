/*
 * Builds Spanish command-line help on top of CLI11. A formatter subclass replaces CLI11's captions
 * and lists each named, non-empty option group after the usage and positionals. It aligns each
 * option's description at a fixed column and wraps it word by word, counting characters rather
 * than bytes. PreparaAyuda installs that formatter, the default group, the help flag and the
 * failure message on the program's parser. AnadeOrden adds a subcommand under "Órdenes" with a
 * help flag of its own, and PieDeExportar and PieDeVer return the fixed texts that follow the
 * options in those orders' help.
 */
#include "cli/ayuda.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <sstream>
#include <vector>

#include "cli/mensajes_uso.h"

namespace modelos {

namespace {

constexpr const char* kAyuda = "-h,--help";
constexpr const char* kDescripcionAyuda = "muestra esta ayuda y termina";

constexpr std::size_t kColumna = 34;  // where descriptions start
constexpr std::size_t kAncho = 100;   // longest line before a description wraps

// Columns counted in characters, not bytes: "CÓDIGO" is six wide.
std::size_t Ancho(const std::string& texto) {
    std::size_t n = 0;
    // Every byte counts except UTF-8 continuation bytes (10xxxxxx), so each character counts once
    // whatever its length: "Ó" is the two bytes 0xC3 0x93, and only the first adds one.
    for (unsigned char c : texto) n += (c & 0xC0) != 0x80;
    return n;
}

// CLI11's help in Spanish: its labels, one blank line between groups, and
// option lines aligned and wrapped by characters.
class FormateadorEspanol : public CLI::Formatter {
  public:
    FormateadorEspanol() {
        label("Usage", "Uso");
        label("OPTIONS", "OPCIONES");
        label("SUBCOMMAND", "ORDEN");
        label("SUBCOMMANDS", "ÓRDENES");
        label("Positionals", "Argumentos");
        label("REQUIRED", "(obligatorio)");
        label("Needs", "Necesita");
        label("Excludes", "Excluye");
        label("Env", "Entorno");
        label("TEXT", "TEXTO");
        label("INT", "ENTERO");
        // CLI11's own layout uses the same column that make_option pads to below.
        column_width(kColumna);
    }

    std::string make_help(const CLI::App* app, std::string nombre,
                          CLI::AppFormatMode modo) const override {
        // A subcommand shown expanded inside another's help keeps CLI11's expanded form.
        if (modo == CLI::AppFormatMode::Sub) return make_expanded(app);
        std::string texto = make_description(app) + make_usage(app, nombre) + make_positionals(app);
        // Groups come in the order CLI11 records them; the unnamed group, and any group with only
        // positionals, adds nothing.
        for (const std::string& grupo : app->get_groups()) {
            auto opciones = app->get_options([&grupo](const CLI::Option* o) {
                return o->get_group() == grupo && o->nonpositional();
            });
            if (!grupo.empty() && !opciones.empty()) texto += make_group(grupo, false, opciones);
        }
        // A blank line always separates the subcommands from the footer.
        return texto + make_subcommands(app, modo) + "\n" + make_footer(app);
    }

    std::string make_option(const CLI::Option* opcion, bool posicional) const override {
        // The name column is two spaces of indent, the option's names and its type or requirement
        // text.
        std::string nombre = "  " + make_option_name(opcion, posicional) + make_option_opts(opcion);
        std::string linea = nombre;
        // A name shorter than 34 characters is padded out to column 34, so a 20-character name
        // gets 14 spaces; a name of 34 or more leaves its description to start on the next line at
        // column 34.
        if (Ancho(nombre) < kColumna)
            linea += std::string(kColumna - Ancho(nombre), ' ');
        else
            linea += "\n" + std::string(kColumna, ' ');
        std::size_t ancho = kColumna;
        bool primera = true;
        for (const std::string& palabra : Palabras(make_option_desc(opcion))) {
            // The space plus the word must end by column 100. At column 95, a 6-character word
            // needs 95 + 1 + 6 = 102 and so starts a new line at 34. The first word of a line is
            // never moved, so a word over 66 characters still goes out whole.
            if (!primera && ancho + 1 + Ancho(palabra) > kAncho) {
                linea += "\n" + std::string(kColumna, ' ');
                ancho = kColumna;
                primera = true;
            }
            if (!primera) {
                linea += ' ';
                ++ancho;
            }
            linea += palabra;
            ancho += Ancho(palabra);
            primera = false;
        }
        return linea + "\n";
    }

  private:
    static std::vector<std::string> Palabras(const std::string& texto) {
        std::vector<std::string> palabras;
        std::istringstream entrada(texto);
        // Splitting on whitespace turns runs of spaces and line breaks in a description into
        // single spaces.
        for (std::string p; entrada >> p;) palabras.push_back(p);
        return palabras;
    }
};

}  // namespace

void PreparaAyuda(CLI::App& app) {
    app.formatter(std::make_shared<FormateadorEspanol>());
    // option_defaults apply to options created after this call, which puts the help flag below and
    // later options in "Opciones", a named group that make_help lists.
    app.option_defaults()->group("Opciones");
    app.set_help_flag(kAyuda, kDescripcionAyuda);
    // CLI11 passes its parse errors to MensajeDeUso to build the message shown.
    app.failure_message(MensajeDeUso);
}

CLI::App* AnadeOrden(CLI::App& app, const std::string& nombre, const std::string& descripcion) {
    CLI::App* orden = app.add_subcommand(nombre, descripcion);
    // This is the group the order appears under in its parent's help, not the group of its own
    // options.
    orden->group("Órdenes");
    // Made again so that it falls in the order's own group "Opciones".
    orden->set_help_flag(kAyuda, kDescripcionAyuda);
    return orden;
}

// The text goes out as written, line breaks and indents included; make_option's wrapping does not
// apply to a footer.
std::string PieDeExportar() {
    return R"(Periodos (--periodo), por nombre o por código:
  1 a 4     los trimestres: "Primer Trimestre", "Segundo Trimestre", "Tercer Trimestre",
            "Cuarto Trimestre"
  11 a 22   los meses: 11 "Enero", 12 "Febrero", ... 22 "Diciembre"
  340, 303  solo los periodos ya liquidados en Vantora. Sin --periodo se toma el primero
            liquidado del ejercicio (como en la ventana) y se avisa de cuál es.
  115       --periodo es obligatorio; da las fechas del periodo.
  180       sin --periodo, las fechas son las del Primer Trimestre (del 1 de enero al 31
            de marzo), como en la ventana; para el año entero, --desde 01/01/AAAA
            --hasta 31/12/AAAA. --desde y --hasta mandan sobre el periodo.
  347       sin --desde ni --hasta, el ejercicio de la empresa (del día siguiente al
            cierre anterior hasta el cierre).

Rangos (--centros, --diarios): DESDE:HASTA, códigos de hasta 4 caracteres. Por
omisión ":ZZZZ", es decir, desde el principio (DESDE vacío) hasta "ZZZZ": todos los
códigos de cifras y mayúsculas.

Fechas DD/MM/AAAA; importes con coma decimal (3005,06).

El fichero se escribe en --salida con el nombre de su modelo (OP2023.347,
"Primer Trimestre_2023.340", RET2023.115, RET2023.180, "Cuarto Trimestre_2023.303")
y sustituye a otro del mismo nombre; su ruta sale por la salida estándar.
Estado de salida: 0 fichero escrito, 1 error de los datos o de la ejecución, 2 error
de uso.)";
}

std::string PieDeVer() {
    return R"(Lee cualquier fichero que escribe el programa (347, 340, 115, 180 y 303, en el diseño
clásico o en uno en vigor) y reconoce el modelo y el diseño por su contenido. Cada campo
sale con su nombre, sus posiciones, el texto escrito y el valor que guarda. En un diseño
en vigor se comprueba además cada campo como lo comprueba la Agencia (constantes, valores
del periodo, cifras en los campos numéricos, signos, fórmulas de los totales) y cada
incumplimiento sale como un error que nombra el campo, su posición y la regla.
Estado de salida: 0 fichero leído y conforme, 1 fichero que no se puede leer, que no tiene
ningún diseño conocido (el mensaje nombra el primer registro y la posición que no encajan)
o que incumple su diseño, 2 error de uso.)";
}

}  // namespace modelos
