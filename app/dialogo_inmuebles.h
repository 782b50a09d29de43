#pragma once
#include <QDialog>
#include <filesystem>
#include <vector>

#include "empresa/inmuebles.h"

class QTableWidget;
class QLabel;

// The company's register of leased properties in a table: add, change and
// delete rows; each cell is checked as it is typed (a wrong one turns red and
// its tooltip says why); "Guardar" stores the whole table in one transaction,
// or nothing when a row is wrong. F5 on the account column lists the accounts
// of the chart of accounts.
class DialogoInmuebles : public QDialog {
    Q_OBJECT
  public:
    DialogoInmuebles(std::filesystem::path datos, int empresa, std::vector<std::string> cuentas,
                     QWidget* padre = nullptr);

    QTableWidget* Tabla = nullptr;
    QLabel* Estado = nullptr;

    // The properties as the table holds them.
    std::vector<modelos::Inmueble> Inmuebles() const;
    // Stores the table; false (and the reason in Estado) when a row is wrong.
    bool Guarda();

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Pon(int fila, const modelos::Inmueble& i);
    void CompruebaFila(int fila);
    void BuscaCuenta();

    std::filesystem::path datos_;
    int empresa_;
    std::vector<std::string> cuentas_;
    bool llenando_ = false;
};
