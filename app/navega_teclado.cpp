#include "app/navega_teclado.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kEtiquetaExenta = 256;

// A control inside the list of a dropped-down combo box: there the keys keep
// their meaning.
bool DentroDeComboDesplegado(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->view()->isVisible();
    return false;
}

bool EnGrupoDeRadio(const QWidget* control) {
    return qobject_cast<const QRadioButton*>(control) &&
           qobject_cast<const QGroupBox*>(control->parentWidget());
}

bool EsEdicion(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QCheckBox*>(control) ||
           EnGrupoDeRadio(control) || qobject_cast<const QComboBox*>(control);
}

bool EsListBox(const QWidget* control) {
    return qobject_cast<const QListView*>(control);
}

// Plain buttons (those marked "flechas" false) do not take the arrows.
bool EsBotonConFlechas(const QWidget* control) {
    if (!qobject_cast<const QPushButton*>(control)) return false;
    const QVariant flechas = control->property("flechas");
    return !flechas.isValid() || flechas.toBool();
}

}  // namespace

bool NavegaTeclado::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(objeto, evento);
    QWidget* foco = QApplication::focusWidget();
    // The folder dialog is the system's own and keeps its keys.
    if (!foco || objeto != foco || foco->property("tag").toInt() == kEtiquetaExenta ||
        DentroDeComboDesplegado(foco) || qobject_cast<QFileDialog*>(foco->window()))
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->modifiers() & ~(Qt::KeypadModifier)) return false;

    bool adelante = true;
    switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!EsEdicion(foco) && !EsListBox(foco)) return false;
            break;
        case Qt::Key_Up:
            if (!EsEdicion(foco) && !EsBotonConFlechas(foco)) return false;
            adelante = false;
            break;
        case Qt::Key_Down:
            if (!EsEdicion(foco) && !EsBotonConFlechas(foco)) return false;
            break;
        default:
            return false;
    }
    // The control sees a Tab or Shift+Tab instead of the key, as if the user had typed it.
    QKeyEvent tab(QEvent::KeyPress, adelante ? Qt::Key_Tab : Qt::Key_Backtab,
                  adelante ? Qt::NoModifier : Qt::ShiftModifier);
    QApplication::sendEvent(foco, &tab);
    return true;
}
