/*
 * Implements the registry of returns: the table of returns, the designs each one may write, lookup
 * of option values with their defaults, and the export pipeline. Exporta checks the request (the
 * design, then the return's own pre-check), calls the return's lee to turn text options into typed
 * parameters, then escribe to write the file, and stamps the result with the return and the year.
 * Option defaults come from ParametrosExportacion, so the help and the exports share one source;
 * DisenosDe builds each return's design list from the table of designs in force.
 */
#include "models/registro/registro_modelos.h"

#include <algorithm>
#include <stdexcept>

#include "models/111_190/vigente111.h"
#include "models/111_190/vigente190.h"
#include "models/115_180/vigente115.h"
#include "models/115_180/vigente180.h"
#include "models/303/disenos303e.h"
#include "models/347/vigente347.h"
#include "models/390/disenos390.h"
#include "models/registro/modelos.h"
#include "models/vigentes/eleccion_diseno.h"

namespace modelos {
namespace {

// Linear search over the help table; a name missing there is a programming error, hence
// logic_error rather than ErrorParametro.
const ParametroModelo& ParametroDeNombre(std::string_view nombre) {
    for (const ParametroModelo& p : ParametrosExportacion())
        if (p.nombre == nombre) return p;
    throw std::logic_error("No hay opción --" + std::string(nombre));
}

// Joins with ", " and puts `ultimo` before the last item: {"a","b","c"} with " o " gives "a, b o
// c"; one name is returned alone, and no names give "".
std::string Enumera(const std::vector<std::string>& nombres, const char* ultimo) {
    std::string lista;
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        if (i > 0) lista += i + 1 == nombres.size() ? ultimo : ", ";
        lista += nombres[i];
    }
    return lista;
}

using Formato = const FormatoFichero& (*)();

// The file format of a design in force, to read its files back.
Formato FormatoVigente(std::string_view diseno) {
    // Each entry is a captureless lambda so that it converts to the plain function pointer
    // Formato; the keys are string_views over literals, which outlive the map.
    static const std::map<std::string_view, Formato> formatos = {
        {"DR347e14", []() -> const FormatoFichero& { return Formato347Vigente("DR347e14"); }},
        {"DR347e25", []() -> const FormatoFichero& { return Formato347Vigente("DR347e25"); }},
        {"DR115e15", []() -> const FormatoFichero& { return Formato115Vigente(); }},
        {"DR180e14", []() -> const FormatoFichero& { return Formato180Vigente(); }},
        {"DR111e16", []() -> const FormatoFichero& { return Formato111Vigente(); }},
        {"DR190e25", []() -> const FormatoFichero& { return Formato190Vigente(); }},
        {"DR303e24", []() -> const FormatoFichero& { return Formato303Vigente("DR303e24"); }},
        {"DR303e26", []() -> const FormatoFichero& { return Formato303Vigente("DR303e26"); }},
        {"DR390e25", []() -> const FormatoFichero& { return Formato390Vigente("DR390e25"); }},
    };
    const auto it = formatos.find(diseno);
    // DisenosDe calls this for each design it lists, so a design in the table without an entry
    // here throws logic_error there.
    if (it == formatos.end()) throw std::logic_error("Diseño sin formato: " + std::string(diseno));
    return it->second;
}

}  // namespace

void PeticionExportacion::Pon(const std::string& nombre, std::string valor) {
    // Repeated options accumulate in the order given; Opcion later takes the last one, Lista all
    // of them.
    opciones[nombre].push_back(std::move(valor));
}

bool Modelo::TieneClasico() const {
    // When present, the classic design is the first entry of disenos, so checking the front is
    // enough.
    return !disenos.empty() && disenos.front().nombre == kClasico;
}

std::vector<std::string> Modelo::Elecciones() const {
    // Example: classic plus DR303e24 and DR303e26 gives clasico, vigente, DR303e24, DR303e26; a
    // return with only the classic design gives just clasico.
    std::vector<std::string> nombres;
    if (TieneClasico()) nombres.emplace_back(kClasico);
    const std::size_t primero = TieneClasico() ? 1 : 0;
    if (disenos.size() > primero) nombres.emplace_back(kVigente);
    for (std::size_t i = primero; i < disenos.size(); ++i) nombres.push_back(disenos[i].nombre);
    return nombres;
}

void Modelo::CompruebaDiseno(std::string_view eleccion) const {
    const auto nombres = Elecciones();
    if (std::find(nombres.begin(), nombres.end(), eleccion) != nombres.end()) return;
    // Asking for clasico on a return without it gets its own message; a single remaining choice
    // can only be clasico, because designs in force always add "vigente" plus at least one name.
    if (eleccion == kClasico) throw ErrorParametro("--diseno: " + MensajeSinClasico(id));
    if (nombres.size() == 1)
        throw ErrorParametro("--diseno: el modelo " + id + " solo tiene el diseño clasico.");
    throw ErrorParametro("--diseno debe ser " + Enumera(nombres, ", ") + ".");
}

void Modelo::CompruebaPeticion(const PeticionExportacion& p) const {
    // The design is checked first, so a bad --diseno is reported before the return's own checks
    // run.
    CompruebaDiseno(Opcion(p, "diseno"));
    if (compruebaAntes) compruebaAntes(*this, p);
}

bool Modelo::LeeParametro(std::string_view nombre) const {
    // Options outside both lists make Lista and Opcion throw logic_error: that is a mismatch in
    // the registration, not a user error.
    auto es = [&](const std::string& n) { return n == nombre; };
    return std::any_of(parametros.begin(), parametros.end(), es) ||
           std::any_of(soloVigentes.begin(), soloVigentes.end(), es);
}

std::vector<std::string> Modelo::Lista(const PeticionExportacion& p,
                                       std::string_view nombre) const {
    if (!LeeParametro(nombre))
        throw std::logic_error("El modelo " + id + " no lee la opción --" + std::string(nombre));
    const auto it = p.opciones.find(nombre);
    // An option that was not given yields an empty vector, not its default.
    return it == p.opciones.end() ? std::vector<std::string>{} : it->second;
}

std::string Modelo::Opcion(const PeticionExportacion& p, std::string_view nombre) const {
    const std::vector<std::string> valores = Lista(p, nombre);
    // The last value wins; an empty value that was given still counts and is returned as "".
    if (!valores.empty()) return valores.back();
    // Without this, a return lacking a classic design would get the table default kClasico, which
    // CompruebaDiseno rejects.
    if (nombre == "diseno" && !TieneClasico()) return kVigente;
    return ParametroDeNombre(nombre).porOmision;
}

std::vector<DisenoModelo> DisenosDe(const std::string& id, const FormatoFichero& (*clasico)()) {
    // The pointer passed and TieneDisenoClasico must agree for this id.
    if ((clasico != nullptr) != TieneDisenoClasico(id))
        throw std::logic_error("El modelo " + id + " no declara bien su diseño clásico");
    std::vector<DisenoModelo> disenos;
    if (clasico) disenos.push_back({kClasico, clasico});
    // Designs in force follow in DisenosAeat order, each with the format that reads its files
    // back.
    for (const DisenoAeat& d : DisenosAeat())
        if (d.modelo == id) disenos.push_back({d.nombre, FormatoVigente(d.nombre)});
    return disenos;
}

ResultadoExportacion EscritoEnFechas(std::filesystem::path ruta, const std::string& diseno,
                                     const Fecha& desde, const Fecha& hasta) {
    ResultadoExportacion r;
    r.ruta = std::move(ruta);
    // An empty design name is recorded as the classic design.
    r.diseno = diseno.empty() ? kClasico : diseno;
    r.desde = desde;
    r.hasta = hasta;
    return r;
}

ResultadoExportacion EscritoEnPeriodo(std::filesystem::path ruta, const std::string& diseno,
                                      int codigo, const std::string& nombre) {
    // A settled period keeps both dates empty; PeriodoUsado relies on this to print the period
    // name.
    ResultadoExportacion r = EscritoEnFechas(std::move(ruta), diseno, {}, {});
    r.codigoPeriodo = codigo;
    r.periodo = nombre;
    return r;
}

const std::vector<Modelo>& Modelos() {
    // Menu order; built once, on the first call.
    static const std::vector<Modelo> modelos = {Modelo347(), Modelo340(), Modelo115(), Modelo180(),
                                                Modelo303(), Modelo111(), Modelo190(), Modelo390()};
    return modelos;
}

const Modelo& BuscaModelo(std::string_view id) {
    for (const Modelo& m : Modelos())
        if (m.id == id) return m;
    // An unknown id is a user error, and the message lists every id.
    throw ErrorParametro("No hay modelo " + std::string(id) + ": puede ser " + ListaModelos() +
                         ".");
}

std::string ListaModelos() {
    std::vector<std::string> ids;
    for (const Modelo& m : Modelos()) ids.push_back(m.id);
    return Enumera(ids, " o ");
}

std::string ListaModelosVigentes() {
    std::vector<std::string> ids;
    for (const Modelo& m : Modelos()) {
        const auto e = m.Elecciones();
        // A return counts as having designs in force when its choices include "vigente".
        if (std::find(e.begin(), e.end(), kVigente) != e.end()) ids.push_back(m.id);
    }
    return Enumera(ids, " y ");
}

ResultadoExportacion Exporta(const Modelo& modelo, ContextoEmpresa& ctx,
                             const PeticionExportacion& p, Informe& informe) {
    modelo.CompruebaPeticion(p);
    // lee runs before escribe; the result's modelo and ejercicio are set afterwards, over whatever
    // escribe left in them.
    ResultadoExportacion r = modelo.escribe(ctx, modelo.lee(modelo, ctx, p, informe), informe);
    r.modelo = modelo.id;
    r.ejercicio = p.ejercicio;
    return r;
}

std::string PeriodoUsado(const ResultadoExportacion& r) {
    // Both dates empty means a settled period ("Primer Trimestre de 2023"); otherwise the dates
    // are printed.
    if (r.desde.Vacia() && r.hasta.Vacia()) return r.periodo + " de " + r.ejercicio;
    return FormatoFecha(r.desde) + " a " + FormatoFecha(r.hasta);
}

}  // namespace modelos
