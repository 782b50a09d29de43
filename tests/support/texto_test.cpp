#include "support/texto.h"

#include <gtest/gtest.h>

namespace modelos {
namespace {

TEST(AjustaTexto, CutsOrPadsToTheWidth) {
    EXPECT_EQ(AjustaTexto("", 9), "         ");
    EXPECT_EQ(AjustaTexto("ABCDEFGHIJK", 9), "ABCDEFGHI");
    EXPECT_EQ(AjustaTexto("ABC", 0), "");
    EXPECT_EQ(AjustaTexto("ABC", 5), "ABC  ");
    EXPECT_EQ(AjustaTexto("ABC", -1), "");
}

TEST(NormalizaTexto, KeepsTheAllowedSetAndBlanksTheRest) {
    const struct {
        std::string entrada, salida;
    } casos[] = {
        {Utf8ACp1252("Muñoz & Cía, S.L."), "MU OZ & C A, S.L."},
        {Utf8ACp1252("PEÑA (SL)"), Utf8ACp1252("PEÑA  SL ")},
        {"", ""},
        {"o'brien_12-3/4:5;", "O'BRIEN_12-3/4:5;"},
        {"a+b=c\"d*", "A B C D "},
        {Utf8ACp1252("ÇÑ´ çñ é"), Utf8ACp1252("ÇÑ´") + "     "},
        {std::string("\x80\x00\xFF", 3), "   "},
    };
    for (const auto& c : casos) EXPECT_EQ(NormalizaTexto(c.entrada), c.salida) << c.entrada;
}

TEST(SoloAlfanumericos, DropsEverythingButBlanksDigitsAndAsciiLetters) {
    EXPECT_EQ(SoloAlfanumericos("B-12.345.678"), "B12345678");
    EXPECT_EQ(SoloAlfanumericos("x 12ñ"), "x 12");
    EXPECT_EQ(SoloAlfanumericos(Utf8ACp1252("x 12ñ")), "x 12");
    EXPECT_EQ(SoloAlfanumericos(""), "");
}

TEST(Cp1252, EveryLetterOfTheCodePageRoundTrips) {
    const std::string texto =
        "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ¡¢£¤¥¦§¨©ª«¬®¯°±²³´µ¶·¸¹º»¼½¾¿"
        "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ";
    const std::string bytes = Utf8ACp1252(texto);
    EXPECT_EQ(Cp1252AUtf8(bytes), texto);
    EXPECT_EQ(Utf8ACp1252("€"), "\x80");
    EXPECT_EQ(Utf8ACp1252("Œ‘’“”–—…™"), "\x8C\x91\x92\x93\x94\x96\x97\x85\x99");
    EXPECT_EQ(Utf8ACp1252("´ÑÇñç"), "\xB4\xD1\xC7\xF1\xE7");
}

TEST(Cp1252, AnyByteStringRoundTrips) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    EXPECT_EQ(Utf8ACp1252(Cp1252AUtf8(todos)), todos);
}

TEST(Cp1252, CharactersOutsideTheCodePageAndBadUtf8BecomeBlanks) {
    EXPECT_EQ(Utf8ACp1252("a→b"), "a b");      // arrow, three bytes
    EXPECT_EQ(Utf8ACp1252("a😀b"), "a b");      // outside the basic plane
    EXPECT_EQ(Utf8ACp1252("ĀŁ"), "  ");        // Latin Extended-A not in the page
    EXPECT_EQ(Utf8ACp1252("a\xC3"), "a ");     // cut sequence
    EXPECT_EQ(Utf8ACp1252("\xC0\xAF"), "  ");  // overlong encoding
    EXPECT_EQ(Utf8ACp1252("\xED\xA0\x80").find_first_not_of(' '), std::string::npos);  // surrogate
}

TEST(Recorta, BlanksOnlyAtEitherEnd) {
    EXPECT_EQ(Recorta("  430 0 "), "430 0");
    EXPECT_EQ(Recorta("   "), "");
    EXPECT_EQ(Recorta("\tx"), "\tx");
    EXPECT_EQ(Mayusculas("abc-ñ Z"), "ABC-ñ Z");
}

}  // namespace
}  // namespace modelos
