#include "app/campo_ncc.h"

#include <QLineEdit>
#include <QPalette>
#include <QStringList>

namespace modelos::ui {

QLineEdit* CreaCampoNcc(QWidget* padre, const QString& nombre) {
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(nombre);
    // No maximum length: the user never types here, and the whole bank code
    // (20 characters) must reach the return file.
    campo->setEnabled(false);
    // Wide enough for the 20 digits, every one of them in sight.
    campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QString(22, QLatin1Char('0'))) +
                           12);
    QPalette paleta = campo->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paleta.setColor(grupo, QPalette::Base,
                        paleta.color(QPalette::Active, QPalette::ToolTipBase));
        paleta.setColor(grupo, QPalette::Text,
                        paleta.color(QPalette::Active, QPalette::ToolTipText));
    }
    campo->setPalette(paleta);
    return campo;
}

QStringList FormasDePago() {
    return {QStringLiteral("Efectivo"), QStringLiteral("Adeudo en Cuenta"),
            QStringLiteral("Cuenta Corriente Tributaria"),
            QStringLiteral("Domiciliación Bancaria")};
}

}  // namespace modelos::ui
