#include "app/campo_codigo.h"

#include <QRegularExpressionValidator>
#include <climits>

#include "support/numeros.h"

CampoCodigo::CampoCodigo(QWidget* padre) : QLineEdit(padre) {
    connect(this, &QLineEdit::textEdited, this, [this] { Ajusta(); });
}

void CampoCodigo::setNumeric(bool soloDigitos) {
    numeric_ = soloDigitos;
    setValidator(soloDigitos ? new QRegularExpressionValidator(
                                   QRegularExpression(QStringLiteral("[0-9]*")), this)
                             : nullptr);
}

void CampoCodigo::setMayusculas(bool mayusculas) {
    mayusculas_ = mayusculas;
}

int CampoCodigo::ValorNumerico() const {
    auto valor = modelos::TextoAEntero(text().toStdString());
    if (!valor || *valor < INT_MIN || *valor > INT_MAX) return 0;
    return static_cast<int>(*valor);
}

// Capitals as the user types; the cursor stays where it was.
void CampoCodigo::Ajusta() {
    if (!mayusculas_) return;
    const QString mayus = text().toUpper();
    if (mayus == text()) return;
    const int cursor = cursorPosition();
    setText(mayus);
    setCursorPosition(cursor);
}
