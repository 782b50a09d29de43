#pragma once
#include <cstddef>
#include <string>

namespace modelos::db {

// A text value of a Jet 4 (or later) file, as stored in the row, to UTF-8 in
// `utf8` (replaced). Jet keeps UCS-2; a value that starts with FF FE is
// compressed: its bytes stand for characters of the first 256 code points
// until a 00 byte switches to two bytes a character, and the next 00 back.
// A unit that is half of a surrogate pair becomes "?", as the reader of the
// other text columns gives it; an odd byte at the end is dropped.
void TextoJet4(const unsigned char* valor, std::size_t bytes, std::string& utf8);

// The same, written at `destino`, which must have room for 3 * `bytes`;
// returns the end of what was written.
char* TextoJet4(const unsigned char* valor, std::size_t bytes, char* destino);

}  // namespace modelos::db
