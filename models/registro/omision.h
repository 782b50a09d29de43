#pragma once

// Defaults that the returns' parameters, the registry of returns (and through
// it the command line) and the window's pages share.
namespace modelos {

// The upper end of a range of work centres or journals that takes every code.
inline constexpr const char* kHastaCodigo = "ZZZZ";
// Model 347: third parties are declared from this yearly amount on.
inline constexpr double kImporteMinimo347 = 3005.06;

}  // namespace modelos
