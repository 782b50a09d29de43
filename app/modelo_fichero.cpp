/*
 * Shows the records of a located return file as a Qt table model. Column 0 holds each record's
 * kind, and each further column holds a field name taken from the format. The constructor works
 * out once, for every layout in the format, which field sits under each column. After that, data()
 * and headerData() only look fields up and decode a cell when the view asks for it.
 */
#include "app/modelo_fichero.h"

#include <algorithm>

#include "support/error.h"
#include "ventana_comun/rotulos.h"

ModeloFichero::ModeloFichero(std::unique_ptr<modelos::FicheroSituado> fichero, QObject* padre)
    : QAbstractTableModel(padre),
      fichero_(std::move(fichero)),
      columnas_(modelos::ColumnasDe(*fichero_->formato->formato)) {
    // For each layout in each group, build one slot per column, in column order: the field with
    // that name, or nullptr. For example, with columns {A, B} and a layout holding only B, the
    // slots are {nullptr, &B}.
    for (const modelos::GrupoRegistros& g : fichero_->formato->formato->grupos)
        for (const modelos::Diseno* d : g.disenos) {
            auto& campos = camposPorDiseno_[d];
            for (const std::string& columna : columnas_) {
                const auto& todos = d->Campos();
                const auto it = std::find_if(todos.begin(), todos.end(),
                                             [&](const auto& c) { return c.nombre == columna; });
                campos.push_back(it == todos.end() ? nullptr : &*it);
            }
        }
}

int ModeloFichero::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(fichero_->registros.size());
}

int ModeloFichero::columnCount(const QModelIndex& padre) const {
    // The extra column is column 0, the record's kind.
    return padre.isValid() ? 0 : static_cast<int>(columnas_.size()) + 1;
}

const modelos::Campo* ModeloFichero::CampoEn(const modelos::RegistroSituado& r, int columna) const {
    if (columna < 1) return nullptr;
    // Subtract one to skip the kind column. at() throws if the record's layout was not among the
    // format's groups when the model was built.
    return camposPorDiseno_.at(r.diseno).at(static_cast<std::size_t>(columna - 1));
}

QVariant ModeloFichero::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return {};
    const auto& r = fichero_->registros.at(static_cast<std::size_t>(indice.row()));
    if (indice.column() == 0)
        return rol == Qt::DisplayRole ? QString::fromStdString(*r.tipo) : QVariant();
    const modelos::Campo* c = CampoEn(r, indice.column());
    if (!c) return {};
    switch (rol) {
        case Qt::DisplayRole:
            // If decoding raises modelos::Error, the cell falls back to the field's raw bytes.
            try {
                return QString::fromStdString(modelos::TextoDeCampo(r, *c));
            } catch (const modelos::Error&) {
                return QString::fromStdString(modelos::BytesDeCampo(r, *c));
            }
        case Qt::TextAlignmentRole:
            if (c->clase == modelos::Clase::Importe || c->clase == modelos::Clase::Numero)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ToolTipRole:
            // Positions are inclusive: posicion 5 with longitud 3 gives "Posiciones 5-7".
            return QStringLiteral("Posiciones %1-%2: «%3»")
                .arg(c->posicion)
                .arg(c->posicion + c->longitud - 1)
                .arg(QString::fromStdString(modelos::BytesDeCampo(r, *c)));
        default:
            return {};
    }
}

QVariant ModeloFichero::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Vertical)
        return rol == Qt::DisplayRole ? QVariant(seccion + 1) : QVariant();
    if (rol != Qt::DisplayRole && rol != Qt::ToolTipRole) return {};
    if (seccion == 0) return QStringLiteral("Registro");
    // The caption in Spanish; the field's name in the layout, as ver prints it, in the tooltip.
    const std::string& nombre = columnas_.at(static_cast<std::size_t>(seccion - 1));
    return rol == Qt::DisplayRole ? modelos::ui::RotuloDeCampo(nombre)
                                  : QString::fromStdString(nombre);
}
