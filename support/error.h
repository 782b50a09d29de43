#pragma once
#include <stdexcept>
#include <string>

namespace modelos {

// Every failure the program reports carries a Spanish text meant for the user.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& mensaje) : std::runtime_error(mensaje) {}
};

}  // namespace modelos
