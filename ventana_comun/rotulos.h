#pragma once
#include <QString>
#include <string>

// Spanish captions for the raw names the window would otherwise show as
// column headings: fields of the record layouts (NIF_DECLARADO,
// NumeroDeclarados, [27]) and columns of the accounting tables (COD_PAIS,
// NDig). The raw name stays in the heading's tooltip.
namespace modelos::ui {

// "NIF declarado", "Número declarados", "Casilla [27]", "Código país".
QString RotuloDeCampo(const std::string& nombre);

}  // namespace modelos::ui
