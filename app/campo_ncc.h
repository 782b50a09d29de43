#pragma once
#include <QString>

class QLineEdit;
class QWidget;

namespace modelos::ui {

// The field that shows the bank code of the chosen bank account: disabled,
// in the information colour.
QLineEdit* CreaCampoNcc(QWidget* padre, const QString& nombre);

// The four payment forms of pages 115 and 303.
QStringList FormasDePago();

}  // namespace modelos::ui
