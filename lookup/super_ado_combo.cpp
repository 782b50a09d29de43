/*
 * Implements a line edit with a trailing button that opens a TSuperADoRejilla lookup. It offers
 * optional upper case, digits-only input, a single '*' wildcard and zero padding on the right.
 * keyPressEvent filters typed characters, and F5 or the button runs Consulta, which emits
 * AntesDeConsulta and then shows the grid. On a real exit from the edit, focusOutEvent checks the
 * text, expands the wildcard and appends zeros before emitting Sale.
 */
#include "lookup/super_ado_combo.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <climits>

#include "lookup/super_ado_rejilla.h"
#include "support/numeros.h"
#include "ventana_comun/mensajes.h"

namespace {

const QChar kComodin = '*';
// Ten zeros, so wildcard expansion and padding each add at most ten characters.
const QString kCeros = QStringLiteral("0000000000");
// QLineEdit's own "no limit".
constexpr int kSinLimite = 32767;

bool EsControl(QChar c) {
    // Backspace, tab, carriage return and escape.
    return c == '\b' || c == '\t' || c == '\r' || c == QChar(27);
}

QIcon IconoBoton() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(Qt::black);
    pintor.setPen(Qt::NoPen);
    for (int x : {3, 8, 13}) pintor.drawEllipse(QPointF(x, 11), 1.5, 1.5);
    return QIcon(p);
}

}  // namespace

TSuperAdoCombo::TSuperAdoCombo(QWidget* padre) : QLineEdit(padre) {
    boton_ = addAction(IconoBoton(), QLineEdit::TrailingPosition);
    boton_->setObjectName(QStringLiteral("BotonRejilla"));
    boton_->setToolTip(QStringLiteral("Consulta (F5)"));
    connect(boton_, &QAction::triggered, this, [this] { BotonRejillaClick(); });
    // textEdited fires only for user edits, so the setText call inside Mayusculas does not come
    // back here.
    connect(this, &QLineEdit::textEdited, this, [this] { Mayusculas(); });
}

void TSuperAdoCombo::setRejillaName(TSuperADoRejilla* rejilla) {
    rejilla_ = rejilla;
}

TSuperADoRejilla* TSuperAdoCombo::RejillaName() const {
    return rejilla_;
}

int TSuperAdoCombo::ValorNumerico() const {
    auto valor = modelos::TextoAEntero(text().toStdString());
    // Non-numeric text, or a value outside the int range, gives 0.
    if (!valor || *valor < INT_MIN || *valor > INT_MAX) return 0;
    return static_cast<int>(*valor);
}

int TSuperAdoCombo::Longitud() const {
    // A maxLength at or above QLineEdit's default means no limit was set, which is returned as 0.
    return maxLength() >= kSinLimite ? 0 : maxLength();
}

bool TSuperAdoCombo::TeclaAdmitida(QChar c, bool numeric, bool comodin, bool hayComodin) {
    // Non-numeric edits accept every character. Numeric edits accept control characters and
    // digits, plus one '*' only when wildcards are on and the text has none yet.
    if (!numeric) return true;
    if (EsControl(c) || (c >= '0' && c <= '9')) return true;
    return comodin && !hayComodin && c == kComodin;
}

QString TSuperAdoCombo::ExpandeComodin(const QString& texto, int longitud) {
    const int p = texto.indexOf(kComodin);
    if (p < 0) return texto;
    // Counts the '*' itself as one of the zeros, clamped to between 0 and 10, and keeps at most
    // 255 characters after it. For example, "12*5" with length 8 gets 8 - 4 + 1 = 5 zeros, giving
    // "12000005". With length 0 the '*' is simply removed.
    const int ceros = std::clamp(longitud - static_cast<int>(texto.size()) + 1, 0, 10);
    return texto.left(p) + kCeros.left(ceros) + texto.mid(p + 1, 255);
}

QString TSuperAdoCombo::RellenaCeros(const QString& texto, int longitud) {
    const int n = static_cast<int>(texto.size());
    // Empty text, or text at least longitud long, is returned unchanged. For example, "42" with
    // length 6 becomes "420000"; with length 0 nothing changes.
    if (n < 1 || n > longitud - 1) return texto;
    return texto + kCeros.left(longitud - n);
}

void TSuperAdoCombo::Mayusculas() {
    if (!mayusculas_) return;
    const QString mayus = text().toUpper();
    if (mayus == text()) return;
    // setText moves the cursor to the end, so the cursor position is saved and put back.
    const int cursor = cursorPosition();
    setText(mayus);
    setCursorPosition(cursor);
}

void TSuperAdoCombo::keyPressEvent(QKeyEvent* evento) {
    // F5 with no modifier other than keypad: the edit handles the key first, then the lookup opens
    // when a grid is set.
    if (evento->key() == Qt::Key_F5 && !(evento->modifiers() & ~Qt::KeypadModifier)) {
        QLineEdit::keyPressEvent(evento);
        if (rejilla_) Consulta();
        return;
    }
    // Printable characters are filtered; control keys (and shortcuts) pass.
    const QString texto = evento->text();
    bool hayComodin = text().contains(kComodin);
    for (QChar c : texto) {
        // Characters below 32 are control codes and are passed on to QLineEdit.
        if (c.unicode() < 32) continue;
        if (!TeclaAdmitida(c, numeric_, useWildCard_, hayComodin)) {
            // Accepting the event without passing it on drops the event's whole text when any
            // character in it is refused.
            evento->accept();
            return;
        }
        // A second '*' within the same event text is refused as well.
        hayComodin = hayComodin || c == kComodin;
    }
    QLineEdit::keyPressEvent(evento);
}

void TSuperAdoCombo::BotonRejillaClick() {
    // Taking the focus first runs the exit handling of the widget that had it. If that handling
    // put the focus back there, hasFocus is false and the lookup stays closed. The check is
    // skipped while the window is inactive.
    setFocus(Qt::OtherFocusReason);
    // The focus may have been kept elsewhere (an exit check put it back there).
    if (!rejilla_ || (window()->isActiveWindow() && !hasFocus())) return;
    Consulta();
}

void TSuperAdoCombo::Consulta() {
    // The QPointer shows whether the edit was destroyed while the lookup ran, so the focus is
    // restored only to a live widget.
    QPointer<TSuperAdoCombo> yo(this);
    modelos::ui::Protege(this, [&] {
        emit AntesDeConsulta();
        if (rejilla_) rejilla_->MuestraRejilla(window());
    });
    if (yo) setFocus(Qt::OtherFocusReason);
}

void TSuperAdoCombo::focusInEvent(QFocusEvent* evento) {
    // Each time the edit gains focus with fixedLength_ set, the maximum becomes kLongitudFija, or
    // no limit when that is not positive.
    if (fixedLength_) setMaxLength(kLongitudFija > 0 ? kLongitudFija : kSinLimite);
    QLineEdit::focusInEvent(evento);
    emit Entra();
}

// The order matters: the exit handlers (Sale, and the window's own checks,
// which run after this) see the text after the wildcard and the padding.
void TSuperAdoCombo::focusOutEvent(QFocusEvent* evento) {
    // Another window taking the focus (the lookup dialog, a message box) is no
    // exit: the focus comes back here.
    if (evento->reason() == Qt::ActiveWindowFocusReason ||
        evento->reason() == Qt::PopupFocusReason) {
        // Window activation or a popup: only the base handling runs, with no wildcard expansion,
        // no padding and no Sale.
        QLineEdit::focusOutEvent(evento);
        return;
    }
    // Numeric text holding any character other than digits, '-', '*' or the four control
    // characters sends the focus back here. singleShot(0) waits until the current focus change
    // ends. The exit handling below still runs.
    if (numeric_ && !text().isEmpty()) {
        for (QChar c : text()) {
            if (EsControl(c) || c == '-' || c == kComodin || (c >= '0' && c <= '9')) continue;
            // No message: the user is simply sent back into the edit.
            QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
            break;
        }
    }
    if (useWildCard_ && text().contains(kComodin)) {
        setText(ExpandeComodin(text(), Longitud()));
        // setText clears the modified flag, so it is set again to make the change count as an
        // edit.
        setModified(true);
    }
    if (ceroRight_) {
        const QString relleno = RellenaCeros(text(), Longitud());
        if (relleno != text()) {
            setText(relleno);
            setModified(true);
        }
    }
    QLineEdit::focusOutEvent(evento);
    // Emitted only after the text has reached its final form.
    emit Sale();
    update();
}
