#include "models/303/disenos303e.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "models/vigentes/desarrollador.h"

namespace modelos {
namespace {

using C = ClaseCampo;

CampoAeat Num(const char* nombre, int posicion, int longitud = 17) {
    return {nombre, posicion, longitud, C::Importe};
}
CampoAeat ConSigno(const char* nombre, int posicion) {
    return {nombre, posicion, 17, C::ImporteConSigno};
}
CampoAeat Tipo(const char* nombre, int posicion) {
    return {nombre, posicion, 5, C::Importe};
}
CampoAeat Marca(const char* nombre, int posicion, int longitud = 1) {
    return {nombre, posicion, longitud, C::Texto};
}
CampoAeat Reservado(int posicion, int longitud) {
    return {"Reservado" + std::to_string(posicion), posicion, longitud, C::Reservado};
}

// Positions 1-129: identification and the flags; the same in both designs.
std::vector<CampoAeat> Identificacion01() {
    return {
        {"Inicio", 1, 11, C::Constante, "<T30301000>"},
        Marca("Complementaria", 12),
        Marca("TipoDeclaracion", 13),
        Marca("Nif", 14, 9),
        Marca("Nombre", 23, 80),
        {"Ejercicio", 103, 4, C::Numero},
        Marca("Periodo", 107, 2),
        Marca("Foral", 109),
        Marca("Redeme", 110),
        Marca("Simplificado", 111),
        Marca("Conjunta", 112),
        Marca("Caja", 113),
        Marca("DestinatarioCaja", 114),
        Marca("Prorrata", 115),
        Marca("RevocaProrrata", 116),
        Marca("Concurso", 117),
        Marca("FechaConcurso", 118, 8),
        Marca("TipoConcurso", 126),
        Marca("Sii", 127),
        Marca("Exonerado390", 128),
        Marca("Volumen", 129),
    };
}

// The triplets [150] to [46] from `desde`, each 17 (rates 5) long, in the order
// given: the 2026 design moves [165]-[170] ahead and shifts everything by one.
void Anade(std::vector<CampoAeat>& campos, int& pos, std::initializer_list<CampoAeat> grupo) {
    for (CampoAeat c : grupo) {
        c.posicion = pos;
        pos += c.longitud;
        campos.push_back(std::move(c));
    }
}

void AnadeTripleta(std::vector<CampoAeat>& campos, int& pos, const char* b, const char* t,
                   const char* c) {
    Anade(campos, pos, {Num(b, 0), Tipo(t, 0), Num(c, 0)});
}

void Intermedias(std::vector<CampoAeat>& campos, int& pos) {
    Anade(campos, pos,
          {Num("[10]", 0), Num("[11]", 0), Num("[12]", 0), Num("[13]", 0), ConSigno("[14]", 0),
           ConSigno("[15]", 0)});
}

void Deducible(std::vector<CampoAeat>& campos, int& pos) {
    Anade(campos, pos,
          {ConSigno("[25]", 0), ConSigno("[26]", 0), ConSigno("[27]", 0), Num("[28]", 0),
           Num("[29]", 0),      Num("[30]", 0),      Num("[31]", 0),      Num("[32]", 0),
           Num("[33]", 0),      Num("[34]", 0),      Num("[35]", 0),      Num("[36]", 0),
           Num("[37]", 0),      Num("[38]", 0),      Num("[39]", 0),      ConSigno("[40]", 0),
           ConSigno("[41]", 0), ConSigno("[42]", 0), ConSigno("[43]", 0), ConSigno("[44]", 0),
           ConSigno("[45]", 0), ConSigno("[46]", 0)});
}

std::vector<CampoAeat> Pagina01e24() {
    auto campos = Identificacion01();
    int pos = 130;
    AnadeTripleta(campos, pos, "[150]", "[151]", "[152]");
    AnadeTripleta(campos, pos, "[01]", "[02]", "[03]");
    AnadeTripleta(campos, pos, "[153]", "[154]", "[155]");
    AnadeTripleta(campos, pos, "[04]", "[05]", "[06]");
    AnadeTripleta(campos, pos, "[07]", "[08]", "[09]");
    Intermedias(campos, pos);
    AnadeTripleta(campos, pos, "[156]", "[157]", "[158]");
    AnadeTripleta(campos, pos, "[16]", "[17]", "[18]");
    AnadeTripleta(campos, pos, "[19]", "[20]", "[21]");
    AnadeTripleta(campos, pos, "[22]", "[23]", "[24]");
    Deducible(campos, pos);
    AnadeTripleta(campos, pos, "[165]", "[166]", "[167]");
    AnadeTripleta(campos, pos, "[168]", "[169]", "[170]");
    if (pos != 1035) throw std::logic_error("DR303e24: la página 01 no cuadra");
    campos.push_back(Reservado(1035, 522));
    return campos;
}

// The 2026 table has no types: those of 2024 are kept for the same boxes.
std::vector<CampoAeat> Pagina01e26() {
    auto campos = Identificacion01();
    campos.push_back(Marca("Hidrocarburos", 130));
    int pos = 131;
    AnadeTripleta(campos, pos, "[150]", "[151]", "[152]");
    AnadeTripleta(campos, pos, "[165]", "[166]", "[167]");
    AnadeTripleta(campos, pos, "[01]", "[02]", "[03]");
    AnadeTripleta(campos, pos, "[153]", "[154]", "[155]");
    AnadeTripleta(campos, pos, "[04]", "[05]", "[06]");
    AnadeTripleta(campos, pos, "[07]", "[08]", "[09]");
    Intermedias(campos, pos);
    AnadeTripleta(campos, pos, "[156]", "[157]", "[158]");
    AnadeTripleta(campos, pos, "[168]", "[169]", "[170]");
    AnadeTripleta(campos, pos, "[16]", "[17]", "[18]");
    AnadeTripleta(campos, pos, "[19]", "[20]", "[21]");
    AnadeTripleta(campos, pos, "[22]", "[23]", "[24]");
    Deducible(campos, pos);
    if (pos != 1036) throw std::logic_error("DR303e26: la página 01 no cuadra");
    campos.push_back(Reservado(1036, 521));
    return campos;
}

std::vector<CampoAeat> Cierre01(std::vector<CampoAeat> campos) {
    campos.push_back(Marca("Sello", 1557, 13));
    campos.push_back({"Fin", 1570, 12, C::Constante, "</T30301000>"});
    return campos;
}

// Page 03 up to [87], the same in both designs.
std::vector<CampoAeat> Resultado03() {
    std::vector<CampoAeat> campos = {{"Inicio", 1, 11, C::Constante, "<T30303000>"}};
    int pos = 12;
    Anade(campos, pos,
          {ConSigno("[59]", 0), ConSigno("[60]", 0), ConSigno("[120]", 0), ConSigno("[122]", 0),
           ConSigno("[123]", 0), ConSigno("[124]", 0), ConSigno("[62]", 0), ConSigno("[63]", 0),
           ConSigno("[74]", 0), ConSigno("[75]", 0), ConSigno("[76]", 0), ConSigno("[64]", 0),
           Num("[65]", 0, 5), ConSigno("[66]", 0), Num("[77]", 0), Num("[110]", 0), Num("[78]", 0),
           Num("[87]", 0), ConSigno("[68]", 0)});
    return campos;
}

std::vector<CampoAeat> Pagina03e24() {
    auto campos = Resultado03();
    int pos = 323;
    Anade(
        campos, pos,
        {ConSigno("[69]", 0), Num("[70]", 0), Num("[109]", 0), ConSigno("[71]", 0),
         Marca("SinActividad", 0), Marca("Rectificativa", 0), Marca("JustificanteAnterior", 0, 13),
         Marca("BajaDomiciliacion", 0), ConSigno("[108]", 0), Num("[111]", 0), Reservado(0, 120),
         Marca("MotivoRectificaciones", 0), Marca("MotivoDiscrepancia", 0), Reservado(0, 443)});
    campos.back().nombre = "Reservado563";
    campos[campos.size() - 4].nombre = "Reservado441";
    campos.push_back({"Fin", 1006, 12, C::Constante, "</T30303000>"});
    return campos;
}

std::vector<CampoAeat> Pagina03e26() {
    auto campos = Resultado03();
    int pos = 323;
    Anade(
        campos, pos,
        {ConSigno("[108]", 0), ConSigno("[69]", 0), Num("[70]", 0), Num("[109]", 0),
         Num("[112]", 0), ConSigno("[71]", 0), Marca("SinActividad", 0), Marca("Rectificativa", 0),
         Marca("JustificanteAnterior", 0, 13), Marca("BajaDomiciliacion", 0), Num("[111]", 0),
         Marca("MotivoRectificaciones", 0), Marca("MotivoDiscrepancia", 0), Reservado(0, 546)});
    campos.back().nombre = "Reservado460";
    campos.push_back({"Fin", 1006, 12, C::Constante, "</T30303000>"});
    return campos;
}

void CompruebaNombre(std::string_view diseno) {
    if (diseno != "DR303e24" && diseno != "DR303e26")
        throw std::logic_error("Diseño del modelo 303 desconocido: " + std::string(diseno));
}

}  // namespace

const PaginaAeat& Pagina01De303(std::string_view diseno) {
    CompruebaNombre(diseno);
    static const PaginaAeat e24(1581, Cierre01(Pagina01e24()));
    static const PaginaAeat e26(1581, Cierre01(Pagina01e26()));
    return diseno == "DR303e24" ? e24 : e26;
}

const PaginaAeat& Pagina03De303(std::string_view diseno) {
    CompruebaNombre(diseno);
    static const PaginaAeat e24(1017, Pagina03e24());
    static const PaginaAeat e26(1017, Pagina03e26());
    return diseno == "DR303e24" ? e24 : e26;
}

const PaginaAeat& PaginaBancoDe303() {
    static const PaginaAeat banco(823, {
                                           {"Inicio", 1, 11, C::Constante, "<T303DID00>"},
                                           Marca("Swift", 12, 11),
                                           Marca("Iban", 23, 34),
                                           Marca("Banco", 57, 70),
                                           Marca("DireccionBanco", 127, 35),
                                           Marca("Ciudad", 162, 30),
                                           Marca("Pais", 192, 2),
                                           {"MarcaSepa", 194, 1, C::Numero},
                                           Reservado(195, 617),
                                           {"Fin", 812, 12, C::Constante, "</T303DID00>"},
                                       });
    return banco;
}

namespace {

FormatoFichero Paginas303(const std::string& diseno) {
    return FormatoPaginado("modelo 303, diseño " + diseno,
                           {{"pagina01", {&Pagina01De303(diseno).Disposicion()}, Repeticion::Uno},
                            {"pagina03", {&Pagina03De303(diseno).Disposicion()}, Repeticion::Uno},
                            {"banco", {&PaginaBancoDe303().Disposicion()}, Repeticion::Opcional}});
}

}  // namespace

const FormatoFichero& Formato303Vigente(std::string_view diseno) {
    CompruebaNombre(diseno);
    static const FormatoFichero e24 = Paginas303("DR303e24");
    static const FormatoFichero e26 = Paginas303("DR303e26");
    return diseno == "DR303e24" ? e24 : e26;
}

}  // namespace modelos
