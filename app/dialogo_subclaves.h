#pragma once
#include <QDialog>
#include <filesystem>
#include <vector>

#include "empresa/subclaves190.h"

class QTableWidget;
class QLabel;

// The subkeys of key G of the 190 that the company's accounts take at a
// withholding rate other than 15 % and 7 %: a table of account and subkey;
// "Guardar" stores the whole table in one transaction, or nothing when a row
// is wrong (the reason shown below the table).
class DialogoSubclaves : public QDialog {
    Q_OBJECT
  public:
    DialogoSubclaves(std::filesystem::path datos, int empresa, QWidget* padre = nullptr);

    QTableWidget* Tabla = nullptr;
    QLabel* Estado = nullptr;

    // The assignments as the table holds them, empty rows left out.
    std::vector<modelos::Subclave190> Subclaves() const;
    // Stores the table; false (and the reason in Estado) when a row is wrong.
    bool Guarda();

  private:
    void AnadeFila(const modelos::Subclave190& s);

    std::filesystem::path datos_;
    int empresa_;
};
