/*
 * Lays out and computes page 01 of model 111 in the design in force. CamposPagina01 places the
 * fixed header fields, nine three-field blocks from Bloques111, the totals [28]-[30] and the
 * trailer. Liquida111 merges the typed boxes with the professionals' count, base and withholdings
 * into every box [01]-[30], and Reune111 feeds it from the 115 gathering restricted to
 * professionals. Fichero111Vigente checks the boxes and the earlier receipt, fills one Registro
 * and wraps it in the paginated header and closing.
 */
#include "models/111_190/vigente111.h"

#include <algorithm>
#include <cmath>

#include "models/115_180/vigente115.h"
#include "models/vigentes/iban.h"
#include "support/error.h"
#include "support/fecha.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

// Block i (0-8) starts at 109 + 42 i: count (8), amount (17), withholdings (17).
constexpr int kInicioBloques = 109;
// Nine blocks of 42 end at 109 + 9 * 42 - 1 = 486, just before [28] at 487.
constexpr int kLargoBloque = 42;

std::vector<Campo> CamposPagina01() {
    using namespace aeat;
    std::vector<Campo> c = {
        campo::Constante("Inicio", 1, "<T"),
        campo::Constante("Modelo", 3, "111"),
        campo::Constante("Pagina", 6, "01"),
        campo::Constante("FinIdentificador", 8, "000>"),
        Reservado("Complementaria", 12, 1),
        Codigo("TipoDeclaracion", 13, 1),
        An("Nif", 14, 9),
        An("Nombre", 23, 60),
        An("NombrePila", 83, 20),
        Num("Ejercicio", 103, 4),
        Codigo("Periodo", 107, 2),
    };
    // Example: the third block ([07]-[09]) starts at 109 + 2 * 42 = 193, so [07] is at 193, [08]
    // at 201 and [09] at 218.
    int posicion = kInicioBloques;
    for (const Bloque111& b : Bloques111()) {
        c.push_back(Num(b.perceptores, posicion, 8));
        c.push_back(Importe(b.importe, posicion + 8));
        c.push_back(Importe(b.retenciones, posicion + 25));
        posicion += kLargoBloque;
    }
    c.insert(c.end(), {
                          Importe("[28]", 487),
                          ImporteN("[29]", 504),
                          Importe("[30]", 521),
                          Codigo("DeclaracionComplementaria", 538, 1),
                          Codigo("JustificanteAnterior", 539, 13),
                          Codigo("ColegioConcertado", 552, 1),
                          Codigo("Iban", 553, 34),
                          Reservado(587, 389),
                          Reservado("Sello", 976, 13),
                          campo::Constante("Fin", 989, "</T11101000>"),
                      });
    return c;
}

// True for 3.0 and false for 3.5; only recipient counts are checked with it.
bool Entero(double v) {
    return v == std::floor(v);
}

void CompruebaJustificante(const std::string& j) {
    // Exactly 13 characters, all decimal digits: 12 digits or a digit string with a space is
    // refused.
    if (j.size() != 13 || j.find_first_not_of("0123456789") != std::string::npos)
        throw Error("El número de justificante de la declaración anterior \"" + j +
                    "\" debe tener 13 dígitos.");
}

}  // namespace

std::pair<std::string, double> LeeCasilla111(const std::string& texto) {
    const auto igual = texto.find('=');
    // Without "=", substr takes the whole text as the name, and the missing value then fails
    // below.
    std::string nombre = Recorta(texto.substr(0, igual));
    if (nombre.size() == 4 && nombre.front() == '[' && nombre.back() == ']')
        nombre = nombre.substr(1, 2);
    // Only two digits are accepted, so "1=5" and "[001]=5" fail, while "99" passes here and is
    // refused by Liquida111. Example: "02=1500,25" gives box "[02]" with the value TextoANumero
    // reads from "1500,25".
    const bool dos =
        nombre.size() == 2 && nombre.find_first_not_of("0123456789") == std::string::npos;
    const auto valor =
        igual == std::string::npos ? std::nullopt : TextoANumero(Recorta(texto.substr(igual + 1)));
    if (!dos || !valor)
        throw Error("una casilla se escribe NN=IMPORTE (por ejemplo 02=1500,25), no \"" + texto +
                    "\".");
    return {"[" + nombre + "]", *valor};
}

const std::vector<Bloque111>& Bloques111() {
    static const std::vector<Bloque111> b = {
        {"[01]", "[02]", "[03]", "Rendimientos del trabajo dinerarios"},
        {"[04]", "[05]", "[06]", "Rendimientos del trabajo en especie"},
        {"[07]", "[08]", "[09]", "Actividades económicas dinerarias"},
        {"[10]", "[11]", "[12]", "Actividades económicas en especie"},
        {"[13]", "[14]", "[15]", "Premios dinerarios"},
        {"[16]", "[17]", "[18]", "Premios en especie"},
        {"[19]", "[20]", "[21]", "Aprovechamientos forestales dinerarios"},
        {"[22]", "[23]", "[24]", "Aprovechamientos forestales en especie"},
        {"[25]", "[26]", "[27]", "Cesión de derechos de imagen"},
    };
    return b;
}

bool EsRecuento111(const std::string& casilla) {
    // Compares with the first box of each block: [01], [04] ... [25].
    for (const Bloque111& b : Bloques111())
        if (casilla == b.perceptores) return true;
    return false;
}

std::vector<std::string> CasillasTecleadas111() {
    std::vector<std::string> c;
    for (const Bloque111& b : Bloques111())
        if (std::string(b.perceptores) != "[07]")
            c.insert(c.end(), {b.perceptores, b.importe, b.retenciones});
    return c;
}

const Diseno& Pagina01De111() {
    // Built on the first call and shared afterwards; the page is 1000 positions long.
    static const Diseno pagina(1000, CamposPagina01());
    return pagina;
}

const FormatoFichero& Formato111Vigente() {
    // Version 18 of the design lists nothing after the closing tag (version
    // 17 had a CR LF there): the file ends with the tag, as a 303 file does.
    static const FormatoFichero f = [] {
        FormatoFichero f = FormatoPaginado("modelo 111, diseño DR111e16", "111",
                                           {{"pagina01", {&Pagina01De111()}, Repeticion::Uno}},
                                           Separacion::PaginasSinFin);
        // [28] sums the nine withholding boxes and [30] is [28] minus [29], the same rules
        // Liquida111 applies.
        Formula suma{"[28]", {}};
        for (const Bloque111& b : Bloques111()) suma.sumandos.emplace_back(b.retenciones, 1);
        f.formulas = {suma, {"[30]", {{"[28]", 1}, {"[29]", -1}}}};
        return f;
    }();
    return f;
}

Casillas111 Liquida111(long long perceptores, double base, double retenciones,
                       const Parametros111& p) {
    const auto tecleadas = CasillasTecleadas111();
    Casillas111 c;
    // Every typed box starts at 0, so boxes the user left out are present in the map.
    for (const std::string& n : tecleadas) c[n] = 0;
    // Boxes are checked in map order and the first bad one throws; accepted values are rounded to
    // cents.
    for (const auto& [casilla, valor] : p.Casillas) {
        if (std::find(tecleadas.begin(), tecleadas.end(), casilla) == tecleadas.end())
            throw Error("La casilla " + casilla +
                        " del modelo 111 no se escribe a mano: puede ser de [01] a [06] o de "
                        "[10] a [27] (las [07] a [09] salen de las facturas de profesionales).");
        if (valor < 0)
            throw Error("La casilla " + casilla + " no puede ser negativa (" +
                        FormateaMascara(valor, "0.00") + ").");
        if (EsRecuento111(casilla) && !Entero(valor))
            throw Error("La casilla " + casilla + " es un número de perceptores: " +
                        FormateaMascara(valor, "0.00") + " no es un número entero.");
        c[casilla] = RedondeaDec(2, valor);
    }
    // Set after the typed loop, which has already refused [07]-[09], so these come only from the
    // invoices.
    c["[07]"] = static_cast<double>(perceptores);
    c["[08]"] = RedondeaDec(2, base);
    c["[09]"] = RedondeaDec(2, retenciones);
    double suma = 0;
    // [28] adds the rounded withholdings of all nine blocks. Example: [03]=100.10 and [09]=50.25
    // give [28]=150.35; with Anteriores 50 and a receipt, [30]=100.35.
    for (const Bloque111& b : Bloques111()) suma += c[b.retenciones];
    c["[28]"] = RedondeaDec(2, suma);
    c["[29]"] = RedondeaDec(2, p.Anteriores);
    // A nonzero [29] needs an earlier receipt number; its 13-digit format is checked later in
    // Fichero111Vigente.
    if (c["[29]"] != 0 && p.JustificanteAnterior.empty())
        throw Error(
            "El resultado de anteriores declaraciones [29] solo cabe en una declaración "
            "complementaria: indique el número de justificante de la declaración anterior.");
    c["[30]"] = RedondeaDec(2, c["[28]"] - c["[29]"]);
    // Example: [28]=100 and [29]=150 would give -50, which is refused.
    if (c["[30]"] < 0)
        throw Error("El resultado de anteriores declaraciones [29] (" +
                    FormateaMascara(c["[29]"], "0.00") + ") supera la suma de retenciones [28] (" +
                    FormateaMascara(c["[28]"], "0.00") + ").");
    return c;
}

Casillas111 Reune111(db::Conexion& empresa, const FiltroRetenciones& filtro, const Parametros111& p,
                     Informe& informe) {
    FiltroRetenciones profesionales = filtro;
    // A copy of the filter narrowed to professionals; the caller's filter is left as it was.
    profesionales.Tipo = kTipoProfesional;
    // The recipients are counted by NIF, as the 115 counts its landlords.
    const Casillas115 t = Reune115(empresa, profesionales, 0, informe);
    return Liquida111(t.Perceptores, t.Base, t.Retenciones, p);
}

std::string Fichero111Vigente(const Declarante& d, const Parametros111& p, const Casillas111& c,
                              const std::string& iban, const Desarrollador& desarrollador) {
    const int anio = AnioDeEjercicio(d.Ejercicio);
    bool algo = false;
    // The map holds every box, so any nonzero one, typed, from invoices or [29], makes the return
    // non-empty.
    for (const auto& [casilla, valor] : c) algo = algo || valor != 0;
    if (!algo)
        throw Error(
            "No hay nada que declarar en el periodo: ninguna factura de profesionales con "
            "retención y ninguna casilla escrita (la Agencia no admite un 111 vacío).");
    // Checked after the emptiness test, so an empty return is reported first.
    if (!p.JustificanteAnterior.empty()) CompruebaJustificante(p.JustificanteAnterior);
    const std::string periodo = PeriodoDe115(p.ItemPeriodo);
    // The type follows the [30] result and the payment method; 'U' is the only type that writes
    // the IBAN below.
    const char tipo = TipoDeclaracion115(c.at("[30]"), p.Pago);
    Registro e(Pagina01De111());
    e.Texto("TipoDeclaracion", std::string(1, tipo))
        .Texto("Nif", SoloAlfanumericos(d.Cif))
        .Texto("Nombre", d.Nombre)
        .Numero("Ejercicio", anio)
        .Texto("Periodo", periodo);
    // Counts are written as whole numbers rounded from the double; every other box, totals
    // included, as an amount.
    for (const auto& [casilla, valor] : c) {
        if (EsRecuento111(casilla))
            e.Numero(casilla, std::llround(valor));
        else
            e.Importe(casilla, valor);
    }
    // A previous receipt marks the return as complementary with an "X".
    if (!p.JustificanteAnterior.empty())
        e.Texto("DeclaracionComplementaria", "X")
            .Texto("JustificanteAnterior", p.JustificanteAnterior);
    if (tipo == 'U') e.Texto("Iban", IbanDomiciliacion(iban));
    // The page sits between the paginated header and closing for model 111, year and period, with
    // no line end.
    return CabeceraPaginada("111", anio, periodo, desarrollador) + e.Contenido() +
           CierrePaginado("111", anio, periodo);
}

}  // namespace modelos
