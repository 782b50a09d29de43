#pragma once
#include <QLineEdit>

// An amount field that takes the decimal comma (a point is accepted too).
class CampoImporte : public QLineEdit {
    Q_OBJECT
  public:
    explicit CampoImporte(QWidget* padre = nullptr);

    // Raises an error when the text is not a number.
    double Valor() const;
    void PonValor(double valor);
};
