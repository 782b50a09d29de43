#include "db/texto_access.h"

namespace modelos::db {
namespace {

// One code point of the Basic Multilingual Plane as UTF-8; a unit that is
// half of a surrogate pair has no character of its own.
char* Escribe(unsigned codigo, char* p) {
    if (codigo >= 0xD800 && codigo <= 0xDFFF) {
        *p++ = '?';
    } else if (codigo < 0x80) {
        *p++ = static_cast<char>(codigo);
    } else if (codigo < 0x800) {
        *p++ = static_cast<char>(0xC0 | (codigo >> 6));
        *p++ = static_cast<char>(0x80 | (codigo & 0x3F));
    } else {
        *p++ = static_cast<char>(0xE0 | (codigo >> 12));
        *p++ = static_cast<char>(0x80 | ((codigo >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (codigo & 0x3F));
    }
    return p;
}

}  // namespace

void TextoJet4(const unsigned char* valor, std::size_t bytes, std::string& utf8) {
    // No byte of the value gives more than 3 bytes of UTF-8.
    utf8.resize(3 * bytes);
    utf8.resize(static_cast<std::size_t>(TextoJet4(valor, bytes, utf8.data()) - utf8.data()));
}

char* TextoJet4(const unsigned char* valor, std::size_t bytes, char* escrito) {
    const unsigned char* p = valor;
    const unsigned char* fin = valor + bytes;
    if (bytes >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        bool unByte = true;
        for (p += 2; p < fin;) {
            if (*p == 0) {
                unByte = !unByte;
                ++p;
            } else if (unByte) {
                escrito = Escribe(*p++, escrito);
            } else if (fin - p >= 2) {
                escrito = Escribe(p[0] | (p[1] << 8), escrito);
                p += 2;
            } else {
                break;
            }
        }
    } else {
        for (; fin - p >= 2; p += 2) escrito = Escribe(p[0] | (p[1] << 8), escrito);
    }
    return escrito;
}

}  // namespace modelos::db
