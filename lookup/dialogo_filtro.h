#pragma once
#include <QDialog>
#include <map>
#include <vector>

#include "lookup/coincidencias.h"

class ModeloRejilla;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The filter dialog "Selección de registros": one condition per field, by value
// (exact, start of the field, contained) or by range (from, to); the rows shown
// are those that meet every condition. "&Confirmar" applies the conditions,
// "N&uevo filtro" clears them, "&Ver selección" lists them.
class DialogoFiltro : public QDialog {
    Q_OBJECT
  public:
    DialogoFiltro(const ModeloRejilla& modelo, const std::vector<CondicionFiltro>& actuales,
                  QWidget* padre = nullptr);

    // The conditions that hold something, in the table's column order.
    std::vector<CondicionFiltro> Condiciones() const;

    QListWidget* Campos = nullptr;
    QRadioButton* Todos = nullptr;
    QRadioButton* Seleccionados = nullptr;
    QRadioButton* Alfabetico = nullptr;
    QRadioButton* Natural = nullptr;
    QRadioButton* PorValor = nullptr;
    QRadioButton* PorRango = nullptr;
    QLineEdit* Valor = nullptr;
    QLineEdit* Desde = nullptr;
    QLineEdit* Hasta = nullptr;
    QRadioButton* Exacta = nullptr;
    QRadioButton* Comienza = nullptr;
    QRadioButton* Contiene = nullptr;
    QPushButton* VerSeleccion = nullptr;
    QPushButton* NuevoFiltro = nullptr;
    QPushButton* Confirmar = nullptr;

  private:
    void LlenaCampos();
    void MuestraCondicion();
    void GuardaCondicion();
    void ConfirmarClick();
    void VerSeleccionClick();
    QString Describe(const CondicionFiltro& c) const;

    const ModeloRejilla& modelo_;
    std::map<int, CondicionFiltro> condiciones_;  // by table column
    std::map<int, QString> nombres_;              // field labels by table column
    int actual_ = -1;
    bool cargando_ = false;
};
