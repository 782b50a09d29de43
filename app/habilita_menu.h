#pragma once

class QMenuBar;

namespace modelos::ui {

// Enables or disables the entries of one level of a menu bar, except those
// whose "tag" property equals `etiquetaExcluida`: the top-level entries, or
// (deep) the entries one level below them. Deeper levels are never touched.
void HabilitaMenu(QMenuBar* menu, bool habilitar, bool profundo, int etiquetaExcluida);

}  // namespace modelos::ui
