#pragma once
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Error;
}  // namespace CLI

namespace modelos {

// The message printed for a mistake in how the program was called: Spanish,
// naming the word at fault and, for a mistyped order or option, the one that
// was probably meant; it ends pointing at the help of the order concerned.
// `app` is the program's top-level parser (its parsed subcommand gives the context).
std::string MensajeDeUso(const CLI::App* app, const CLI::Error& e);

// The word of `candidatas` that `palabra` was most likely meant to be: the
// only one that starts with it, or the nearest one within a typo or two.
std::optional<std::string> Parecida(const std::string& palabra,
                                    const std::vector<std::string>& candidatas);

}  // namespace modelos
