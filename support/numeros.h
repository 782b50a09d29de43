#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Numbers as the program writes and reads them: decimal comma, no thousands
// separator, rounding of the exact decimal expansion of a double with ties
// away from zero (2.675 is slightly below 2,675 and gives 2,67; 0.125 gives 0,13).
namespace modelos {

// 10^0 .. 10^18, every power of ten that fits in 64 bits.
inline constexpr auto kPotencias10 = [] {
    std::array<unsigned long long, 19> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// `valor` rounded to `decimales` decimals (decimales >= 0).
double RedondeaDec(int decimales, double valor);

// `valor` formatted with a zero mask such as "0000", "00.00" or
// "000000000000.00": as many integer digits as zeros before the point (more
// when the value needs them: the number is written whole), as many decimals as
// zeros after it, a decimal comma and a leading "-" for a negative result.
// "-0,00" is never produced: a value that rounds to zero has no sign.
std::string FormateaMascara(double valor, std::string_view mascara);

// Whole number zero-padded to `digitos` ("0000" for 7 gives "0007").
// More digits than `digitos` are written whole; a negative value has a leading "-".
std::string FormateaEntero(long long valor, int digitos);

// "0" + the integer digits (without a leading "-") + the digits after the
// first comma; "0" + the whole text when there is no comma.
std::string ImporteSinComa(std::string_view importe);

// Text with a decimal comma (or a decimal point) to a number; blanks at the
// ends are ignored; nullopt when the text is not a number.
std::optional<double> TextoANumero(std::string_view texto);

// Whole number from text (blanks at the ends ignored); nullopt when it is not one.
std::optional<long long> TextoAEntero(std::string_view texto);

// Shortest decimal text of a value with a decimal comma ("3005,06", "21").
std::string NumeroATexto(double valor);

// A rate or amount for a message, with the decimals its field has and a
// decimal comma ("7,50" for 7.5 and 2 decimals); "no es un número" for a NaN
// or an infinity. A damaged value must not print as hundreds of digits.
std::string CifraDeMensaje(double valor, int decimales);

}  // namespace modelos
