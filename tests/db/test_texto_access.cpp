// Text values as Jet 4 keeps them in a row, decoded to UTF-8. The fixtures
// hold the usual ones; these are the shapes a real file rarely shows.
#include <gtest/gtest.h>

#include <string>

#include "db/texto_access.h"

namespace {

std::string Decodifica(const std::string& bytes) {
    std::string utf8 = "resto de otro valor";
    modelos::db::TextoJet4(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           utf8);
    return utf8;
}

TEST(TextoJet4, FormasDelValor) {
    using namespace std::string_literals;
    const struct {
        std::string bytes, utf8;
    } casos[] = {
        {""s, ""},
        {"A\0\xD1\0\xAC\x20"s, "AÑ€"},  // UCS-2: ASCII, Latin-1, euro
        {"\xFF\xFE"
         "Ca\xF1"
         "a"s,
         "Caña"},  // compressed, one byte a character
        {"\xFF\xFE"
         "A\0\xAC\x20\0"
         "B"s,
         "A€B"},                      // 00 switches to two bytes and back
        {"\x3D\xD8\x00\xDE"s, "??"},  // halves of a surrogate pair
        {"A\0B"s, "A"},               // an odd byte at the end
    };
    for (const auto& c : casos) EXPECT_EQ(Decodifica(c.bytes), c.utf8);
}

}  // namespace
