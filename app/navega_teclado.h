#pragma once
#include <QObject>

// Enter and the arrow keys move between fields in every window of the program:
// Enter and Down go to the next field, Up to the previous one, as Tab and
// Shift+Tab would. A control whose "tag" property is 256 is left alone, and so
// are buttons for Enter, list boxes for the arrows and a combo box whose list
// is dropped down. Installed once on the application.
class NavegaTeclado : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
