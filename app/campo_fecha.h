#pragma once
#include <QLineEdit>
#include <optional>

#include "support/fecha.h"

// A date field "dd/mm/yyyy" (blanks shown as "_"): a button at its right end
// and the F5 key open the calendar "Selecciona la Fecha".
class CampoFecha : public QLineEdit {
    Q_OBJECT
  public:
    explicit CampoFecha(QWidget* padre = nullptr);

    // The date shown; nullopt when the field is blank or holds no valid date.
    std::optional<modelos::Fecha> Fecha() const;
    void PonFecha(const modelos::Fecha& fecha);
    // No digit typed.
    bool EnBlanco() const;
    // Raises the error of a field left with an invalid date.
    void Comprueba() const;

    void Calendario();

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
