/*
 * Tests the text routines used to fill fields. AjustaTexto cuts or pads to a width. NormalizaTexto
 * turns Windows-1252 bytes into upper case, folds accented letters to bare ones except Ñ and Ç,
 * and blanks what it does not keep, one byte for one. SoloAlfanumericos keeps only blanks, digits
 * and ASCII letters. Utf8ACp1252 and Cp1252AUtf8 convert between encodings, blanking what the page
 * lacks. Recorta and Mayusculas cover trimming and upper case.
 */
#include "support/texto.h"

#include <gtest/gtest.h>

namespace modelos {
namespace {

TEST(AjustaTexto, CutsOrPadsToTheWidth) {
    EXPECT_EQ(AjustaTexto("", 9), "         ");
    EXPECT_EQ(AjustaTexto("ABCDEFGHIJK", 9), "ABCDEFGHI");
    EXPECT_EQ(AjustaTexto("ABC", 0), "");
    EXPECT_EQ(AjustaTexto("ABC", 5), "ABC  ");
    // A negative width gives an empty string, not an error.
    EXPECT_EQ(AjustaTexto("ABC", -1), "");
}

// Cases in UTF-8 for reading; the routine sees their Windows-1252 bytes.
TEST(NormalizaTexto, UpperCasesKeepsLettersWithoutMarksAndBlanksTheRest) {
    const struct {
        const char *entrada, *salida;
    } casos[] = {
        {"Muñoz & Cía, S.L.", "MUÑOZ & CIA, S.L."},
        {"Peñalver", "PEÑALVER"},
        {"Penalver", "PENALVER"},  // differs from the one above by a letter: stays apart
        {"José Martín", "JOSE MARTIN"},
        {"Jose Martin", "JOSE MARTIN"},  // differs only by accents: the same text
        {"PEÑA (SL)", "PEÑA  SL "},
        {"Çç Ññ", "ÇÇ ÑÑ"},
        {"àáâãäå èéêë ìíîï òóôõöø ùúûü ýÿ", "AAAAAA EEEE IIII OOOOOO UUUU YY"},
        {"ÀÁÂÃÄÅ ÈÉÊË ÌÍÎÏ ÒÓÔÕÖØ ÙÚÛÜ ÝŸ", "AAAAAA EEEE IIII OOOOOO UUUU YY"},
        {"Güell Šž", "GUELL SZ"},
        {"1ª 2º Straße Æsir Œuvre µ", "1  2  STRA E  SIR  UVRE  "},
        {"´ o'brien_12-3/4:5;", "´ O'BRIEN_12-3/4:5;"},
        {"a+b=c\"d*÷×", "A B C D   "},
        {"", ""},
    };
    for (const auto& c : casos) {
        const std::string entrada = Utf8ACp1252(c.entrada);
        const std::string salida = NormalizaTexto(entrada);
        EXPECT_EQ(salida, Utf8ACp1252(c.salida)) << c.entrada;
        // Same length in and out, so a normalized value never shifts the positions of the fields
        // after it.
        EXPECT_EQ(salida.size(), entrada.size()) << c.entrada;
    }
}

TEST(NormalizaTexto, EveryByteGivesAKeptByte) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    // All 256 byte values together, including controls and high bytes.
    const std::string salida = NormalizaTexto(todos);
    ASSERT_EQ(salida.size(), 256u);
    // Normalizing twice changes nothing, so every output byte is itself a kept byte.
    EXPECT_EQ(NormalizaTexto(salida), salida);
    EXPECT_EQ(salida.substr(0, 32), std::string(32, ' '));
    EXPECT_EQ(salida['a'], 'A');
    EXPECT_EQ(salida[0xF1], '\xD1');
    // Lower ñ and ç map to their capitals, which stay as letters rather than being folded.
    EXPECT_EQ(salida[0xE7], '\xC7');
}

TEST(SoloAlfanumericos, DropsEverythingButBlanksDigitsAndAsciiLetters) {
    EXPECT_EQ(SoloAlfanumericos("B-12.345.678"), "B12345678");
    EXPECT_EQ(SoloAlfanumericos("x 12ñ"), "x 12");
    // ñ is dropped whether it arrives as two UTF-8 bytes or as one Windows-1252 byte.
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
    // Every byte survives the trip through UTF-8 and back, so converting a file for display and
    // back loses nothing.
    EXPECT_EQ(Utf8ACp1252(Cp1252AUtf8(todos)), todos);
}

TEST(Cp1252, CharactersOutsideTheCodePageAndBadUtf8BecomeBlanks) {
    EXPECT_EQ(Utf8ACp1252("a→b"), "a b");      // arrow, three bytes
    EXPECT_EQ(Utf8ACp1252("a😀b"), "a b");      // outside the basic plane
    EXPECT_EQ(Utf8ACp1252("ĀŁ"), "  ");        // Latin Extended-A not in the page
    EXPECT_EQ(Utf8ACp1252("a\xC3"), "a ");     // cut sequence
    EXPECT_EQ(Utf8ACp1252("\xC0\xAF"), "  ");  // overlong encoding
    // A surrogate code point gives only blanks, however many.
    EXPECT_EQ(Utf8ACp1252("\xED\xA0\x80").find_first_not_of(' '), std::string::npos);  // surrogate
}

TEST(Recorta, BlanksOnlyAtEitherEnd) {
    EXPECT_EQ(Recorta("  430 0 "), "430 0");
    EXPECT_EQ(Recorta("   "), "");
    // Recorta strips only blanks, so a tab at either end stays. Mayusculas changes only ASCII
    // letters and leaves ñ alone.
    EXPECT_EQ(Recorta("\tx"), "\tx");
    EXPECT_EQ(Mayusculas("abc-ñ Z"), "ABC-ñ Z");
}

}  // namespace
}  // namespace modelos
