#pragma once
#include <QLineEdit>

// The code fields of the pages (company, year, work centres, journals, bank
// accounts): an edit that may take digits only, has a maximum length and may
// turn what is typed into capitals. The lookup edit takes its place later; the
// pages create every code field through CreaCampoCodigo (campos.h).
class CampoCodigo : public QLineEdit {
    Q_OBJECT
  public:
    explicit CampoCodigo(QWidget* padre = nullptr);

    void setNumeric(bool soloDigitos);
    bool numeric() const { return numeric_; }
    void setMayusculas(bool mayusculas);

    // The text as a whole number; 0 when it is empty or not one.
    int ValorNumerico() const;

  private:
    void Ajusta();

    bool numeric_ = false;
    bool mayusculas_ = false;
};
