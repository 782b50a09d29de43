#pragma once
#include <QDialog>

#include "revision/hallazgos.h"

class QTableWidget;

// The findings of a review, one row each (severity, record, message, number of
// invoices); a double click on a row lists the invoices behind it.
class DialogoHallazgos : public QDialog {
    Q_OBJECT
  public:
    DialogoHallazgos(const QString& titulo, modelos::Hallazgos hallazgos, QWidget* padre = nullptr);

    QTableWidget* Lista = nullptr;
    // Opens the invoices of a row in a dialog of their own (a double click).
    void MuestraFacturas(int fila);

  private:
    modelos::Hallazgos hallazgos_;
};

// The invoices behind one finding: "registroi" and invoice number.
class DialogoFacturas : public QDialog {
    Q_OBJECT
  public:
    DialogoFacturas(const modelos::Hallazgo& hallazgo, QWidget* padre = nullptr);
    QTableWidget* Lista = nullptr;
};
