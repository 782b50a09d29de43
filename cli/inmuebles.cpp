/*
 * Runs the "inmuebles" and "subclaves" orders through one routine. Each order is described by a
 * RegistroPropio holding its words and the functions that list, import or export its register.
 * Ejecuta checks the data directory, then either lists, or with a CSV file imports or exports and
 * reports the count. Lista and ListaSubclaves print one company's register from the program's own
 * data file, or a line saying it has none.
 */
#include "cli/inmuebles.h"

#include <filesystem>

#include "cli/opciones.h"
#include "db/datos_propios.h"
#include "empresa/csv_inmuebles.h"
#include "empresa/subclaves190.h"
#include "support/numeros.h"

namespace modelos {
namespace {

std::string Direccion(const Inmueble& i) {
    std::string d;
    // Address parts are joined by single spaces with empty ones skipped, then ", municipality" and
    // " (postcode)" when present. Only NombreVia "Mayor" and CodigoPostal "28001" give "Mayor
    // (28001)", with no comma.
    for (const std::string* t : {&i.TipoVia, &i.NombreVia, &i.Numero, &i.Planta, &i.Puerta})
        if (!t->empty()) d += (d.empty() ? "" : " ") + *t;
    if (!i.Municipio.empty()) d += ", " + i.Municipio;
    if (!i.CodigoPostal.empty()) d += " (" + i.CodigoPostal + ")";
    return d;
}

void Lista(const OpcionesInmuebles& o, std::ostream& salida) {
    const auto inmuebles = InmueblesDe(o.datos, o.empresa);
    const auto ruta = db::RutaDatosPropios(o.datos).string();
    if (inmuebles.empty()) {
        salida << "La empresa " << o.empresa << " no tiene inmuebles en " << ruta << ".\n";
        return;
    }
    salida << "Inmuebles de la empresa " << o.empresa << " (" << ruta << "):\n";
    for (const Inmueble& i : inmuebles)
        salida << "  " << i.Cuenta << "  " << i.Rol << "  situación " << i.Situacion << "  "
               << (i.ReferenciaCatastral.empty() ? "sin referencia" : i.ReferenciaCatastral) << "  "
               << Direccion(i) << "  " << NumeroATexto(i.Porcentaje) << " %\n";
}

void ListaSubclaves(const OpcionesInmuebles& o, std::ostream& salida) {
    const auto subclaves = SubclavesDe(o.datos, o.empresa);
    const auto ruta = db::RutaDatosPropios(o.datos).string();
    if (subclaves.empty()) {
        salida << "La empresa " << o.empresa << " no tiene subclaves del 190 en " << ruta << ".\n";
        return;
    }
    salida << "Subclaves de la clave G del 190 de la empresa " << o.empresa << " (" << ruta
           << "):\n";
    for (const Subclave190& s : subclaves) salida << "  " << s.Cuenta << "  " << s.Subclave << "\n";
}

// One of the program's own registers as the command line handles it: listed,
// or exchanged with a CSV file.
struct RegistroPropio {
    const char* orden;     // "inmuebles"
    const char* singular;  // "inmueble", for the counts
    const char* plural;    // "inmuebles"
    const char* genero;    // "o" or "a": "importados", "importadas"
    void (*lista)(const OpcionesInmuebles&, std::ostream&);
    std::size_t (*importa)(const std::filesystem::path&, int, const std::filesystem::path&);
    std::size_t (*exporta)(const std::filesystem::path&, int, const std::filesystem::path&);
};

// "1 inmueble importado", "3 subclaves importadas".
std::string Cuenta(const RegistroPropio& r, std::size_t n, const char* participio) {
    // Singular with no "s" only for exactly one: n = 0 gives "0 inmuebles importados", and n = 1
    // with genero "a" gives "1 subclave importada".
    const bool uno = n == 1;
    return std::to_string(n) + " " + (uno ? r.singular : r.plural) + " " + participio + r.genero +
           (uno ? "" : "s");
}

int Ejecuta(const RegistroPropio& r, const OpcionesInmuebles& o, std::ostream& salida) {
    std::error_code ec;
    // Checked first, for every action including "listar", so a wrong --datos is always reported as
    // a usage error.
    if (!std::filesystem::is_directory(o.datos, ec))
        throw ErrorUso{"--datos: el directorio de datos " + o.datos + " no existe."};
    if (o.accion == "listar") {
        r.lista(o, salida);
        return 0;
    }
    // Importing and exporting need the file; listing does not.
    if (o.fichero.empty())
        throw ErrorUso{std::string(r.orden) + " " + o.accion + " necesita el FICHERO CSV."};
    if (o.accion == "importar") {
        const std::size_t n = r.importa(o.datos, o.empresa, o.fichero);
        salida << Cuenta(r, n, "importad") << " en " << db::RutaDatosPropios(o.datos).string()
               << ".\n";
    } else {
        // Reached for "exportar" and for any action other than "listar" or "importar".
        const std::size_t n = r.exporta(o.datos, o.empresa, o.fichero);
        salida << Cuenta(r, n, "exportad") << " a " << o.fichero << ".\n";
    }
    return 0;
}

}  // namespace

int Inmuebles(const OpcionesInmuebles& o, std::ostream& salida) {
    // genero "o" gives masculine participles ("importados"); Subclaves passes "a" for feminine
    // ones.
    return Ejecuta(
        {"inmuebles", "inmueble", "inmuebles", "o", &Lista, &ImportaInmuebles, &ExportaInmuebles},
        o, salida);
}

int Subclaves(const OpcionesInmuebles& o, std::ostream& salida) {
    return Ejecuta({"subclaves", "subclave", "subclaves", "a", &ListaSubclaves, &ImportaSubclaves,
                    &ExportaSubclaves},
                   o, salida);
}

}  // namespace modelos
