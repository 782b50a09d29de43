/*
 * Exposes the rows of a modelos::db::Tabla as a Qt table model held in memory. The constructor
 * resolves each shown field to a table column index in columnaDeCampo_. Lee then copies every row,
 * in the table's own order, into filas_. AplicaRestriccion builds vista_, the indices of the rows
 * in filas_ that pass the optional predicate. Grid columns map through orden_ to a field and then
 * to a table column, so moving a column only reorders orden_. An edit writes to both the table's
 * pending row and the in-memory copy, and TerminaEdicion reads every row again.
 */
#include "lookup/modelo_rejilla.h"

#include <algorithm>
#include <unordered_map>

#include "db/metadatos.h"
#include "support/error.h"
#include "support/fecha.h"
#include "support/numeros.h"
#include "support/texto.h"
#include "ventana_comun/rotulos.h"

namespace db = modelos::db;

// Integers print as plain numbers and doubles go through NumeroATexto. Strings that parse as ISO
// dates go through FormatoFecha, and the part from index 10 onward is appended only when the time
// is not 00:00:00; for example, a time of 08:30:00 adds " 08:30:00". Any other variant alternative
// gives empty text.
QString TextoValor(const db::Valor& valor) {
    if (auto p = std::get_if<long long>(&valor)) return QString::number(*p);
    if (auto p = std::get_if<double>(&valor))
        return QString::fromStdString(modelos::NumeroATexto(*p));
    if (auto p = std::get_if<std::string>(&valor)) {
        // Dates are kept as "yyyy-mm-dd[ hh:mm:ss]"; the user reads them as dd/mm/yyyy.
        if (p->size() >= 10 && (*p)[4] == '-' && (*p)[7] == '-')
            if (auto f = modelos::LeeFechaIso(*p)) {
                std::string t = modelos::FormatoFecha(*f);
                if (f->hora || f->minuto || f->segundo) t += p->substr(10);
                return QString::fromStdString(t);
            }
        return QString::fromStdString(*p);
    }
    return {};
}

// An empty campos list becomes one field per table column with no label, width or tag, so no field
// is editable. A field name that matches no column, compared in upper case, throws modelos::Error
// before any row is read. orden_ starts as the identity order.
ModeloRejilla::ModeloRejilla(db::Tabla& tabla, std::vector<CampoRejilla> campos, bool modificable,
                             QObject* padre)
    : QAbstractTableModel(padre),
      tabla_(tabla),
      campos_(std::move(campos)),
      modificable_(modificable),
      columnas_(tabla.Columnas()) {
    if (campos_.empty())
        for (const auto& c : columnas_) campos_.push_back(CampoRejilla{c, {}, 0, 0});
    for (size_t i = 0; i < campos_.size(); ++i) {
        orden_.push_back(static_cast<int>(i));
        int c = ColumnaTabla(campos_[i].nombre);
        if (c < 0)
            throw modelos::Error("No se encuentra la columna " + campos_[i].nombre +
                                 " en la tabla " + tabla.Nombre() + ".");
        columnaDeCampo_.push_back(c);
    }
    Lee();
    AplicaRestriccion();
}

void ModeloRejilla::Recarga() {
    beginResetModel();
    Lee();
    AplicaRestriccion();
    endResetModel();
}

// The bookmarks come from the table itself (its order and filter); the values
// are read by row id in blocks, each id a bound parameter.
void ModeloRejilla::Lee() {
    filas_.clear();
    if (!tabla_.Abierta()) return;
    // Walking the table moves its cursor, so the current bookmark is saved first and restored
    // afterwards. At BOF or EOF nothing is restored, and the cursor is left at EOF.
    const long long actual = tabla_.Eof() || tabla_.Bof() ? -1 : tabla_.Marca();
    std::vector<long long> marcas;
    for (tabla_.Primero(); !tabla_.Eof(); tabla_.Siguiente()) marcas.push_back(tabla_.Marca());
    if (actual >= 0) tabla_.IrAMarca(actual);

    std::unordered_map<long long, std::vector<db::Valor>> leidas;
    // Ids go into the IN list in blocks of 400 bound parameters. For example, 1000 rows take three
    // queries, of 400, 400 and 200 ids.
    const size_t bloque = 400;
    for (size_t i = 0; i < marcas.size(); i += bloque) {
        size_t fin = std::min(marcas.size(), i + bloque);
        std::string sql = "SELECT rowid, * FROM " + db::Cita(tabla_.Nombre()) + " WHERE rowid IN (";
        db::Parametros params;
        for (size_t k = i; k < fin; ++k) {
            sql += k == i ? "?" : ",?";
            params.emplace_back(std::in_place_type<long long>, marcas[k]);
        }
        auto q = tabla_.Con().Selecciona(sql + ")", params);
        while (q.Siguiente()) {
            std::vector<db::Valor> v;
            // Column 0 is the rowid, used as the key. The columns from * are stored starting at
            // index 0 of the vector.
            for (int c = 1; c < q.NumColumnas(); ++c) v.push_back(q.Lee(c));
            leidas.emplace(q.Entero(0), std::move(v));
        }
    }
    // The IN queries return rows in any order, so rows are rebuilt in bookmark order. A bookmark
    // the queries did not return is dropped.
    for (long long m : marcas) {
        auto it = leidas.find(m);
        if (it != leidas.end()) filas_.push_back(Fila{m, std::move(it->second)});
    }
}

// vista_ keeps the order of filas_, and with no predicate every row is shown. The predicate gets
// an index into filas_, which is why TextoLeido takes that index.
void ModeloRejilla::AplicaRestriccion() {
    vista_.clear();
    for (size_t i = 0; i < filas_.size(); ++i)
        if (!restriccion_ || restriccion_(*this, static_cast<int>(i)))
            vista_.push_back(static_cast<int>(i));
}

void ModeloRejilla::Restringe(Condicion pasa) {
    beginResetModel();
    restriccion_ = std::move(pasa);
    AplicaRestriccion();
    endResetModel();
}

// Rows have no children, so a valid parent has no rows.
int ModeloRejilla::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(vista_.size());
}

int ModeloRejilla::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(orden_.size());
}

// Compares upper-case copies, so the match ignores case. The first match wins.
int ModeloRejilla::ColumnaTabla(std::string_view nombre) const {
    const std::string buscada = modelos::Mayusculas(nombre);
    for (size_t i = 0; i < columnas_.size(); ++i)
        if (modelos::Mayusculas(columnas_[i]) == buscada) return static_cast<int>(i);
    return -1;
}

// at throws for a grid column out of range.
int ModeloRejilla::ColumnaTablaDe(int columna) const {
    return columnaDeCampo_.at(orden_.at(columna));
}

QString ModeloRejilla::Etiqueta(int columna) const {
    const CampoRejilla& c = Campo(columna);
    return c.etiqueta.isEmpty() ? modelos::ui::RotuloDeCampo(c.nombre) : c.etiqueta;
}

// Needs both the model's modificable flag and a non-zero tag on the field.
bool ModeloRejilla::Editable(int columna) const {
    return modificable_ && Campo(columna).tag != 0;
}

// A table column out of range gives empty text. A row out of range still throws through at.
QString ModeloRejilla::TextoLeido(int filaLeida, int columnaTabla) const {
    const auto& v = filas_.at(filaLeida).valores;
    if (columnaTabla < 0 || columnaTabla >= static_cast<int>(v.size())) return {};
    return TextoValor(v[columnaTabla]);
}

QString ModeloRejilla::Texto(int fila, int columnaTabla) const {
    return TextoLeido(vista_.at(fila), columnaTabla);
}

long long ModeloRejilla::MarcaFila(int fila) const {
    return filas_.at(vista_.at(fila)).marca;
}

// Linear search over shown rows, so a row hidden by the restriction gives -1. A row being added
// has bookmark -1, so searching for -1 finds it.
int ModeloRejilla::FilaDeMarca(long long marca) const {
    for (size_t i = 0; i < vista_.size(); ++i)
        if (filas_[vista_[i]].marca == marca) return static_cast<int>(i);
    return -1;
}

QVariant ModeloRejilla::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return {};
    // Display and edit use the same formatted text, so an editor opens with a date as it is shown,
    // not as it is stored.
    if (rol == Qt::DisplayRole || rol == Qt::EditRole)
        return Texto(indice.row(), ColumnaTablaDe(indice.column()));
    return {};
}

QVariant ModeloRejilla::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal) return {};
    if (rol == Qt::DisplayRole) return Etiqueta(seccion);
    if (rol == Qt::ToolTipRole) return QString::fromStdString(Campo(seccion).nombre);
    return {};
}

Qt::ItemFlags ModeloRejilla::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && Editable(indice.column())) f |= Qt::ItemIsEditable;
    return f;
}

// The value goes to the table's pending row (the dialog has put it into
// editing or adding); the grid shows it until the row is posted or cancelled.
bool ModeloRejilla::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    // Refused unless the table is editing or adding. Empty text goes to the table as a default
    // Valor, and any other text as a string. The in-memory row stores the raw text, so the cell
    // shows what was typed until Recarga.
    if (!indice.isValid() || rol != Qt::EditRole || !tabla_.Editando()) return false;
    const int c = ColumnaTablaDe(indice.column());
    const std::string texto = valor.toString().toStdString();
    tabla_.Pon(columnas_[c], texto.empty() ? db::Valor{} : db::Valor{texto});
    filas_.at(vista_.at(indice.row())).valores.at(c) = texto;
    emit dataChanged(indice, indice);
    return true;
}

void ModeloRejilla::MueveCampo(int desde, int hasta) {
    if (desde == hasta) return;
    // beginMoveColumns wants a destination counted before the removal, so moving right needs hasta
    // + 1. For example, moving column 1 to 3 passes 4, while erasing and then inserting at 3 gives
    // the final order.
    const int destino = hasta > desde ? hasta + 1 : hasta;
    beginMoveColumns({}, desde, desde, {}, destino);
    const int campo = orden_[desde];
    orden_.erase(orden_.begin() + desde);
    orden_.insert(orden_.begin() + hasta, campo);
    endMoveColumns();
}

// Appends an empty row with bookmark -1 to both filas_ and vista_, so it shows even under a
// restriction. It holds one default Valor per table column.
void ModeloRejilla::EmpiezaAlta() {
    const int n = static_cast<int>(vista_.size());
    beginInsertRows({}, n, n);
    filas_.push_back(Fila{-1, std::vector<db::Valor>(columnas_.size())});
    vista_.push_back(static_cast<int>(filas_.size()) - 1);
    endInsertRows();
}

// Reads everything again whether or not the row was posted. This drops the appended row or shows
// the stored one.
void ModeloRejilla::TerminaEdicion(bool) {
    Recarga();
}
