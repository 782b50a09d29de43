#pragma once
#include <QLineEdit>

// A directory field: the text is the path; a button at its right end and the
// F5 key open the folder dialog "Directorios", in which folders may be created.
class CampoDirectorio : public QLineEdit {
    Q_OBJECT
  public:
    explicit CampoDirectorio(QWidget* padre = nullptr);

    void Examina();

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
