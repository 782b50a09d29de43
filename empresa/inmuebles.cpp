/*
 * Normalizes, checks, reads and stores each company's register of properties in the program's own
 * SQLite store. GuardaInmuebles drives the flow: it normalizes each property with
 * NormalizaInmueble and checks it with CompruebaInmueble, which runs Situacion, Referencia,
 * Codigos and Anchos. It then checks that the shares of each account and role add up to 100. All
 * errors are gathered into one Error, and nothing is written unless there are none. Lee and
 * Inserta share one column order: kColumnas for SQL, and TextosDeInmueble for the string fields.
 * EscribeInmueble copies the address fields into a Registro.
 */
#include "empresa/inmuebles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "db/datos_propios.h"
#include "empresa/catastro.h"
#include "support/error.h"
#include "support/nif.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

// This means exactly n ASCII digits, so Cifras("7", 1) is true and Cifras("07", 1) is false.
bool Cifras(const std::string& s, std::size_t n) {
    return s.size() == n && s.find_first_not_of("0123456789") == std::string::npos;
}

// Only capital ASCII letters and digits pass, so lowercase or accented letters fail. Empty text
// passes, but Referencia only calls this with a non-empty reference.
bool Alfanumerico(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool PaisVasco(const std::string& p) {
    return p == "01" || p == "20" || p == "48";
}

// La Palma (53) has the postal and municipal codes of Santa Cruz de Tenerife.
std::string PrefijoPostal(const std::string& provincia) {
    // Example: province "53" expects codes beginning "38", while "46" expects "46".
    return provincia == "53" ? "38" : provincia;
}

bool Inquilino(const Inmueble& i) {
    return i.Rol == kInquilino;
}

// A property of the 347 abroad has no Spanish address codes.
bool Extranjero(const Inmueble& i) {
    // Situation 4 means abroad only for a role other than kInquilino. A tenant in situation 4
    // still goes through the address-code checks.
    return !Inquilino(i) && i.Situacion == 4;
}

void Situacion(const Inmueble& i, std::vector<ErrorInmueble>& e) {
    // An out-of-range situation returns at once, because every rule below depends on its value.
    if (i.Situacion < 1 || i.Situacion > 4) {
        e.push_back({"situacion", "ha de ser 1, 2, 3 o 4"});
        return;
    }
    // Abroad, or with a malformed province, there is nothing to compare against, and Codigos
    // reports the province itself.
    if (Extranjero(i) || !Cifras(i.Provincia, 2)) return;
    const bool vasco = PaisVasco(i.Provincia), navarra = i.Provincia == "31";
    // Tenants need 1 outside both regions, 2 in the Basque provinces and 3 in Navarra, while 4 is
    // not tied to a province. Example: a tenant in situation 2 with province "31" fails here.
    if (Inquilino(i)) {
        if (i.Situacion == 1 && (vasco || navarra))
            e.push_back({"situacion", "la 1 es fuera del País Vasco y Navarra y la provincia " +
                                          i.Provincia + " no lo está"});
        if (i.Situacion == 2 && !vasco)
            e.push_back({"situacion", "la 2 es en el País Vasco y la provincia " + i.Provincia +
                                          " no es Álava, Gipuzkoa ni Bizkaia"});
        if (i.Situacion == 3 && !navarra)
            e.push_back({"situacion", "la 3 es en Navarra y la provincia es " + i.Provincia});
        return;
    }
    // Other roles use 1 outside both regions and 2 for either of them, so situation 2 with
    // province "31" is accepted. Situation 3 is not checked against the province here.
    if (i.Situacion == 1 && (vasco || navarra))
        e.push_back({"situacion", "la 1 es fuera del País Vasco y Navarra y la provincia " +
                                      i.Provincia + " no lo está"});
    if (i.Situacion == 2 && !vasco && !navarra)
        e.push_back(
            {"situacion", "la 2 es en el País Vasco o Navarra y la provincia es " + i.Provincia});
}

void Referencia(const Inmueble& i, std::vector<ErrorInmueble>& e) {
    const std::string& r = i.ReferenciaCatastral;
    // A situation without a reference must leave it empty, and one that needs it must fill it.
    if (!NecesitaReferencia(i)) {
        if (!r.empty())
            e.push_back({"referencia_catastral",
                         "la situación " + std::to_string(i.Situacion) + " es sin referencia"});
        return;
    }
    if (r.empty()) {
        e.push_back({"referencia_catastral", "la situación " + std::to_string(i.Situacion) +
                                                 " necesita la referencia catastral"});
        return;
    }
    // The common cadastre's reference has its control letters; the Basque and
    // Navarrese cadastres give references of their own shape.
    const bool comun = i.Situacion == 1;
    // The else-if chain reports only the first rule that fails. Example: a landlord's 22-character
    // reference in situation 2 passes, while situation 1 needs exactly 20 characters and valid
    // control letters.
    const std::size_t ancho = Inquilino(i) ? 20 : 25;
    if (!Alfanumerico(r) || r.size() > ancho)
        e.push_back({"referencia_catastral", "\"" + r + "\" ha de tener hasta " +
                                                 std::to_string(ancho) + " letras y cifras"});
    else if (comun && r.size() != 20)
        e.push_back({"referencia_catastral", "\"" + r + "\" ha de tener 20 letras y cifras"});
    else if (comun && !ReferenciaCatastralValida(r))
        e.push_back({"referencia_catastral", "\"" + r +
                                                 "\" no es válida: sus letras de control serían " +
                                                 LetrasControlCatastro(r.substr(0, 18))});
}

void Codigos(const Inmueble& i, std::vector<ErrorInmueble>& e) {
    if (Extranjero(i)) {
        // Abroad, the three Spanish codes must all be empty, and each filled one is reported
        // separately.
        for (const auto& [campo, valor] : {std::pair{"provincia", &i.Provincia},
                                           {"codigo_postal", &i.CodigoPostal},
                                           {"codigo_municipio", &i.CodigoMunicipio}})
            if (!valor->empty())
                e.push_back({campo, "un inmueble en el extranjero (situación 4) no lo lleva"});
        return;
    }
    // Tenants accept province 53, which PrefijoPostal maps to "38". Other roles stop at 52.
    const int maxima = Inquilino(i) ? 53 : 52;
    const auto n = TextoAEntero(i.Provincia);
    if (!Cifras(i.Provincia, 2) || !n || *n < 1 || *n > maxima) {
        e.push_back({"provincia", "\"" + i.Provincia +
                                      "\" ha de ser el código de dos cifras, de 01 a " +
                                      std::to_string(maxima)});
        // Postal and municipal codes are skipped because, without a valid province, there is no
        // prefix to compare them with.
        return;
    }
    const std::string prefijo = PrefijoPostal(i.Provincia);
    // Example: province "46" with postal code "46004" passes, while "28004" fails and names the
    // prefix 46.
    if (!Cifras(i.CodigoPostal, 5))
        e.push_back({"codigo_postal", "\"" + i.CodigoPostal + "\" ha de tener cinco cifras"});
    else if (i.CodigoPostal.substr(0, 2) != prefijo)
        e.push_back({"codigo_postal", i.CodigoPostal + " no es de la provincia " + i.Provincia +
                                          " (empieza por " + prefijo + ")"});
    if (!Cifras(i.CodigoMunicipio, 5))
        e.push_back({"codigo_municipio",
                     "\"" + i.CodigoMunicipio + "\" ha de ser el código INE de cinco cifras"});
    else if (i.CodigoMunicipio.substr(0, 2) != prefijo)
        e.push_back({"codigo_municipio", i.CodigoMunicipio + " no es de la provincia " +
                                             i.Provincia + " (empieza por " + prefijo + ")"});
}

// The widths of the designs' address fields, and no control character in
// them (a damaged file's NUL would reach the return).
void Anchos(const Inmueble& i, std::vector<ErrorInmueble>& e) {
    const std::pair<const char*, std::pair<const std::string*, std::size_t>> campos[] = {
        {"tipo_via", {&i.TipoVia, 5}},
        {"nombre_via", {&i.NombreVia, 50}},
        {"tipo_numeracion", {&i.TipoNumeracion, 3}},
        {"numero", {&i.Numero, 5}},
        {"calificador", {&i.Calificador, 3}},
        {"bloque", {&i.Bloque, 3}},
        {"portal", {&i.Portal, 3}},
        {"escalera", {&i.Escalera, 3}},
        {"planta", {&i.Planta, 3}},
        {"puerta", {&i.Puerta, 3}},
        {"complemento", {&i.Complemento, 40}},
        {"localidad", {&i.Localidad, 30}},
        {"municipio", {&i.Municipio, 30}},
    };
    for (const auto& [nombre, v] : campos) {
        if (TieneControles(*v.first)) e.push_back({nombre, "tiene caracteres de control"});
        // Width is the size of the text Utf8ACp1252 returns, not its UTF-8 byte count. A field can
        // be reported both for control characters and for width.
        const std::size_t largo = Utf8ACp1252(*v.first).size();
        if (largo > v.second)
            e.push_back({nombre, "tiene " + std::to_string(largo) + " caracteres y caben " +
                                     std::to_string(v.second)});
    }
    // Street name and municipality are required everywhere except abroad.
    if (!Extranjero(i)) {
        if (i.NombreVia.empty()) e.push_back({"nombre_via", "falta el nombre de la vía"});
        if (i.Municipio.empty()) e.push_back({"municipio", "falta el municipio"});
    }
}

std::string Texto(SQLite::Statement& q, int i) {
    return q.getColumn(i).getString();
}

// Position c of the TextosDeInmueble list is column c + 2 here, after id and empresa. The list's
// null entries are the numeric columns situacion and porcentaje, which are read and bound apart.
constexpr const char* kColumnas =
    "id, empresa, cuenta, rol, nif_representante, situacion, referencia_catastral, tipo_via, "
    "nombre_via, tipo_numeracion, numero, calificador, bloque, portal, escalera, planta, puerta, "
    "complemento, localidad, municipio, codigo_municipio, provincia, codigo_postal, porcentaje";

Inmueble Lee(SQLite::Statement& q) {
    Inmueble i;
    i.Id = q.getColumn(0).getInt64();
    i.Empresa = q.getColumn(1).getInt();
    const auto textos = TextosDeInmueble(i);
    for (int c = 0; c < kColumnasInmueble; ++c)
        if (textos[c]) *textos[c] = Texto(q, c + 2);
    i.Situacion = q.getColumn(kColumnaSituacion + 2).getInt();
    i.Porcentaje = q.getColumn(kColumnaPorcentaje + 2).getDouble();
    return i;
}

void Inserta(SQLite::Database& db, const Inmueble& i) {
    std::string marcas;
    // The loop adds one marker for empresa and one for each listed column. Because id is the
    // literal NULL, parameter k lands in column k of kColumnas, the same index Lee reads.
    for (int n = 0; n < kColumnasInmueble + 1; ++n) marcas += ", ?";
    SQLite::Statement q(
        db, std::string("INSERT INTO inmuebles (") + kColumnas + ") VALUES (NULL" + marcas + ")");
    q.bind(1, i.Empresa);
    const auto textos = TextosDeInmueble(i);
    for (int c = 0; c < kColumnasInmueble; ++c)
        if (textos[c]) q.bind(c + 2, *textos[c]);
    q.bind(kColumnaSituacion + 2, i.Situacion);
    q.bind(kColumnaPorcentaje + 2, i.Porcentaje);
    q.exec();
}

}  // namespace

void EscribeInmueble(Registro& r, const Inmueble& i, std::string_view campoProvincia) {
    r.Numero("Situacion", i.Situacion)
        .Texto("ReferenciaCatastral", i.ReferenciaCatastral)
        .Texto("TipoVia", i.TipoVia)
        .Texto("NombreVia", i.NombreVia)
        .Texto("TipoNumeracion", Mayusculas(i.TipoNumeracion))
        .Texto("Numero", i.Numero)
        .Texto("Calificador", i.Calificador)
        .Texto("Bloque", i.Bloque)
        .Texto("Portal", i.Portal)
        .Texto("Escalera", i.Escalera)
        .Texto("Planta", i.Planta)
        .Texto("Puerta", i.Puerta)
        .Texto("Complemento", i.Complemento)
        .Texto("Localidad", i.Localidad)
        .Texto("Municipio", i.Municipio)
        .Texto("CodigoMunicipio", i.CodigoMunicipio)
        .Texto(campoProvincia, i.Provincia)
        .Texto("CodigoPostal", i.CodigoPostal);
}

bool NecesitaReferencia(const Inmueble& i) {
    // Example: a landlord in situation 3 takes no reference, while a tenant in situation 3 needs
    // one.
    return Inquilino(i) ? i.Situacion >= 1 && i.Situacion <= 3
                        : i.Situacion == 1 || i.Situacion == 2;
}

namespace {

// Both overloads from one list, in the order of the columns.
template <class I>
auto Textos(I& i) {
    using Puntero = decltype(&i.Cuenta);
    // The template serves both the const and non-const overloads, with Puntero being const or not
    // to match. The null entries hold the places of situacion and porcentaje so indexes line up
    // with kColumnas.
    return std::vector<Puntero>{&i.Cuenta,
                                &i.Rol,
                                &i.NifRepresentante,
                                nullptr,
                                &i.ReferenciaCatastral,
                                &i.TipoVia,
                                &i.NombreVia,
                                &i.TipoNumeracion,
                                &i.Numero,
                                &i.Calificador,
                                &i.Bloque,
                                &i.Portal,
                                &i.Escalera,
                                &i.Planta,
                                &i.Puerta,
                                &i.Complemento,
                                &i.Localidad,
                                &i.Municipio,
                                &i.CodigoMunicipio,
                                &i.Provincia,
                                &i.CodigoPostal,
                                nullptr};
}

}  // namespace

std::vector<std::string*> TextosDeInmueble(Inmueble& i) {
    return Textos(i);
}

std::vector<const std::string*> TextosDeInmueble(const Inmueble& i) {
    return Textos(i);
}

Inmueble NormalizaInmueble(Inmueble i) {
    for (std::string* t :
         {&i.Cuenta, &i.Rol, &i.TipoVia, &i.NombreVia, &i.TipoNumeracion, &i.Numero, &i.Calificador,
          &i.Bloque, &i.Portal, &i.Escalera, &i.Planta, &i.Puerta, &i.Complemento, &i.Localidad,
          &i.Municipio, &i.CodigoMunicipio, &i.Provincia, &i.CodigoPostal})
        *t = Recorta(*t);
    // Rol is lowercased before CompruebaInmueble compares it with kInquilino and kArrendador.
    i.Rol = Minusculas(i.Rol);
    i.NifRepresentante = NifLimpio(i.NifRepresentante);
    i.ReferenciaCatastral = NifLimpio(i.ReferenciaCatastral);
    i.TipoNumeracion = Mayusculas(i.TipoNumeracion);
    // A one-digit province or a four-digit postal code lost its leading zero
    // in a spreadsheet.
    if (Cifras(i.Provincia, 1)) i.Provincia = "0" + i.Provincia;
    if (Cifras(i.CodigoPostal, 4)) i.CodigoPostal = "0" + i.CodigoPostal;
    if (Cifras(i.CodigoMunicipio, 4)) i.CodigoMunicipio = "0" + i.CodigoMunicipio;
    return i;
}

std::vector<ErrorInmueble> CompruebaInmueble(const Inmueble& i) {
    std::vector<ErrorInmueble> e;
    // Every rule runs and all its errors are kept, so one call reports every wrong field at once.
    if (i.Cuenta.empty()) e.push_back({"cuenta", "falta la cuenta"});
    if (TieneControles(i.Cuenta)) e.push_back({"cuenta", "tiene caracteres de control"});
    if (i.Rol != kInquilino && i.Rol != kArrendador)
        e.push_back({"rol", "\"" + i.Rol + "\" ha de ser inquilino o arrendador"});
    if (!i.NifRepresentante.empty() && !CompruebaNif(i.NifRepresentante).valido)
        e.push_back({"nif_representante", i.NifRepresentante + " no es un NIF válido"});
    Situacion(i, e);
    // Referencia is skipped for an out-of-range situation, because Situacion has already reported
    // it and its rules depend on that value.
    if (i.Situacion >= 1 && i.Situacion <= 4) Referencia(i, e);
    Codigos(i, e);
    Anchos(i, e);
    // The test is written negated so that a NaN share also fails.
    if (!(i.Porcentaje > 0 && i.Porcentaje <= 100))
        e.push_back(
            {"porcentaje", NumeroATexto(i.Porcentaje) + " ha de ser mayor que 0 y hasta 100"});
    return e;
}

std::vector<std::string> PorcentajesIncompletos(const std::vector<Inmueble>& inmuebles) {
    std::map<std::pair<std::string, std::string>, long long> centesimas;
    std::vector<std::pair<std::string, std::string>> orden;
    for (const Inmueble& i : inmuebles) {
        const auto clave = std::make_pair(i.Cuenta, i.Rol);
        // `orden` keeps first appearance, so messages follow the input. The key includes the role,
        // so one account as tenant and as landlord is checked separately.
        if (!centesimas.count(clave)) orden.push_back(clave);
        // Each share is rounded to hundredths before summing, avoiding floating-point drift:
        // 33.33, 33.33 and 33.34 give 3333 + 3333 + 3334 = 10000.
        centesimas[clave] += std::llround(i.Porcentaje * 100);
    }
    std::vector<std::string> mal;
    for (const auto& clave : orden)
        if (centesimas[clave] != 10000)
            mal.push_back("cuenta " + clave.first + " (" + clave.second +
                          "): los porcentajes de sus inmuebles suman " +
                          NumeroATexto(static_cast<double>(centesimas[clave]) / 100) +
                          " y han de sumar 100");
    return mal;
}

std::vector<Inmueble> InmueblesDe(const std::filesystem::path& datos, int empresa) {
    auto propios = db::DatosPropios::Abre(datos, false);
    // When Abre gives no store, the company simply has no properties and the list is empty.
    if (!propios) return {};
    SQLite::Statement q(propios->Base(), std::string("SELECT ") + kColumnas +
                                             " FROM inmuebles WHERE empresa = ? ORDER BY id");
    q.bind(1, empresa);
    std::vector<Inmueble> lista;
    while (q.executeStep()) lista.push_back(Lee(q));
    return lista;
}

void GuardaInmuebles(const std::filesystem::path& datos, int empresa,
                     std::vector<Inmueble> inmuebles, bool todas) {
    std::string errores;
    for (std::size_t n = 0; n < inmuebles.size(); ++n) {
        // Normalization happens in place, so the stored values and the percentage sums all use the
        // normalized text. Messages number properties from 1.
        Inmueble& i = inmuebles[n];
        i = NormalizaInmueble(std::move(i));
        // The company passed in overrides whatever each property carried.
        i.Empresa = empresa;
        for (const ErrorInmueble& e : CompruebaInmueble(i))
            errores += "\n  inmueble " + std::to_string(n + 1) + " (cuenta " + i.Cuenta + "), " +
                       e.campo + ": " + e.motivo + ".";
    }
    for (const std::string& m : PorcentajesIncompletos(inmuebles)) errores += "\n  " + m + ".";
    // All checks finish before the store is opened for writing, so any error leaves it untouched.
    if (!errores.empty()) throw Error("No se ha guardado ningún inmueble:" + errores);
    auto propios = db::DatosPropios::Abre(datos, true);
    propios->Cambia([&](SQLite::Database& db) {
        // With `todas`, every property of the company is deleted. Otherwise only the
        // account-and-role pairs present in the new list are deleted, and the rest stay.
        if (todas) {
            SQLite::Statement q(db, "DELETE FROM inmuebles WHERE empresa = ?");
            q.bind(1, empresa);
            q.exec();
        } else {
            // The set deletes each pair once. Since a pair is always replaced whole, the 100
            // checked above is also its stored total.
            std::set<std::pair<std::string, std::string>> cuentas;
            for (const Inmueble& i : inmuebles) cuentas.emplace(i.Cuenta, i.Rol);
            for (const auto& [cuenta, rol] : cuentas) {
                SQLite::Statement q(
                    db, "DELETE FROM inmuebles WHERE empresa = ? AND cuenta = ? AND rol = ?");
                q.bind(1, empresa);
                q.bind(2, cuenta);
                q.bind(3, rol);
                q.exec();
            }
        }
        // Inserts follow the input order, inside the same callback given to Cambia as the
        // deletions.
        for (const Inmueble& i : inmuebles) Inserta(db, i);
    });
}

}  // namespace modelos
