/*
 * Builds the page layouts of the two 303 designs in force, DR303e24 and DR303e26, and joins them
 * into a paginated file format carrying the total formulas. Page 01 holds identification, flags
 * and rate triplets, page 03 the result boxes, and an optional bank page follows. Most page fields
 * are laid end to end by Anade, with a check of where page 01 ends. Rate fields carry the values
 * each design fixes by year and period, which Tripletes303 reads back to learn which rates each
 * triplet admits. Each public accessor checks the design name and returns a function-local static
 * built on first use.
 */
#include "models/303/disenos303e.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "models/vigentes/desarrollador.h"

namespace modelos {
namespace {

using namespace aeat;

// 3T and month 09 of 2024 hold the first set of temporary rates; kUltimos are the last quarter and
// last month, kNoUltimos every other quarter and month.
const std::vector<std::string> kTercerTrimestre2024 = {"3T", "09"};
const std::vector<std::string> kUltimos = {"4T", "12"};
const std::vector<std::string> kNoUltimos = {"1T", "2T", "3T", "01", "02", "03", "04",
                                             "05", "06", "07", "08", "09", "10", "11"};

// The opening tag of a page as the design splits it.
std::vector<Campo> Apertura(const char* pagina) {
    // The tag "<T" + "303" + page code + ">" spans positions 1 to 11 (1 + 2 = 3, 3 + 3 = 6, 6 + 5
    // = 11), so page fields start at 12.
    return {campo::Constante("Inicio", 1, "<T"), campo::Constante("Modelo", 3, "303"),
            campo::Constante("Pagina", 6, pagina), campo::Constante("FinIdentificador", 11, ">")};
}

// The rate fields whose value the notes fix period by period in DR303e24:
// the temporary rates of 2024 (notes 8 to 10: those of 09 and 3T, then those
// from 10 and 4T on), and "00000" for 2025 and later, where the agency's
// validation wants no temporary rate ([169] keeps 0,5 %). A period before the
// design's own, when the design is chosen by name, takes the rates of 4T 2024.
std::vector<FijoEnPeriodos> Tipo154e24() {
    // Each entry gives a year range, the periods it applies to (empty: none named) and the
    // admitted values; from 2025 the value is "00000", which Tripletes303 turns into no line for
    // this triplet.
    return {{2024, 2024, kTercerTrimestre2024, {"00500"}},
            {0, 2024, {}, {"00750"}},
            {2025, 9999, {}, {"00000"}}};
}
std::vector<FijoEnPeriodos> Tipo17e24() {
    return {{2024, 2024, kTercerTrimestre2024, {"00000", "00050", "00062"}},
            {0, 2024, {}, {"00100"}},
            {2025, 9999, {}, {"00000"}}};
}
std::vector<FijoEnPeriodos> Tipo166e24() {
    return {{2024, 2024, kTercerTrimestre2024, {"00000"}},
            {0, 2024, {}, {"00200"}},
            {2025, 9999, {}, {"00000"}}};
}
std::vector<FijoEnPeriodos> Tipo169e24() {
    // [169] keeps a rate after 2024: up to 2024 it admits 0.26 and 0.5 once read by Tripletes303,
    // from 2025 only 0.5.
    return {{2024, 2024, kTercerTrimestre2024, {"00000"}},
            {0, 2024, {}, {"00026", "00050"}},
            {2025, 9999, {}, {"00050"}}};
}

// Notes 3, 4 and 6 of page 01: outside the last period these flags hold the
// value that stands for a blank there.
Campo FueraDelUltimo(const char* nombre, int posicion, const char* fuera,
                     std::vector<std::string> ultimo) {
    // The built-in value is the first character of `fuera`; outside the last period only `fuera`
    // is admitted, in 4T or 12 the values of `ultimo`, e.g. Prorrata takes "2" outside and "2" or
    // "1" in the last period.
    return Indicador(nombre, posicion, fuera[0])
        .EnPeriodos({{0, 9999, kNoUltimos, {fuera}}, {0, 9999, kUltimos, std::move(ultimo)}});
}

// Positions 1-129: identification and the flags; the same in both designs.
std::vector<Campo> Identificacion01() {
    auto campos = Apertura("01000");
    // These flags sit at fixed positions up to Volumen at 129, so the triplets start at 130, or at
    // 131 in DR303e26 after its extra flag at 130.
    for (Campo c : std::initializer_list<Campo>{
             Reservado("Complementaria", 12, 1),
             Codigo("TipoDeclaracion", 13, 1),
             An("Nif", 14, 9),
             An("Nombre", 23, 80),
             Num("Ejercicio", 103, 4),
             Codigo("Periodo", 107, 2),
             Indicador("Foral", 109, '2'),
             Indicador("Redeme", 110, '2'),
             Indicador("Simplificado", 111, '3'),
             Indicador("Conjunta", 112, '2'),
             Indicador("Caja", 113, '2'),
             Indicador("DestinatarioCaja", 114, '2'),
             FueraDelUltimo("Prorrata", 115, "2", {"2", "1"}),
             FueraDelUltimo("RevocaProrrata", 116, "2", {"2", "1"}),
             Indicador("Concurso", 117, '2'),
             Codigo("FechaConcurso", 118, 8),
             Codigo("TipoConcurso", 126, 1),
             Indicador("Sii", 127, '2'),
             FueraDelUltimo("Exonerado390", 128, "0", {"2", "1"}),
             FueraDelUltimo("Volumen", 129, "0", {"0", "1", "2"}),
         })
        campos.push_back(std::move(c));
    return campos;
}

// Fields laid one after another from `pos`, each at the position the last one left.
void Anade(std::vector<Campo>& campos, int& pos, std::initializer_list<Campo> grupo) {
    // Each field's position is overwritten by the running one and the counter moves by its length,
    // so changing any length shifts every later field; `pos` comes back pointing just past the
    // group.
    for (Campo c : grupo) {
        c.posicion = pos;
        pos += c.longitud;
        campos.push_back(std::move(c));
    }
}

void AnadeTripleta(std::vector<Campo>& campos, int& pos, const char* b, Campo tipo, const char* c) {
    // Base, rate and quota are laid in that order as one group.
    Anade(campos, pos, {Importe(b, 0), std::move(tipo), Importe(c, 0)});
}

void Intermedias(std::vector<Campo>& campos, int& pos) {
    Anade(campos, pos,
          {Importe("[10]", 0), Importe("[11]", 0), Importe("[12]", 0), Importe("[13]", 0),
           ImporteN("[14]", 0), ImporteN("[15]", 0)});
}

void Deducible(std::vector<Campo>& campos, int& pos) {
    Anade(campos, pos,
          {ImporteN("[25]", 0), ImporteN("[26]", 0), ImporteN("[27]", 0), Importe("[28]", 0),
           Importe("[29]", 0),  Importe("[30]", 0),  Importe("[31]", 0),  Importe("[32]", 0),
           Importe("[33]", 0),  Importe("[34]", 0),  Importe("[35]", 0),  Importe("[36]", 0),
           Importe("[37]", 0),  Importe("[38]", 0),  Importe("[39]", 0),  ImporteN("[40]", 0),
           ImporteN("[41]", 0), ImporteN("[42]", 0), ImporteN("[43]", 0), ImporteN("[44]", 0),
           ImporteN("[45]", 0), ImporteN("[46]", 0)});
}

std::vector<Campo> Pagina01e24() {
    auto campos = Identificacion01();
    int pos = 130;
    // Triplet order follows the page; reordering moves every later position and trips the check
    // against 1035.
    AnadeTripleta(campos, pos, "[150]", Tipo("[151]", 0, "00000"), "[152]");
    AnadeTripleta(campos, pos, "[01]", Tipo("[02]", 0, "00400"), "[03]");
    AnadeTripleta(campos, pos, "[153]", Tipo("[154]", 0, Tipo154e24()), "[155]");
    AnadeTripleta(campos, pos, "[04]", Tipo("[05]", 0, "01000"), "[06]");
    AnadeTripleta(campos, pos, "[07]", Tipo("[08]", 0, "02100"), "[09]");
    Intermedias(campos, pos);
    AnadeTripleta(campos, pos, "[156]", Tipo("[157]", 0, "00175"), "[158]");
    AnadeTripleta(campos, pos, "[16]", Tipo("[17]", 0, Tipo17e24()), "[18]");
    AnadeTripleta(campos, pos, "[19]", Tipo("[20]", 0, "00140"), "[21]");
    AnadeTripleta(campos, pos, "[22]", Tipo("[23]", 0, "00520"), "[24]");
    Deducible(campos, pos);
    // Note 10: boxes [165] to [170] are only filled from 10 and 4T of 2024 on.
    const auto vacia = [](const char* nombre) {
        // Only in 3T and 09 of 2024 are these amounts fixed at 17 zeros.
        return Importe(nombre, 0).EnPeriodos(
            {{2024, 2024, kTercerTrimestre2024, {std::string(17, '0')}}});
    };
    Anade(campos, pos, {vacia("[165]"), Tipo("[166]", 0, Tipo166e24()), vacia("[167]")});
    Anade(campos, pos, {vacia("[168]"), Tipo("[169]", 0, Tipo169e24()), vacia("[170]")});
    // Page 01 of DR303e24 must end exactly at 1035, or building the design throws logic_error; the
    // reserved block then runs 1035 + 522 = 1557, where Cierre01 puts the seal.
    if (pos != 1035) throw std::logic_error("DR303e24: la página 01 no cuadra");
    campos.push_back(Reservado(1035, 522));
    return campos;
}

// DR303e26 fixes every rate: the temporary ones of 2024 are gone ("00000"),
// the surcharge of 0,5 % stays in [169].
std::vector<Campo> Pagina01e26() {
    auto campos = Identificacion01();
    // Note 8: "0" for the quarters and 01; "1" or "2" from 02 on.
    campos.push_back(Indicador("Hidrocarburos", 130, '0')
                         .EnPeriodos({{0, 9999, {"1T", "2T", "3T", "4T", "01"}, {"0"}},
                                      {0, 9999, {}, {"2", "1"}}}));
    int pos = 131;
    AnadeTripleta(campos, pos, "[150]", Tipo("[151]", 0, "00000"), "[152]");
    // DR303e26 moves [165]-[167] right after [150]-[152] and [168]-[170] after [156]-[158], and
    // fixes [154] and [17] at "00000", so those two triplets take no line.
    AnadeTripleta(campos, pos, "[165]", Tipo("[166]", 0, "00000"), "[167]");
    AnadeTripleta(campos, pos, "[01]", Tipo("[02]", 0, "00400"), "[03]");
    AnadeTripleta(campos, pos, "[153]", Tipo("[154]", 0, "00000"), "[155]");
    AnadeTripleta(campos, pos, "[04]", Tipo("[05]", 0, "01000"), "[06]");
    AnadeTripleta(campos, pos, "[07]", Tipo("[08]", 0, "02100"), "[09]");
    Intermedias(campos, pos);
    AnadeTripleta(campos, pos, "[156]", Tipo("[157]", 0, "00175"), "[158]");
    AnadeTripleta(campos, pos, "[168]", Tipo("[169]", 0, "00050"), "[170]");
    AnadeTripleta(campos, pos, "[16]", Tipo("[17]", 0, "00000"), "[18]");
    AnadeTripleta(campos, pos, "[19]", Tipo("[20]", 0, "00140"), "[21]");
    AnadeTripleta(campos, pos, "[22]", Tipo("[23]", 0, "00520"), "[24]");
    Deducible(campos, pos);
    // Starting one position later, this page must end at 1036; 1036 + 521 again reaches 1557.
    if (pos != 1036) throw std::logic_error("DR303e26: la página 01 no cuadra");
    campos.push_back(Reservado(1036, 521));
    return campos;
}

std::vector<Campo> Cierre01(std::vector<Campo> campos) {
    // The seal takes 1557 to 1569, then the 12-character closing tag runs from 1570 to 1581, the
    // page length both designs give to Diseno.
    campos.push_back(Codigo("Sello", 1557, 13));
    campos.push_back(campo::Constante("Fin", 1570, "</T30301000>"));
    return campos;
}

// Page 03 up to [68], the same in both designs.
std::vector<Campo> Resultado03() {
    auto campos = Apertura("03000");
    // [65] is the only amount here with an explicit length of 5; Liquida303 puts 100 in it.
    int pos = 12;
    Anade(campos, pos,
          {ImporteN("[59]", 0), ImporteN("[60]", 0), ImporteN("[120]", 0), ImporteN("[122]", 0),
           ImporteN("[123]", 0), ImporteN("[124]", 0), ImporteN("[62]", 0), ImporteN("[63]", 0),
           ImporteN("[74]", 0), ImporteN("[75]", 0), ImporteN("[76]", 0), ImporteN("[64]", 0),
           Importe("[65]", 0, 5), ImporteN("[66]", 0), Importe("[77]", 0), Importe("[110]", 0),
           Importe("[78]", 0), Importe("[87]", 0), ImporteN("[68]", 0)});
    return campos;
}

std::vector<Campo> Pagina03e24() {
    auto campos = Resultado03();
    // The boxes after [68] start at 323; Reservado563 runs 563 + 443 = 1006, where the
    // 12-character closing tag ends page 03 at 1017.
    int pos = 323;
    Anade(campos, pos,
          {ImporteN("[69]", 0), Importe("[70]", 0), Importe("[109]", 0), ImporteN("[71]", 0),
           Codigo("SinActividad", 0, 1), Codigo("Rectificativa", 0, 1),
           Codigo("JustificanteAnterior", 0, 13), Codigo("BajaDomiciliacion", 0, 1),
           ImporteN("[108]", 0), Importe("[111]", 0), Reservado("Reservado441", 0, 120),
           Codigo("MotivoRectificaciones", 0, 1), Codigo("MotivoDiscrepancia", 0, 1),
           Reservado("Reservado563", 0, 443)});
    campos.push_back(campo::Constante("Fin", 1006, "</T30303000>"));
    return campos;
}

std::vector<Campo> Pagina03e26() {
    auto campos = Resultado03();
    int pos = 323;
    // DR303e26 puts [108] ahead of [69], adds [112] after [109] and has no block at 441;
    // Reservado460 runs 460 + 546 = 1006.
    Anade(campos, pos,
          {ImporteN("[108]", 0), ImporteN("[69]", 0), Importe("[70]", 0), Importe("[109]", 0),
           Importe("[112]", 0), ImporteN("[71]", 0), Codigo("SinActividad", 0, 1),
           Codigo("Rectificativa", 0, 1), Codigo("JustificanteAnterior", 0, 13),
           Codigo("BajaDomiciliacion", 0, 1), Importe("[111]", 0),
           Codigo("MotivoRectificaciones", 0, 1), Codigo("MotivoDiscrepancia", 0, 1),
           Reservado("Reservado460", 0, 546)});
    campos.push_back(campo::Constante("Fin", 1006, "</T30303000>"));
    return campos;
}

void CompruebaNombre(std::string_view diseno) {
    // Any other name throws std::logic_error, not modelos::Error.
    if (diseno != "DR303e24" && diseno != "DR303e26")
        throw std::logic_error("Diseño del modelo 303 desconocido: " + std::string(diseno));
}

}  // namespace

const Diseno& Pagina01De303(std::string_view diseno) {
    CompruebaNombre(diseno);
    // Control passes both static declarations, so the first call builds both designs whichever
    // name it asks for; the name is checked first, so an unknown one builds nothing.
    static const Diseno e24(1581, Cierre01(Pagina01e24()));
    static const Diseno e26(1581, Cierre01(Pagina01e26()));
    return diseno == "DR303e24" ? e24 : e26;
}

const Diseno& Pagina03De303(std::string_view diseno) {
    CompruebaNombre(diseno);
    static const Diseno e24(1017, Pagina03e24());
    static const Diseno e26(1017, Pagina03e26());
    return diseno == "DR303e24" ? e24 : e26;
}

const Diseno& PaginaBancoDe303() {
    static const Diseno banco = [] {
        // Bank page: tag DID00, then account data; the reserved block 195 + 617 = 812 meets the
        // closing tag, whose 12 characters end at 823, the page length.
        auto campos = Apertura("DID00");
        for (Campo c : std::initializer_list<Campo>{
                 Codigo("Swift", 12, 11),
                 Codigo("Iban", 23, 34),
                 An("Banco", 57, 70),
                 An("DireccionBanco", 127, 35),
                 An("Ciudad", 162, 30),
                 Codigo("Pais", 192, 2),
                 Num("MarcaSepa", 194, 1).EnPeriodos({{0, 9999, {}, {"0", "1", "2", "3"}}}),
                 Reservado(195, 617),
                 campo::Constante("Fin", 812, "</T303DID00>"),
             })
            campos.push_back(std::move(c));
        return Diseno(823, std::move(campos));
    }();
    return banco;
}

namespace {

Formula Suma(const char* casilla, std::initializer_list<const char*> sumandos) {
    Formula f{casilla, {}};
    // A leading '-' marks a subtracted box: "-[45]" becomes [45] with factor -1, anything else
    // gets +1.
    for (const char* s : sumandos)
        f.sumandos.emplace_back(s[0] == '-' ? s + 1 : s, s[0] == '-' ? -1 : 1);
    return f;
}

// The totals as the box descriptions of the designs write them.
std::vector<Formula> Formulas303(const std::string& diseno) {
    // The same sums Liquida303 computes, written as data for the file format; [65], [66] and [78]
    // have no formula here.
    std::vector<Formula> f = {
        Suma("[27]", {"[152]", "[167]", "[03]", "[155]", "[06]", "[09]", "[11]", "[13]", "[15]",
                      "[158]", "[170]", "[18]", "[21]", "[24]", "[26]"}),
        Suma("[45]",
             {"[29]", "[31]", "[33]", "[35]", "[37]", "[39]", "[41]", "[42]", "[43]", "[44]"}),
        Suma("[46]", {"[27]", "-[45]"}),
        Suma("[64]", {"[46]", "[58]", "[76]"}),
        Suma("[87]", {"[110]", "-[78]"}),
        Suma("[69]", {"[66]", "[77]", "-[78]", "[68]", "[108]"}),
    };
    // Only DR303e26 has a [112] field, so only its [71] subtracts it.
    if (diseno == "DR303e26")
        f.push_back(Suma("[71]", {"[69]", "-[70]", "[109]", "-[112]"}));
    else
        f.push_back(Suma("[71]", {"[69]", "-[70]", "[109]"}));
    return f;
}

// Page 01 and page 03 appear once each; the bank page is optional.
FormatoFichero Paginas303(const std::string& diseno) {
    // The design lists nothing after the closing tag: no CR LF ends the file.
    FormatoFichero f = FormatoPaginado("modelo 303, diseño " + diseno, "303",
                                       {{"pagina01", {&Pagina01De303(diseno)}, Repeticion::Uno},
                                        {"pagina03", {&Pagina03De303(diseno)}, Repeticion::Uno},
                                        {"banco", {&PaginaBancoDe303()}, Repeticion::Opcional}},
                                       Separacion::PaginasSinFin);
    // The formulas depend on the design name, so they are set after the pages are assembled.
    f.formulas = Formulas303(diseno);
    return f;
}

}  // namespace

const FormatoFichero& Formato303Vigente(std::string_view diseno) {
    CompruebaNombre(diseno);
    // As with the pages, the first call builds both formats; each points to the static page
    // designs above.
    static const FormatoFichero e24 = Paginas303("DR303e24");
    static const FormatoFichero e26 = Paginas303("DR303e26");
    return diseno == "DR303e24" ? e24 : e26;
}

}  // namespace modelos
