#include "support/texto.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace modelos {
namespace {

// Code points of the bytes 0x80..0x9F, the only part of Windows-1252 that
// differs from Latin-1. The five bytes the code page leaves undefined keep
// their C1 control code point, as Windows does, so that any byte string
// survives a round trip.
constexpr std::array<char32_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t CodigoDeByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kAltos[byte - 0x80];
    return byte;
}

char ByteDeCodigo(char32_t codigo) {
    if (codigo < 0x80 || (codigo >= 0xA0 && codigo <= 0xFF)) return static_cast<char>(codigo);
    for (std::size_t i = 0; i < kAltos.size(); ++i)
        if (kAltos[i] == codigo) return static_cast<char>(0x80 + i);
    return ' ';
}

// Decodes one UTF-8 sequence starting at `i` and advances `i` past it.
// A malformed sequence consumes one byte and yields no code point.
bool LeeCodigo(std::string_view s, std::size_t& i, char32_t& codigo) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int resto;
    char32_t minimo;
    if (b0 < 0x80) {
        codigo = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        codigo = b0 & 0x1F, resto = 1, minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        codigo = b0 & 0x0F, resto = 2, minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        codigo = b0 & 0x07, resto = 3, minimo = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (i + resto >= s.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k <= resto; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        codigo = (codigo << 6) | (b & 0x3F);
    }
    if (codigo < minimo || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += resto + 1;
    return true;
}

void EscribeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool Conservado(unsigned char c) {
    return c == ' ' || c == '&' || c == '\'' || (c >= ',' && c <= ';') || (c >= 'A' && c <= 'Z') ||
           c == '_' || c == 180 || c == 209 || c == 199;
}

// The capital of a Windows-1252 letter; any other byte as it is. The Latin-1
// small letters sit 0x20 above their capitals (÷ and ÿ are not pairs).
unsigned char Mayuscula(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    // š œ ž ÿ: pairs of the code page outside Latin-1.
    switch (c) {
        case 0x9A:
        case 0x9C:
        case 0x9E:
            return static_cast<unsigned char>(c - 0x10);
        case 0xFF:
            return 0x9F;
        default:
            return c;
    }
}

// A capital with an accent, umlaut, tilde, ring or caron, without its mark.
// Ñ and Ç are letters of their own and stay; Ø is read as an O, the nearest
// letter the agency accepts. Anything else is returned as it is.
unsigned char SinMarca(unsigned char c) {
    if (c >= 0xC0 && c <= 0xC5) return 'A';                 // ÀÁÂÃÄÅ
    if (c >= 0xC8 && c <= 0xCB) return 'E';                 // ÈÉÊË
    if (c >= 0xCC && c <= 0xCF) return 'I';                 // ÌÍÎÏ
    if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8) return 'O';  // ÒÓÔÕÖ Ø
    if (c >= 0xD9 && c <= 0xDC) return 'U';                 // ÙÚÛÜ
    if (c == 0xDD || c == 0x9F) return 'Y';                 // Ý Ÿ
    if (c == 0x8A) return 'S';                              // Š
    if (c == 0x8E) return 'Z';                              // Ž
    return c;
}

// The normalised byte of every byte, worked out once.
const std::array<char, 256>& TablaNormalizada() {
    static const std::array<char, 256> tabla = [] {
        std::array<char, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const unsigned char b = SinMarca(Mayuscula(static_cast<unsigned char>(i)));
            t[static_cast<std::size_t>(i)] = Conservado(b) ? static_cast<char>(b) : ' ';
        }
        return t;
    }();
    return tabla;
}

}  // namespace

std::string Utf8ACp1252(std::string_view utf8) {
    // ASCII is the same in both: most texts are copied as they are.
    std::size_t i = 0;
    while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
    std::string out(utf8.substr(0, i));
    if (i == utf8.size()) return out;
    out.reserve(utf8.size());
    while (i < utf8.size()) {
        char32_t codigo;
        out += LeeCodigo(utf8, i, codigo) ? ByteDeCodigo(codigo) : ' ';
    }
    return out;
}

bool TieneControles(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char b) {
        const auto u = static_cast<unsigned char>(b);
        return u < 0x20 || u == 0x7F;
    });
}

std::string Cp1252Visible(std::string_view cp1252) {
    static constexpr char kCifras[] = "0123456789ABCDEF";
    if (!TieneControles(cp1252)) return Cp1252AUtf8(cp1252);
    std::string r;
    for (const char b : cp1252) {
        const auto u = static_cast<unsigned char>(b);
        if (u < 0x20 || u == 0x7F)
            r += std::string("\\x") + kCifras[u >> 4] + kCifras[u & 15];
        else
            r += b;
    }
    return Cp1252AUtf8(r);
}

std::string Cp1252AUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() * 2);
    for (char c : cp1252) EscribeUtf8(CodigoDeByte(static_cast<unsigned char>(c)), out);
    return out;
}

std::string SoloAlfanumericos(std::string_view texto) {
    std::string out;
    for (char c : texto) {
        if (c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            out += c;
    }
    return out;
}

std::string AjustaTexto(std::string_view texto, int ancho) {
    if (ancho <= 0) return {};
    std::string out(texto.substr(0, static_cast<std::size_t>(ancho)));
    out.resize(static_cast<std::size_t>(ancho), ' ');
    return out;
}

std::string NormalizaTexto(std::string_view cp1252) {
    std::string out(cp1252);
    NormalizaTextoEnSitio(out);
    return out;
}

void NormalizaTextoEnSitio(std::string& cp1252) {
    for (char& c : cp1252) c = TablaNormalizada()[static_cast<unsigned char>(c)];
}

std::string Recorta(std::string_view texto) {
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string_view::npos) return {};
    const auto fin = texto.find_last_not_of(' ');
    return std::string(texto.substr(inicio, fin - inicio + 1));
}

std::string Mayusculas(std::string_view texto) {
    std::string out(texto);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Minusculas(std::string_view texto) {
    std::string r(texto);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

namespace {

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

}  // namespace

std::string TextoAeat(std::string_view utf8, int longitud) {
    std::string bytes;
    for (char c : Utf8ACp1252(utf8)) {
        const auto b = static_cast<unsigned char>(c);
        const char letra = LetraAeat(b);
        bytes += letra ? letra : (b >= '0' && b <= '9') ? c : ' ';
    }
    return AjustaTexto(bytes, longitud);
}

}  // namespace modelos
