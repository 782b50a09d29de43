#pragma once
#include <QDialog>
#include <functional>

#include "lookup/coincidencias.h"

class ModeloRejilla;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the locate dialog looks for: a value in one column of the table.
struct CriterioBusqueda {
    QString valor;
    Coincidencia tipo = Coincidencia::Comienza;
    Qt::CaseSensitivity mayusculas = Qt::CaseInsensitive;
    int columnaTabla = -1;
};

// The locate dialog "Buscar datos": the value, the kind of match, case, and the
// field (the grid's fields in their natural order). "&Primero" looks from the
// first row, "&Siguiente" (the default button) from the row after the current
// one; the search itself is the grid's. It closes when a row was found.
class DialogoBuscar : public QDialog {
    Q_OBJECT
  public:
    // `busca` runs a search and tells whether a row was found.
    using Buscador = std::function<bool(const CriterioBusqueda&, bool desdePrimero)>;
    DialogoBuscar(const ModeloRejilla& modelo, const CriterioBusqueda& inicial, Buscador busca,
                  QWidget* padre = nullptr);

    CriterioBusqueda Criterio() const;

    QLineEdit* Dato = nullptr;
    QRadioButton* Exacta = nullptr;
    QRadioButton* Comienza = nullptr;
    QRadioButton* Contiene = nullptr;
    QCheckBox* Mayusculas = nullptr;
    QComboBox* Campo = nullptr;
    QPushButton* Primero = nullptr;
    QPushButton* Siguiente = nullptr;

  private:
    void Busca(bool desdePrimero);

    Buscador busca_;
};
