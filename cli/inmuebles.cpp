#include "cli/inmuebles.h"

#include <filesystem>

#include "cli/opciones.h"
#include "db/datos_propios.h"
#include "empresa/csv_inmuebles.h"
#include "support/numeros.h"

namespace modelos {
namespace {

std::string Direccion(const Inmueble& i) {
    std::string d;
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

}  // namespace

int Inmuebles(const OpcionesInmuebles& o, std::ostream& salida) {
    std::error_code ec;
    if (!std::filesystem::is_directory(o.datos, ec))
        throw ErrorUso{"--datos: el directorio de datos " + o.datos + " no existe."};
    if (o.accion == "listar") {
        Lista(o, salida);
        return 0;
    }
    if (o.fichero.empty()) throw ErrorUso{"inmuebles " + o.accion + " necesita el FICHERO CSV."};
    if (o.accion == "importar") {
        const std::size_t n = ImportaInmuebles(o.datos, o.empresa, o.fichero);
        salida << n << " inmuebles importados en " << db::RutaDatosPropios(o.datos).string()
               << ".\n";
    } else {
        const std::size_t n = ExportaInmuebles(o.datos, o.empresa, o.fichero);
        salida << n << " inmuebles exportados a " << o.fichero << ".\n";
    }
    return 0;
}

}  // namespace modelos
