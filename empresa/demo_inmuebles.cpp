/*
 * Builds two rented premises that differ only in cadastral reference, floor and share, and stores
 * them as company 1's whole register of properties.
 */
#include "empresa/demo_inmuebles.h"

#include "empresa/inmuebles.h"

namespace modelos {
namespace {

Inmueble Ruzafa(const char* referencia, const char* planta, double porcentaje) {
    Inmueble i;
    i.Cuenta = "41000001";
    i.Rol = kInquilino;
    i.Situacion = 1;
    i.ReferenciaCatastral = referencia;
    i.TipoVia = "CL";
    i.NombreVia = "Sueca";
    i.TipoNumeracion = "NUM";
    i.Numero = "21";
    i.Planta = planta;
    i.Localidad = "Ruzafa";
    i.Municipio = "Valencia";
    i.CodigoMunicipio = "46250";
    i.Provincia = "46";
    i.CodigoPostal = "46004";
    i.Porcentaje = porcentaje;
    return i;
}

}  // namespace

void EscribeInmueblesDemo(const std::filesystem::path& datos) {
    // The shares 60 and 40 make the 100 that GuardaInmuebles demands for each account and role,
    // and `true` deletes every earlier property of company 1 first.
    GuardaInmuebles(
        datos, 1,
        {Ruzafa("5428604YJ2752H0001BU", "BJ", 60), Ruzafa("5428604YJ2752H0002ZI", "SOT", 40)},
        true);
}

}  // namespace modelos
