#pragma once
#include <QAbstractTableModel>
#include <map>
#include <memory>
#include <vector>

#include "revision/fichero_situado.h"

// The records of a return file as a table: one row per record, a first
// column with the kind of record, then one column per field of the format's
// layouts. A cell is decoded when the view asks for it, so a file of any size
// opens at once.
class ModeloFichero : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ModeloFichero(std::unique_ptr<modelos::FicheroSituado> fichero,
                           QObject* padre = nullptr);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;

    const modelos::FicheroSituado& Fichero() const { return *fichero_; }

  private:
    // The field of a record's layout under a column; nullptr where it has none.
    const modelos::Campo* CampoEn(const modelos::RegistroSituado& r, int columna) const;

    std::unique_ptr<modelos::FicheroSituado> fichero_;
    std::vector<std::string> columnas_;
    std::map<const modelos::Diseno*, std::vector<const modelos::Campo*>> camposPorDiseno_;
};
