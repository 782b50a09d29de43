#pragma once
#include <QString>

class QLineEdit;
class QWidget;
class CampoCodigo;

// How the pages create their plain fields. Every code field of the window is
// made here, so that the lookup edit replaces the plain code edit in one place.
namespace modelos::ui {

// Turns what the user types into capitals.
void Mayusculas(QLineEdit* campo);

// A plain edit with a maximum length (0: none), optionally in capitals.
QLineEdit* CreaTexto(QWidget* padre, const QString& nombre, int maximo, bool mayusculas);

// The field, taking digits only.
QLineEdit* SoloDigitos(QLineEdit* campo);

// A code field: digits only or not, maximum length, optionally in capitals.
CampoCodigo* CreaCampoCodigo(QWidget* padre, const QString& nombre, int maximo, bool soloDigitos,
                             bool mayusculas);

}  // namespace modelos::ui
