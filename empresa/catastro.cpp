#include "empresa/catastro.h"

#include <array>

namespace modelos {
namespace {

// The cadastre's published rule: each half of the parcel (7 characters)
// followed by the unit (4) is weighted, summed and taken modulo 23 into this
// table of letters. A letter weighs its place in the Spanish alphabet (A 1 ...
// N 14, Ñ 15, O 16 ... Z 27), a digit its value.
constexpr std::array<int, 11> kPesos = {13, 15, 12, 5, 4, 17, 9, 21, 3, 7, 1};
constexpr std::string_view kLetras = "MQWERTYUIOPASDFGHJKLBZX";

int Valor(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'N') return c - 'A' + 1;
    if (c >= 'O' && c <= 'Z') return c - 'A' + 2;  // after Ñ
    return -1;
}

char Letra(std::string_view once) {
    int suma = 0;
    for (std::size_t i = 0; i < kPesos.size(); ++i) suma += kPesos[i] * Valor(once[i]);
    return kLetras[static_cast<std::size_t>(suma % 23)];
}

}  // namespace

std::string LetrasControlCatastro(std::string_view r) {
    if (r.size() != 18) return {};
    for (char c : r)
        if (Valor(c) < 0) return {};
    const std::string unidad(r.substr(14, 4));
    return {Letra(std::string(r.substr(0, 7)) + unidad),
            Letra(std::string(r.substr(7, 7)) + unidad)};
}

bool ReferenciaCatastralValida(std::string_view referencia) {
    if (referencia.size() != 20) return false;
    const std::string letras = LetrasControlCatastro(referencia.substr(0, 18));
    return !letras.empty() && letras == referencia.substr(18);
}

}  // namespace modelos
