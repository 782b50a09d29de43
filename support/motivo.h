#pragma once
#include <string>
#include <system_error>

namespace modelos {

// Why a system call failed, in the user's language (the system's own text,
// in English, follows in parentheses for the rare codes without a wording).
std::string MotivoSistema(int codigo);
std::string MotivoSistema(const std::error_code& codigo);

}  // namespace modelos
