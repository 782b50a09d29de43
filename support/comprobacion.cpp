/*
 * Checks a written file field by field and then its totals, gathering each finding as an
 * Incumplimiento. RecorreFichero hands each record to CompruebaRegistro, which tests every field
 * with ReglaIncumplida. It also stores every amount and number in a shared Lectura: the first
 * value under each box name, the sums per group and the record counts per group. Only after the
 * whole file has been read does CompruebaFormulas compare formulas and counts with those totals.
 * The declared period comes from the first record whose Ejercicio reads as a number, and values
 * fixed by period are checked against it from that record on.
 */
#include "support/comprobacion.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

// Unlike the reader's test, an empty view fails here, so an empty piece is never taken for digits.
bool SoloCifras(std::string_view t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
}

// The letters, digits and blanks of the designs in force (Ñ and Ç included).
bool Alfanumerica(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b == ' ' || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == 0xD1 ||
               b == 0xC7;
    });
}

std::string Citado(std::string_view bytes) {
    return "\"" + Cp1252Visible(bytes) + "\"";
}

// Joins quoted values in Spanish: one value gives "a", two give "a" o "b", and three give "a", "b"
// o "c".
std::string Lista(const std::vector<std::string>& valores) {
    std::string s;
    for (std::size_t i = 0; i < valores.size(); ++i)
        s += (i == 0 ? "" : i + 1 == valores.size() ? " o " : ", ") + Citado(valores[i]);
    return s;
}

std::string ReglaDeImporte(const Campo& c, std::string_view bytes) {
    // Under SignoN, a lone "N" fails because it leaves no digits.
    if (c.signo == ReglaSigno::EnPrimeraPosicion) {
        const std::string_view cifras = bytes.front() == 'N' ? bytes.substr(1) : bytes;
        if (!SoloCifras(cifras))
            return "es un importe con signo y solo admite cifras y una N en su primera posición; "
                   "tiene " +
                   Citado(bytes);
        return {};
    }
    // Under any other rule, a leading 'N' followed by digits is a negative written where the field
    // has no sign, and it gets its own message.
    if (bytes.front() == 'N' && SoloCifras(bytes.substr(1)))
        return "es un importe sin signo y no admite negativos; tiene " + Citado(bytes);
    if (!SoloCifras(bytes)) return "es numérico y solo admite cifras; tiene " + Citado(bytes);
    return {};
}

// The amount of an amount field in cents; nullopt when the bytes are not one.
std::optional<long long> Centimos(const Campo& c, std::string_view bytes) {
    // A leading 'N' counts as negative whatever the sign rule is. Amounts with other than 2
    // decimals give nullopt, so their boxes end up in ilegibles and their formulas are skipped.
    const bool negativo = !bytes.empty() && bytes.front() == 'N';
    const std::string_view cifras = negativo ? bytes.substr(1) : bytes;
    if (!SoloCifras(cifras) || c.decimales != 2) return std::nullopt;
    const long long n = std::strtoll(std::string(cifras).c_str(), nullptr, 10);
    return negativo ? -n : n;
}

// State shared by every record's check and then read by the formula pass.
struct Lectura {
    std::vector<Incumplimiento> hallados;
    // Set once, by the first record from which PeriodoDe reads a year.
    std::optional<PeriodoDeclarado> periodo;
    // Each amount box and whole number by name, where it is first: its value
    // (cents for an amount) and where it is.
    std::map<std::string, std::pair<long long, Incumplimiento>> valores;
    std::set<std::string> ilegibles;  // amount boxes that hold no amount
    // Each amount box summed over the records of each group, and how many
    // records each group has.
    std::map<std::pair<std::string, std::string>, long long> sumas;
    std::map<std::string, long long> registros;
};

std::string_view Trozo(const RegistroSituado& r, const Campo& c) {
    return r.bytes.substr(static_cast<std::size_t>(c.posicion - 1),
                          static_cast<std::size_t>(c.longitud));
}

// The value an amount or number field holds (cents for an amount, its sign
// field's "N" taken in); nullopt when it holds none.
std::optional<long long> ValorDe(const RegistroSituado& r, const Campo& c) {
    const std::string_view bytes = Trozo(r, c);
    if (c.clase == Clase::Numero) {
        if (!SoloCifras(bytes)) return std::nullopt;
        return std::strtoll(std::string(bytes).c_str(), nullptr, 10);
    }
    const auto centimos = Centimos(c, bytes);
    if (!centimos || c.signo != ReglaSigno::Aparte) return centimos;
    // Under Aparte the sign comes from the field named by campoSigno in the same record, and only
    // an exact "N" makes the value negative.
    return Trozo(r, r.diseno->Busca(c.campoSigno)) == "N" ? -*centimos : *centimos;
}

// The period codes of the agency's designs: quarters, months and the year.
bool PeriodoConocido(const std::string& codigo) {
    static const std::set<std::string> codigos = {"1T", "2T", "3T", "4T", "0A", "01",
                                                  "02", "03", "04", "05", "06", "07",
                                                  "08", "09", "10", "11", "12"};
    return codigos.count(codigo) > 0;
}

void PeriodoDe(const RegistroSituado& r, Lectura& l, bool reglas) {
    // Once a period is known, later records are not read for it.
    if (l.periodo) return;
    const auto& campos = r.diseno->Campos();
    const auto busca = [&](const char* nombre) -> const Campo* {
        const auto it = std::find_if(campos.begin(), campos.end(),
                                     [&](const Campo& c) { return c.nombre == nombre; });
        return it == campos.end() ? nullptr : &*it;
    };
    const Campo* anio = busca("Ejercicio");
    const Campo* periodo = busca("Periodo");
    // Designs without both fields give no period, so their values fixed by period are never
    // checked.
    if (!anio || !periodo) return;
    const auto trozo = [&](const Campo* c) {
        return std::string(r.bytes.substr(static_cast<std::size_t>(c->posicion - 1),
                                          static_cast<std::size_t>(c->longitud)));
    };
    const auto n = TextoAEntero(trozo(anio));
    // A year that is not a number leaves the period unset, and the next record is tried.
    if (!n) return;
    l.periodo = PeriodoDeclarado{static_cast<int>(*n), trozo(periodo)};
    // The finding for an unknown code is added only when rules apply, but the period is kept
    // either way.
    if (reglas && !PeriodoConocido(trozo(periodo)))
        l.hallados.push_back(
            {periodo->nombre, *r.tipo, periodo->posicion,
             r.inicio + static_cast<std::size_t>(periodo->posicion),
             "no es un periodo (1T a 4T, 01 a 12 o 0A); tiene " + Citado(trozo(periodo))});
}

void CompruebaRegistro(const RegistroSituado& r, Lectura& l, bool reglas = true) {
    PeriodoDe(r, l, reglas);
    for (const Campo& c : r.diseno->Campos()) {
        const std::string_view bytes = r.bytes.substr(static_cast<std::size_t>(c.posicion - 1),
                                                      static_cast<std::size_t>(c.longitud));
        // Built even when no rule is broken, because it is the location stored with the value for
        // formula findings.
        Incumplimiento i{
            c.nombre, *r.tipo, c.posicion, r.inicio + static_cast<std::size_t>(c.posicion), {}};
        // With reglas false the rule stays empty, so only values, sums and counts are gathered.
        if (reglas) i.regla = ReglaIncumplida(c, bytes, l.periodo ? &*l.periodo : nullptr);
        if (!i.regla.empty()) l.hallados.push_back(i);
        if (c.clase != Clase::Importe && c.clase != Clase::Numero) continue;
        if (const auto valor = ValorDe(r, c)) {
            // emplace keeps the first record's value under a name; later records with the same box
            // add only to the sums.
            l.valores.emplace(c.nombre, std::make_pair(*valor, i));
            l.sumas[{*r.tipo, c.nombre}] += *valor;
        } else if (c.clase == Clase::Importe) {
            // Only amounts are marked unreadable; a number that is not all digits is simply left
            // out of valores.
            l.ilegibles.insert(c.nombre);
        }
    }
    ++l.registros[*r.tipo];
}

std::string Euros(long long centimos) {
    // Cents become euros before the mask gives them two decimals: 12345 is shown as 123.45.
    return FormateaMascara(static_cast<double>(centimos) / 100, "0.00");
}

void CompruebaFormulas(const FormatoFichero& formato, Lectura& l) {
    for (const Formula& f : formato.formulas) {
        // A box that holds no amount has its own finding: its formula says nothing.
        const auto total = l.valores.find(f.casilla);
        const bool ilegible = std::any_of(f.sumandos.begin(), f.sumandos.end(), [&](const auto& s) {
            return l.ilegibles.count(s.first);
        });
        // Without a readable total there is nothing to compare and no location to report.
        if (total == l.valores.end() || ilegible) continue;
        long long suma = 0;
        std::string expresion;
        for (const auto& [casilla, signo] : f.sumandos) {
            // A formula with a group adds the box over every record of that group; one without a
            // group takes the first value of each box, and a missing box counts as 0.
            if (!f.grupo.empty()) {
                const auto it = l.sumas.find({f.grupo, casilla});
                suma += signo * (it == l.sumas.end() ? 0 : it->second);
            } else {
                const auto it = l.valores.find(casilla);
                suma += signo * (it == l.valores.end() ? 0 : it->second.first);
            }
            // Builds the text of the finding: sumandos {[01],+1},{[02],-1} read "[01] - [02]", and
            // a negative first term gets a bare "-".
            expresion += (expresion.empty() ? (signo < 0 ? "-" : "")
                          : signo < 0       ? " - "
                                            : " + ") +
                         casilla;
        }
        if (suma == total->second.first) continue;
        // The finding is placed at the total's own field, where that total was first read.
        Incumplimiento i = total->second.second;
        const std::string de = f.grupo.empty() ? "" : " de los registros " + f.grupo;
        i.regla = "es " + expresion + de + ", que suman " + Euros(suma) + ", y vale " +
                  Euros(total->second.first);
        l.hallados.push_back(i);
    }
    for (const Recuento& r : formato.recuentos) {
        const auto numero = l.valores.find(r.campo);
        // A count field that was not read gives no finding; a group with no records counts as 0.
        if (numero == l.valores.end()) continue;
        const auto it = l.registros.find(r.grupo);
        const long long hay = it == l.registros.end() ? 0 : it->second;
        if (numero->second.first == hay) continue;
        Incumplimiento i = numero->second.second;
        i.regla = "es el número de registros " + r.grupo + ", que son " + std::to_string(hay) +
                  ", y vale " + std::to_string(numero->second.first);
        l.hallados.push_back(i);
    }
}

}  // namespace

std::string Incumplimiento::Mensaje() const {
    return "Campo " + campo + " (posición " + std::to_string(posicionEnRegistro) + " de " +
           registro + ", " + std::to_string(posicion) + " del fichero): " + regla + ".";
}

std::string ReglaIncumplida(const Campo& c, std::string_view bytes,
                            const PeriodoDeclarado* periodo) {
    // Values fixed for the period are tried first; bytes that are among the admitted values still
    // go on to the kind's rules.
    if (periodo)
        if (const FijoEnPeriodos* f = c.FijoEn(periodo->anio, periodo->codigo))
            if (std::find(f->valores.begin(), f->valores.end(), bytes) == f->valores.end())
                return "el diseño admite en " + periodo->codigo + " de " +
                       std::to_string(periodo->anio) + " " + Lista(f->valores) + " y tiene " +
                       Citado(bytes);
    switch (c.clase) {
        case Clase::Constante:
            if (bytes != c.fijo)
                return "el diseño fija " + Citado(c.fijo) + " y tiene " + Citado(bytes);
            return {};
        case Clase::Numero:
        // Dates are only checked for digits here, not as calendar dates.
        case Clase::Fecha:
            if (!SoloCifras(bytes))
                return "es numérico y solo admite cifras; tiene " + Citado(bytes);
            return {};
        case Clase::Importe:
            return ReglaDeImporte(c, bytes);
        case Clase::Signo:
            if (bytes != "N" && bytes != " ")
                return "ha de ser \"N\" o un blanco; tiene " + Citado(bytes);
            return {};
        case Clase::Marca:
            if (bytes != "X" && bytes != " ")
                return "ha de ser \"X\" o un blanco; tiene " + Citado(bytes);
            return {};
        case Clase::Texto:
            if (TieneControles(bytes))
                return "es texto y no admite caracteres de control; tiene " + Citado(bytes);
            // Control bytes are tested first; the alphanumeric alphabet applies only to fields
            // built with campo::Alfanumerico.
            if (c.alfanumerico && !Alfanumerica(bytes))
                return "es alfanumérico y solo admite letras mayúsculas sin acento, cifras y "
                       "blancos; tiene " +
                       Citado(bytes);
            return {};
    }
    return {};
}

std::vector<Incumplimiento> CompruebaFichero(std::string_view bytes,
                                             const FormatoFichero& formato) {
    Lectura l;
    const auto fallo = RecorreFichero(bytes, formato, Comprobacion::Forma,
                                      [&l](const RegistroSituado& r) { CompruebaRegistro(r, l); });
    // A file the format cannot read yields no findings, and its formulas are not checked.
    if (fallo) return {};
    CompruebaFormulas(formato, l);
    // For the layout of endless pages, a final CR LF is a finding placed at the CR: in a 100-byte
    // file that is position 99, which is size - 1 in 1-based terms.
    if (formato.separacion == Separacion::PaginasSinFin && bytes.size() >= 2 &&
        bytes.substr(bytes.size() - 2) == "\r\n")
        l.hallados.push_back({"fin del fichero", "cierre", 1, bytes.size() - 1,
                              "el diseño no pone nada tras la etiqueta de cierre y el fichero "
                              "termina con CR LF"});
    return l.hallados;
}

std::vector<Incumplimiento> CompruebaTotales(std::string_view bytes,
                                             const FormatoFichero& formato) {
    Lectura l;
    const auto fallo =
        RecorreFichero(bytes, formato, Comprobacion::Forma,
                       [&l](const RegistroSituado& r) { CompruebaRegistro(r, l, false); });
    if (fallo) return {};
    CompruebaFormulas(formato, l);
    return l.hallados;
}

}  // namespace modelos
