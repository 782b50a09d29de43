/*
 * Checks shared by every return. Instead of throwing, they append findings to the caller's
 * Hallazgos. Each call adds at most one finding. Findings about a party carry its record and
 * invoices through Anade; those about dates or an empty period carry a record name and no
 * invoices.
 */
#include "revision/comprobaciones.h"

#include "support/nif.h"
#include "support/texto.h"

namespace modelos {
namespace {

// Returns void, so RevisaNif can write `return Anade(...)` to stop at its first finding.
void Anade(Gravedad g, const Sujeto& s, std::string mensaje, Hallazgos& hallazgos) {
    hallazgos.push_back({g, s.registro, s.facturas, std::move(mensaje)});
}

// A letter gives "la letra X"; any other character gives "el dígito de control 7".
std::string Control(const ComprobacionNif& c) {
    const bool letra = c.esperado >= 'A' && c.esperado <= 'Z';
    return std::string(letra ? "la letra " : "el dígito de control ") + c.esperado;
}

// Any class other than Dni and Nie is named "CIF". RevisaNif reaches this only after returning for
// the foreign and unknown classes.
std::string Clase(ClaseNif clase) {
    switch (clase) {
        case ClaseNif::Dni:
            return "NIF";
        case ClaseNif::Nie:
            return "NIE";
        default:
            return "CIF";
    }
}

}  // namespace

// The order decides which finding is reported. A foreign NIF of 12 characters reports the missing
// country, not the cut; one of 10 characters in a field of 9 reports the cut before its shape is
// judged. Sizes are those of the cleaned NIF.
void RevisaNif(const std::string& nif, int ancho, const Sujeto& s, Hallazgos& h) {
    const std::string limpio = NifLimpio(nif);
    if (limpio.empty()) return Anade(Gravedad::Error, s, "El NIF está vacío.", h);
    const ComprobacionNif c = CompruebaNif(limpio);
    if (c.clase == ClaseNif::Extranjero)
        return Anade(Gravedad::Error, s,
                     "El NIF " + limpio + " es de otro país y el tercero no tiene país.", h);
    if (static_cast<int>(limpio.size()) > ancho)
        return Anade(Gravedad::Error, s,
                     "El NIF " + limpio + " tiene " + std::to_string(limpio.size()) +
                         " caracteres y su campo " + std::to_string(ancho) + ": se cortaría.",
                     h);
    if (c.clase == ClaseNif::Desconocida)
        return Anade(Gravedad::Error, s,
                     "El NIF " + limpio + " no tiene la forma de un NIF, NIE o CIF.", h);
    // The last check, so it needs no return.
    if (!c.valido)
        Anade(Gravedad::Error, s,
              "El " + Clase(c.clase) + " " + limpio + " no es válido: debería terminar en " +
                  Control(c) + ".",
              h);
}

void RevisaNombre(const std::string& nombre, int ancho, const Sujeto& s, Hallazgos& h) {
    // The name goes through the same steps as the file: conversion to cp1252, the cut to width,
    // normalising and trimming. An empty original and a name that vanishes on the way get
    // different messages.
    if (Recorta(NormalizaTexto(AjustaTexto(Utf8ACp1252(nombre), ancho))).empty())
        Anade(Gravedad::Error, s,
              nombre.empty() ? std::string("El nombre está vacío.")
                             : "El nombre \"" + nombre + "\" queda vacío en el fichero.",
              h);
}

void RevisaFechas(const Fecha& desde, const Fecha& hasta, const std::string& registro,
                  Hallazgos& h) {
    // Days are compared without the time, so equal days pass whatever their hours.
    if (hasta.SoloDia() < desde.SoloDia())
        h.push_back({Gravedad::Error,
                     registro,
                     {},
                     "La fecha inicial " + FormatoFecha(desde) + " es posterior a la final " +
                         FormatoFecha(hasta) + "."});
}

// Only exactly zero lines warns, and the finding is a warning rather than an error.
void RevisaSinLineas(long long lineas, const std::string& cuando, Hallazgos& h) {
    if (lineas == 0)
        h.push_back({Gravedad::Aviso, "registros", {}, "No hay ninguna línea " + cuando + "."});
}

}  // namespace modelos
