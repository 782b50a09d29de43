#pragma once
#include <string>
#include <string_view>

// Texts are UTF-8 inside the program. The return files are Windows-1252 bytes:
// the conversion happens once, when a record is built, and the field routines
// that work on single bytes (NormalizaTexto, AjustaTexto) take those bytes.
namespace modelos {

// UTF-8 to Windows-1252 bytes; a character outside the code page becomes a blank.
std::string Utf8ACp1252(std::string_view utf8);
// Windows-1252 bytes to UTF-8.
std::string Cp1252AUtf8(std::string_view cp1252);
// The same, with control bytes written as \xNN: for messages and listings
// of bytes read from a file.
std::string Cp1252Visible(std::string_view cp1252);
// Whether any byte is a control character (below a blank, or DEL).
bool TieneControles(std::string_view bytes);

// Blanks, digits and the letters A-Z and a-z, in order; everything else is
// dropped (hyphens, dots, Ñ, accented letters, any byte above 127).
// Works on UTF-8 or Windows-1252 alike, since both keep ASCII as it is.
std::string SoloAlfanumericos(std::string_view texto);

// An alphanumeric field of the tax agency's current designs: Windows-1252
// bytes of `longitud`, upper case, accents dropped, Ñ and Ç kept, digits kept,
// any other character a blank; left-aligned, blank-padded, cut to the field.
std::string TextoAeat(std::string_view utf8, int longitud);

// Exactly `ancho` bytes: the first `ancho` bytes, blank-padded on the right.
std::string AjustaTexto(std::string_view texto, int ancho);

// Same length, every letter upper-cased (ñ gives Ñ, ç gives Ç) and stripped of
// its accent or umlaut (é and É give E, ü gives U); then each byte is kept when
// it is a blank, & ', "," to ";", A-Z, "_", ´ (180), Ñ (209) or Ç (199), and
// any other byte (ª, º, ß, Æ, symbols) becomes a blank. Input and output are
// Windows-1252 bytes.
std::string NormalizaTexto(std::string_view cp1252);
// The same, byte by byte in place: a text keeps its length.
void NormalizaTextoEnSitio(std::string& cp1252);

// Text without blanks at either end (blanks only, as the registers pad codes).
std::string Recorta(std::string_view texto);

// Upper case of the ASCII letters only.
std::string Mayusculas(std::string_view texto);
// Lower case of the ASCII letters only.
std::string Minusculas(std::string_view texto);

}  // namespace modelos
