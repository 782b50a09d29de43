#include "models/vigentes/pagina_aeat.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

bool EsImporte(ClaseCampo c) {
    return c == ClaseCampo::Importe || c == ClaseCampo::ImporteConSigno;
}

// The letter of a Windows-1252 byte as the designs want it: upper case without
// accent, Ñ and Ç as they are; 0 for anything that is not a letter.
char LetraAeat(unsigned char b) {
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 'a' + 'A');
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b);
    if (b >= 0xE0 && b != 0xF7 && b != 0xFF) b = static_cast<unsigned char>(b - 0x20);
    if (b == 0xD1 || b == 0xC7) return static_cast<char>(b);
    if (b >= 0xC0 && b <= 0xC5) return 'A';
    if (b >= 0xC8 && b <= 0xCB) return 'E';
    if (b >= 0xCC && b <= 0xCF) return 'I';
    if ((b >= 0xD2 && b <= 0xD6) || b == 0xD8) return 'O';
    if (b >= 0xD9 && b <= 0xDC) return 'U';
    if (b == 0xDD) return 'Y';
    return 0;
}

std::string Euros(double valor) {
    return FormateaMascara(valor, "0.00");
}

bool EsSignoDeOtro(const CampoAeat& c, const std::vector<CampoAeat>& campos) {
    return std::any_of(campos.begin(), campos.end(),
                       [&](const CampoAeat& otro) { return otro.signo == c.nombre; });
}

modelos::Campo Tipado(const CampoAeat& c, const std::vector<CampoAeat>& campos) {
    switch (c.clase) {
        case ClaseCampo::Constante:
            if (static_cast<int>(c.constante.size()) != c.longitud)
                throw std::logic_error("Diseño: la constante del campo " + c.nombre +
                                       " no ocupa su longitud");
            return campo::Constante(c.nombre, c.posicion, c.constante);
        case ClaseCampo::Texto:
            if (EsSignoDeOtro(c, campos)) return campo::Signo(c.nombre, c.posicion);
            return campo::Literal(c.nombre, c.posicion, c.longitud);
        case ClaseCampo::Numero:
            return campo::Numero(c.nombre, c.posicion, c.longitud).Cero();
        case ClaseCampo::Importe: {
            const auto importe =
                campo::Importe(c.nombre, c.posicion, c.longitud).AnchoCompleto().Cero();
            return c.signo.empty() ? importe : importe.ConSigno(c.signo);
        }
        case ClaseCampo::ImporteConSigno:
            return campo::Importe(c.nombre, c.posicion, c.longitud).AnchoCompleto().SignoN().Cero();
        case ClaseCampo::Reservado:
            break;
    }
    return campo::Blancos(c.nombre, c.posicion, c.longitud);
}

}  // namespace

std::vector<modelos::Campo> PaginaAeat::Tipados(const std::vector<CampoAeat>& campos) {
    std::vector<modelos::Campo> tipados;
    for (const CampoAeat& c : campos) tipados.push_back(Tipado(c, campos));
    return tipados;
}

PaginaAeat::PaginaAeat(int longitud, std::vector<CampoAeat> campos)
    : campos_(std::move(campos)), diseno_(longitud, Tipados(campos_)) {}

const CampoAeat& PaginaAeat::Campo(std::string_view nombre) const {
    const auto it = std::find_if(campos_.begin(), campos_.end(),
                                 [nombre](const CampoAeat& c) { return c.nombre == nombre; });
    if (it == campos_.end()) throw std::logic_error("Diseño: no hay campo " + std::string(nombre));
    return *it;
}

std::string TextoAeat(std::string_view utf8, int longitud) {
    std::string bytes;
    for (char c : Utf8ACp1252(utf8)) {
        const auto b = static_cast<unsigned char>(c);
        const char letra = LetraAeat(b);
        bytes += letra ? letra : (b >= '0' && b <= '9') ? c : ' ';
    }
    return AjustaTexto(bytes, longitud);
}

std::string FormateaImporteAeat(std::string_view campo, double valor, int longitud, bool conSigno) {
    const long long centimos = std::llround(valor * 100);
    if (centimos < 0 && !conSigno)
        throw Error("El campo " + std::string(campo) + " no admite importes negativos y vale " +
                    Euros(valor) + ".");
    const bool negativo = centimos < 0;
    const int cifras = negativo ? longitud - 1 : longitud;
    const std::string digitos = FormateaEntero(negativo ? -centimos : centimos, cifras);
    if (static_cast<int>(digitos.size()) != cifras)
        throw Error("El importe " + Euros(valor) + " no cabe en el campo " + std::string(campo) +
                    " (" + std::to_string(longitud) + " posiciones).");
    return (negativo ? "N" : "") + digitos;
}

double LeeImporteAeat(std::string_view bytes) {
    const bool negativo = !bytes.empty() && bytes.front() == 'N';
    const std::string_view digitos = negativo ? bytes.substr(1) : bytes;
    if (digitos.empty() ||
        !std::all_of(digitos.begin(), digitos.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw Error("\"" + std::string(bytes) + "\" no es un importe.");
    const double valor = static_cast<double>(std::stoll(std::string(digitos))) / 100;
    return negativo ? -valor : valor;
}

EscrituraAeat::EscrituraAeat(const PaginaAeat& pagina)
    : pagina_(pagina), registro_(pagina.Disposicion()) {
    for (const CampoAeat& c : pagina.Campos()) {
        if (c.clase == ClaseCampo::Constante) registro_.Bytes(c.nombre, c.constante);
        if (c.clase == ClaseCampo::Numero || EsImporte(c.clase))
            registro_.Bytes(c.nombre, std::string(static_cast<std::size_t>(c.longitud), '0'));
    }
}

const CampoAeat& EscrituraAeat::DeClase(std::string_view campo,
                                        std::initializer_list<ClaseCampo> clases) const {
    const CampoAeat& c = pagina_.Campo(campo);
    if (std::find(clases.begin(), clases.end(), c.clase) == clases.end())
        throw std::logic_error("Diseño: el campo " + c.nombre + " no admite ese valor");
    return c;
}

EscrituraAeat& EscrituraAeat::Importe(std::string_view campo, double valor) {
    const CampoAeat& c = DeClase(campo, {ClaseCampo::Importe, ClaseCampo::ImporteConSigno});
    registro_.Bytes(c.nombre, FormateaImporteAeat(c.nombre, valor, c.longitud,
                                                  c.clase == ClaseCampo::ImporteConSigno));
    return *this;
}

EscrituraAeat& EscrituraAeat::Numero(std::string_view campo, long long valor) {
    const CampoAeat& c = DeClase(campo, {ClaseCampo::Numero});
    const std::string cifras = valor < 0 ? std::string() : FormateaEntero(valor, c.longitud);
    if (static_cast<int>(cifras.size()) != c.longitud)
        throw Error("El número " + std::to_string(valor) + " no cabe en el campo " + c.nombre +
                    " (" + std::to_string(c.longitud) + " posiciones, sin signo).");
    registro_.Bytes(c.nombre, cifras);
    return *this;
}

EscrituraAeat& EscrituraAeat::Texto(std::string_view campo, std::string_view utf8) {
    const CampoAeat& c = DeClase(campo, {ClaseCampo::Texto});
    registro_.Bytes(c.nombre, TextoAeat(utf8, c.longitud));
    return *this;
}

EscrituraAeat& EscrituraAeat::Literal(std::string_view campo, std::string_view utf8) {
    const CampoAeat& c = DeClase(campo, {ClaseCampo::Texto});
    const std::string bytes = Utf8ACp1252(utf8);
    if (static_cast<int>(bytes.size()) > c.longitud)
        throw Error("El valor \"" + std::string(utf8) + "\" no cabe en el campo " + c.nombre + ".");
    registro_.Bytes(c.nombre, AjustaTexto(bytes, c.longitud));
    return *this;
}

std::map<std::string, std::string> LeePaginaAeat(const PaginaAeat& pagina, std::string_view bytes) {
    auto campos = LeeRegistro(pagina.Disposicion(), bytes);
    for (const CampoAeat& c : pagina.Campos())
        if (c.clase == ClaseCampo::Constante && campos[c.nombre] != c.constante)
            throw Error("El campo " + c.nombre + " debería ser \"" + c.constante + "\" y es \"" +
                        campos[c.nombre] + "\".");
    return campos;
}

}  // namespace modelos
