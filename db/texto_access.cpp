#include "db/texto_access.h"

namespace modelos::db {
namespace {

void Escribe(unsigned codigo, std::string& utf8) {
    if (codigo >= 0xD800 && codigo <= 0xDFFF) {
        utf8 += '?';
    } else if (codigo < 0x80) {
        utf8 += static_cast<char>(codigo);
    } else if (codigo < 0x800) {
        utf8 += static_cast<char>(0xC0 | (codigo >> 6));
        utf8 += static_cast<char>(0x80 | (codigo & 0x3F));
    } else {
        utf8 += static_cast<char>(0xE0 | (codigo >> 12));
        utf8 += static_cast<char>(0x80 | ((codigo >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codigo & 0x3F));
    }
}

}  // namespace

void TextoJet4(const unsigned char* valor, std::size_t bytes, std::string& utf8) {
    utf8.clear();
    const unsigned char* p = valor;
    const unsigned char* fin = valor + bytes;
    const bool comprimido = bytes >= 2 && p[0] == 0xFF && p[1] == 0xFE;
    if (!comprimido) {
        for (; fin - p >= 2; p += 2) Escribe(p[0] | (p[1] << 8), utf8);
        return;
    }
    bool unByte = true;
    for (p += 2; p < fin;) {
        if (*p == 0) {
            unByte = !unByte;
            ++p;
        } else if (unByte) {
            Escribe(*p++, utf8);
        } else if (fin - p >= 2) {
            Escribe(p[0] | (p[1] << 8), utf8);
            p += 2;
        } else {
            break;
        }
    }
}

}  // namespace modelos::db
