#pragma once
#include <QDialog>
#include <filesystem>

class QLabel;
class QListWidget;
class QPushButton;

// The dialog "Configuración": the list of cash-sales accounts kept in the
// section "Cuentas" of the settings file. Additions and removals live in the
// list until "Guardar " writes the whole list at once.
class FConfigura : public QDialog {
    Q_OBJECT
  public:
    explicit FConfigura(std::filesystem::path ficheroIni, QWidget* padre = nullptr);

    void BtnAddClick();
    void BtnDelClick();
    void BitBtn1Click();

    QListWidget* LCuentas = nullptr;
    QPushButton *BtnAdd = nullptr, *BtnDel = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    QLabel* Ubicacion = nullptr;  // the settings file the list is saved to

  private:
    bool Existe(const QString& cuenta) const;

    std::filesystem::path ini_;
};
