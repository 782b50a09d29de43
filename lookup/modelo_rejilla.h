#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/tabla.h"
#include "db/valor.h"

// A field that the lookup grid shows: a column of the table with its display
// label and width. A field may be edited only when the table's permissions
// allow modifying and its tag is not 0.
struct CampoRejilla {
    std::string nombre;
    QString etiqueta;  // empty: the column's own name
    int anchura = 0;   // display width in characters; 0: as wide as the contents need
    int tag = 0;
};

// The rows of the lookup dialog's table as a Qt model. The rows are read once,
// in the table's order and through its filter, and kept in memory (lookup
// tables are small); the grid, the quick search and the dialog's own filter all
// work on these copies, so no text the user types ever reaches SQL.
class ModeloRejilla : public QAbstractTableModel {
    Q_OBJECT
  public:
    // `campos` empty: every column of the table under its own name, read-only.
    ModeloRejilla(modelos::db::Tabla& tabla, std::vector<CampoRejilla> campos, bool modificable,
                  QObject* padre = nullptr);

    // Reads the rows again (after a change of order or filter, or a deletion)
    // and applies the restriction of the dialog's filter, when there is one.
    void Recarga();

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;

    // Bookmark (row id) of a shown row; -1 for a row being added.
    long long MarcaFila(int fila) const;
    // The shown row with that bookmark, or -1.
    int FilaDeMarca(long long marca) const;

    // Columns of the table (all of them, not only the shown ones).
    const std::vector<std::string>& ColumnasTabla() const { return columnas_; }
    int ColumnaTabla(std::string_view nombre) const;  // -1 when missing
    // Text of a column of a shown row, as the grid shows it.
    QString Texto(int fila, int columnaTabla) const;

    // Shown fields, in the grid's order.
    const CampoRejilla& Campo(int columna) const { return campos_.at(orden_.at(columna)); }
    int ColumnaTablaDe(int columna) const;
    QString Etiqueta(int columna) const;
    bool Editable(int columna) const;
    // Moves a shown field to another position of the grid.
    void MueveCampo(int desde, int hasta);

    // The dialog's filter: keeps only the rows for which `pasa` holds (it gets
    // the model and the index of a row among all rows read). Empty: all rows.
    using Condicion = std::function<bool(const ModeloRejilla&, int fila)>;
    void Restringe(Condicion pasa);
    bool Restringido() const { return static_cast<bool>(restriccion_); }
    // Text of a column of any row read (also those the restriction hides).
    QString TextoLeido(int filaLeida, int columnaTabla) const;

    // Editing of the table's current row or of a new row at the end.
    void EmpiezaAlta();
    void TerminaEdicion(bool grabada);

  private:
    struct Fila {
        long long marca = -1;
        std::vector<modelos::db::Valor> valores;
    };
    void Lee();
    void AplicaRestriccion();

    modelos::db::Tabla& tabla_;
    std::vector<CampoRejilla> campos_;
    std::vector<int> orden_;  // grid column -> index in campos_
    std::vector<int> columnaDeCampo_;
    bool modificable_;
    std::vector<std::string> columnas_;
    std::vector<Fila> filas_;
    std::vector<int> vista_;  // shown row -> index in filas_
    Condicion restriccion_;
};

// The text of a value as the grid shows it: dates as dd/mm/yyyy, numbers with
// the decimal comma.
QString TextoValor(const modelos::db::Valor& valor);
