/*
 * An amount edit that restricts typing with a validator, converts through TextoANumero and writes
 * values back in the "0.00" mask format.
 */
#include "app/campo_importe.h"

#include <QRegularExpressionValidator>

#include "support/error.h"
#include "support/numeros.h"

CampoImporte::CampoImporte(QWidget* padre) : QLineEdit(padre) {
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{0,12}([,.][0-9]{0,2})?")), this));
    setAlignment(Qt::AlignRight);
}

double CampoImporte::Valor() const {
    auto valor = modelos::TextoANumero(text().toStdString());
    // A text the validator lets through but TextoANumero rejects stops the caller with an error
    // instead of becoming a value.
    if (!valor) throw modelos::Error("'" + text().toStdString() + "' no es un importe válido");
    return *valor;
}

void CampoImporte::PonValor(double valor) {
    setText(QString::fromStdString(modelos::FormateaMascara(valor, "0.00")));
}
