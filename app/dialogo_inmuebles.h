#pragma once
#include <QDialog>
#include <filesystem>
#include <memory>
#include <vector>

#include "db/conexion.h"
#include "empresa/inmuebles.h"

class QTableWidget;
class QLabel;
class TSuperADoRejilla;
class TSuperAdoCombo;

// The company's register of leased properties in a table: add, change and
// delete rows; each cell is checked as it is typed (a wrong one turns red and
// its tooltip says why); "Guardar" stores the whole table in one transaction,
// or nothing when a row is wrong. F5 on the account column opens the lookup of
// the company's chart of accounts, as on the code fields of the pages.
class DialogoInmuebles : public QDialog {
    Q_OBJECT
  public:
    // `base`: the company's database, for the lookup of its accounts; without
    // it the account is typed.
    DialogoInmuebles(std::filesystem::path datos, int empresa,
                     std::shared_ptr<modelos::db::Conexion> base, QWidget* padre = nullptr);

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
    std::shared_ptr<modelos::db::Conexion> base_;
    TSuperADoRejilla* rejilla_ = nullptr;
    TSuperAdoCombo* cuenta_ = nullptr;  // not shown: receives the chosen account
    bool llenando_ = false;
};
