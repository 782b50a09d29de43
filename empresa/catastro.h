#pragma once
#include <string>
#include <string_view>

// The cadastral reference of an urban property: 20 characters, the parcel
// (14), the unit within it (4) and two control letters that the cadastre
// computes from the other eighteen.
namespace modelos {

// The two control letters of the first 18 characters (upper-case letters and
// digits); empty when `dieciocho` is not 18 such characters.
std::string LetrasControlCatastro(std::string_view dieciocho);

// Whether `referencia` is 20 characters whose last two are its control letters.
bool ReferenciaCatastralValida(std::string_view referencia);

}  // namespace modelos
