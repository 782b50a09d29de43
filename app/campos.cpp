/*
 * Builders for the pages' edits: plain text edits with an optional length limit and capitals,
 * digit-only validators, and code fields configured through the lookup base's own setters.
 */
#include "app/campos.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "app/campo_codigo.h"

namespace modelos::ui {

void Mayusculas(QLineEdit* campo) {
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        // Only user edits reach this handler; setText does not emit textEdited, so the handler
        // never re-enters itself.
        const QString mayus = texto.toUpper();
        if (mayus == texto) return;
        // setText moves the cursor to the end, so the position is saved and restored to allow
        // typing in the middle.
        const int cursor = campo->cursorPosition();
        campo->setText(mayus);
        campo->setCursorPosition(cursor);
    });
}

QLineEdit* CreaTexto(QWidget* padre, const QString& nombre, int maximo, bool mayusculas) {
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(nombre);
    // A maximum of zero or less leaves Qt's default length.
    if (maximo > 0) campo->setMaxLength(maximo);
    if (mayusculas) Mayusculas(campo);
    return campo;
}

QLineEdit* SoloDigitos(QLineEdit* campo) {
    campo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), campo));
    return campo;
}

CampoCodigo* CreaCampoCodigo(QWidget* padre, const QString& nombre, int maximo, bool soloDigitos,
                             bool mayusculas) {
    auto* campo = new CampoCodigo(padre);
    campo->setObjectName(nombre);
    campo->setMaxLength(maximo);
    campo->setNumeric(soloDigitos);
    campo->setMayusculas(mayusculas);
    return campo;
}

}  // namespace modelos::ui
