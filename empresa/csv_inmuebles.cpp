/*
 * Turns a company's properties into the CSV of kCabeceraInmuebles and back. Every column except
 * situacion and porcentaje maps to a text field of Inmueble through TextosDeInmueble, by position.
 * CsvAInmuebles checks every record and either returns them all or throws one Error listing every
 * fault. ImportaInmuebles and ExportaInmuebles join this to the stored data.
 */
#include "empresa/csv_inmuebles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "empresa/csv.h"
#include "support/error.h"
#include "support/fichero_salida.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {

// Its 22 names in this order give the column positions the code uses: situacion is 3 and
// porcentaje is 21.
const char* const kCabeceraInmuebles =
    "cuenta;rol;nif_representante;situacion;referencia_catastral;tipo_via;nombre_via;"
    "tipo_numeracion;numero;calificador;bloque;portal;escalera;planta;puerta;complemento;"
    "localidad;municipio;codigo_municipio;provincia;codigo_postal;porcentaje";

const std::vector<std::string>& ColumnasInmueble() {
    static const std::vector<std::string> columnas = [] {
        std::vector<std::string> c;
        std::string_view cabecera = kCabeceraInmuebles;
        // The `<=` lets the last name be taken after the final ';'. find gives npos there, which
        // min turns into the end.
        for (std::size_t i = 0; i <= cabecera.size();) {
            const std::size_t fin = std::min(cabecera.find(';', i), cabecera.size());
            c.emplace_back(cabecera.substr(i, fin - i));
            i = fin + 1;
        }
        return c;
    }();
    return columnas;
}

namespace {

constexpr std::size_t kColumnas = kColumnasInmueble;

// Trailing decimal zeros and a bare comma are dropped: 12,50 becomes 12,5 and 100,00 becomes 100.
std::string Porcentaje(double p) {
    std::string t = FormateaMascara(p, "0.00");
    while (t.back() == '0') t.pop_back();
    if (t.back() == ',') t.pop_back();
    return t;
}

}  // namespace

std::string InmueblesACsv(const std::vector<Inmueble>& inmuebles) {
    std::string csv = std::string(kCabeceraInmuebles) + "\r\n";
    for (Inmueble i : inmuebles) {
        const auto textos = TextosDeInmueble(i);
        for (std::size_t c = 0; c < kColumnas; ++c) {
            if (c) csv += ';';
            // The two numeric columns are written from their own fields; every other column is
            // quoted only when it must be.
            if (c == 3)
                csv += std::to_string(i.Situacion);
            else if (c == 21)
                csv += Porcentaje(i.Porcentaje);
            else
                csv += CitaCsv(*textos[c]);
        }
        csv += "\r\n";
    }
    return csv;
}

std::vector<Inmueble> CsvAInmuebles(std::string_view texto) {
    const auto filas = FilasCsv(texto);
    // The expected header is already lower case with no spaces, so this accepts any case and any
    // padding.
    if (CabeceraCsv(filas) != kCabeceraInmuebles)
        throw Error(std::string("La primera línea ha de ser la cabecera ") + kCabeceraInmuebles +
                    ".");
    std::vector<Inmueble> inmuebles;
    std::string errores;
    for (std::size_t n = 1; n < filas.size(); ++n) {
        // The number given is the record's place, with the header as 1; the blank lines FilasCsv
        // drops are not counted.
        const std::string linea = "\n  línea " + std::to_string(n + 1) + ", ";
        const auto& f = filas[n];
        if (f.size() != kColumnas) {
            errores += linea + "tiene " + std::to_string(f.size()) + " campos y han de ser " +
                       std::to_string(kColumnas) + ".";
            continue;
        }
        Inmueble i;
        const auto textos = TextosDeInmueble(i);
        for (std::size_t c = 0; c < kColumnas; ++c)
            if (textos[c]) *textos[c] = f[c];
        const auto situacion = TextoAEntero(Recorta(f[3]));
        if (situacion) i.Situacion = static_cast<int>(*situacion);
        const std::string porcentaje = Recorta(f[21]);
        // An empty percentage means the whole property, 100.
        const auto p = porcentaje.empty() ? std::optional<double>(100) : TextoANumero(porcentaje);
        if (p) i.Porcentaje = *p;
        i = NormalizaInmueble(std::move(i));
        std::vector<ErrorInmueble> mal;
        if (!situacion) mal.push_back({"situacion", "\"" + f[3] + "\" no es un número"});
        if (!p) mal.push_back({"porcentaje", "\"" + f[21] + "\" no es un número"});
        // Faults in situacion or porcentaje that could not be read as numbers are already
        // reported, so CompruebaInmueble's own faults for them are skipped.
        for (auto& e : CompruebaInmueble(i))
            if (!(e.campo == "situacion" && !situacion) && !(e.campo == "porcentaje" && !p))
                mal.push_back(e);
        for (const ErrorInmueble& e : mal) errores += linea + e.campo + ": " + e.motivo + ".";
        // Faulty records are still kept, so that the faults of every record are gathered.
        inmuebles.push_back(i);
    }
    if (errores.empty())
        for (const std::string& m : PorcentajesIncompletos(inmuebles)) errores += "\n  " + m + ".";
    if (!errores.empty()) throw Error("No se ha importado ningún inmueble:" + errores);
    return inmuebles;
}

std::size_t ImportaInmuebles(const std::filesystem::path& datos, int empresa,
                             const std::filesystem::path& fichero) {
    const std::string texto = LeeCsv(fichero);
    std::vector<Inmueble> inmuebles;
    try {
        inmuebles = CsvAInmuebles(texto);
    } catch (const Error& e) {
        // The file's name is put before the message.
        throw Error(fichero.string() + ": " + e.what());
    }
    const std::size_t n = inmuebles.size();
    GuardaInmuebles(datos, empresa, std::move(inmuebles), false);
    return n;
}

std::size_t ExportaInmuebles(const std::filesystem::path& datos, int empresa,
                             const std::filesystem::path& fichero) {
    const auto inmuebles = InmueblesDe(datos, empresa);
    FicheroSalida salida(fichero);
    salida.Bytes(InmueblesACsv(inmuebles));
    // Confirma runs only once the whole CSV has been handed to the output file.
    salida.Confirma();
    return inmuebles.size();
}

}  // namespace modelos
