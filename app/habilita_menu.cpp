/*
 * Sets the enabled state of menu-bar actions, either the top entries or the entries of their
 * submenus, and skips those whose tag matches the excluded value.
 */
#include "app/habilita_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace modelos::ui {

namespace {

void Habilita(QAction* entrada, bool habilitar, int etiquetaExcluida) {
    // An action without a "tag" reads as 0, so excluding 0 skips untagged entries.
    if (entrada->property("tag").toInt() != etiquetaExcluida) entrada->setEnabled(habilitar);
}

}  // namespace

void HabilitaMenu(QMenuBar* menu, bool habilitar, bool profundo, int etiquetaExcluida) {
    for (QAction* superior : menu->actions()) {
        if (!profundo) {
            Habilita(superior, habilitar, etiquetaExcluida);
            continue;
        }
        if (QMenu* submenu = superior->menu())
            for (QAction* entrada : submenu->actions())
                Habilita(entrada, habilitar, etiquetaExcluida);
    }
}

}  // namespace modelos::ui
