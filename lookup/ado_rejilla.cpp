/*
 * A dialog for browsing one db::Tabla in a grid (RejillaDatos over ModeloRejilla), picking a
 * record and, as permisos_ allows, editing, adding or deleting rows. Prepara must run before the
 * dialog is used: it takes over the table, builds the model and fills the order box, and most
 * handlers then use tabla_ and modelo_ directly. Grid rows are tied to table records by bookmarks
 * (MarcaFila, FilaDeMarca), which keeps the current record across reorders, filters and reloads,
 * and FilaCambiada keeps the table on the grid's current row. Outside Consultando(), Enter or a
 * change of row or column posts the edited row through Graba, and Esc cancels it; ocupado_ blocks
 * the posts that moving the current index would start during Graba, Anade or CancelaEdicion.
 */
#include "lookup/ado_rejilla.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/metadatos.h"
#include "lookup/dialogo_filtro.h"
#include "lookup/rejilla_datos.h"
#include "support/texto.h"
#include "ventana_comun/mensajes.h"

namespace db = modelos::db;
using modelos::ui::MuestraInformacion;

namespace {

// Characters typed into a cell become capitals, as everything typed in the grid.
class DelegadoMayusculas : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(padre, opcion, indice);
        if (auto* e = qobject_cast<QLineEdit*>(editor))
            QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
                const int cursor = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(cursor);
            });
        return editor;
    }
};

QPushButton* Boton(const QString& texto, const char* nombre, QWidget* padre, QBoxLayout* capa) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Not auto-default, so a focused button does not become the default that Enter presses, and
    // Enter stays with the grid's key handling.
    b->setAutoDefault(false);
    capa->addWidget(b);
    return b;
}

QToolButton* BotonNavegador(const QString& texto, const QString& pista, const char* nombre,
                            QWidget* padre, QBoxLayout* capa) {
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    b->setToolTip(pista);
    // NoFocus: clicking a navigator button leaves the focus in the grid, together with its key
    // handling and its selection look.
    b->setFocusPolicy(Qt::NoFocus);
    capa->addWidget(b);
    return b;
}

Qt::KeyboardModifiers Modificadores(const QKeyEvent* tecla) {
    // The keypad flag is dropped, so keypad Enter and keypad keys count as unmodified when
    // compared with NoModifier.
    return tecla->modifiers() & ~Qt::KeypadModifier;
}

}  // namespace

TFAdoRejilla::TFAdoRejilla(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FAdoRejilla"));
    setWindowTitle(QStringLiteral("Localización de Datos y Gestión de Archivos"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(639, 337);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    CreaHerramientas(capa);
    CreaOpciones(capa);

    Drejilla = new RejillaDatos(this);
    Drejilla->setObjectName(QStringLiteral("Drejilla"));
    // Cells are read-only until ModificarClick or Anade turn the edit triggers on.
    Drejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Drejilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Drejilla->setSelectionBehavior(QAbstractItemView::SelectItems);
    Drejilla->setWordWrap(true);
    Drejilla->setTabKeyNavigation(true);
    Drejilla->horizontalHeader()->setSectionsMovable(false);
    Drejilla->setFont(QFont(QStringLiteral("Courier New")));
    Drejilla->setItemDelegate(new DelegadoMayusculas(Drejilla));
    Drejilla->setToolTip(QStringLiteral(
        "[Intro] Seleccionar [B] Buscar [R] Búsqueda Rápida [M] Modificar [P] Primero "
        "[U] Ultimo [Esc] Salir"));
    // The filter hands the grid's keys and focus changes to eventFilter before the grid sees them.
    Drejilla->installEventFilter(this);
    // A double click goes through Acepta, so it closes the dialog only while browsing.
    connect(Drejilla, &QAbstractItemView::doubleClicked, this, [this] { Acepta(); });
    capa->addWidget(Drejilla, 1);

    CreaBotones(capa);
}

TFAdoRejilla::~TFAdoRejilla() {
    // The grid goes before the model and the table it shows.
    delete Drejilla;
    Drejilla = nullptr;
    delete modelo_;
    modelo_ = nullptr;
    // The table is closed last, once nothing shows it any more.
    if (tabla_) tabla_->Cierra();
}

void TFAdoRejilla::CreaHerramientas(QVBoxLayout* capa) {
    auto* herramientas = new QHBoxLayout;
    Zoom = Boton(QStringLiteral("&Zoom"), "Zoom", this, herramientas);
    FijarColumna =
        Boton(QStringLiteral("Fi&Jar/Liberar Columna"), "FijarColumna", this, herramientas);
    herramientas->addStretch();
    Aceptar = Boton(QStringLiteral("&Aceptar"), "Aceptar", this, herramientas);
    salir = Boton(QStringLiteral("&Cerrar"), "salir", this, herramientas);
    connect(Zoom, &QPushButton::clicked, this, [this] { ZoomClick(); });
    connect(FijarColumna, &QPushButton::clicked, this, [this] { FijarColumnaClick(); });
    connect(Aceptar, &QPushButton::clicked, this, [this] { Acepta(); });
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    capa->addLayout(herramientas);
}

void TFAdoRejilla::CreaOpciones(QVBoxLayout* capa) {
    Opciones = new QWidget(this);
    Opciones->setObjectName(QStringLiteral("Opciones"));
    auto* capaOpciones = new QHBoxLayout(Opciones);
    capaOpciones->setContentsMargins(0, 0, 0, 0);

    Busquedas =
        new QGroupBox(QStringLiteral(" Búsqueda &Rápida según \"Ordenado Por\" "), Opciones);
    Busquedas->setObjectName(QStringLiteral("Busquedas"));
    auto* capaBusquedas = new QHBoxLayout(Busquedas);
    const char* etiquetas[] = {"Eti1", "Eti2", "eti3", "eti4"};
    for (int i = 0; i < 4; ++i) {
        Eti[i] = new QLabel(Busquedas);
        Eti[i]->setObjectName(QString::fromLatin1(etiquetas[i]));
        B[i] = new QLineEdit(Busquedas);
        B[i]->setObjectName(QStringLiteral("b%1").arg(i + 1));
        B[i]->setToolTip(QStringLiteral("Introduce el dato a buscar y pulse <Intro>"));
        B[i]->setFixedHeight(20);
        B[i]->installEventFilter(this);
        Eti[i]->setBuddy(B[i]);
        capaBusquedas->addWidget(Eti[i]);
        capaBusquedas->addWidget(B[i], 1);
        // Any change in a box runs the quick search again over all the filled boxes.
        connect(B[i], &QLineEdit::textChanged, this, [this] { BusquedaRapida(); });
    }
    capaOpciones->addWidget(Busquedas, 3);

    General = new QGroupBox(QStringLiteral(" &Ordenado Por "), Opciones);
    General->setObjectName(QStringLiteral("General"));
    auto* capaGeneral = new QVBoxLayout(General);
    OrdenadoPor = new QComboBox(General);
    OrdenadoPor->setObjectName(QStringLiteral("OrdenadoPor"));
    OrdenadoPor->setToolTip(QStringLiteral(
        "Seleccione el campo a ordenar o pulse <F4> para ver las ordanaciones posibles"));
    OrdenadoPor->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab
    OrdenadoPor->installEventFilter(this);
    capaGeneral->addWidget(OrdenadoPor);
    auto* botones = new QHBoxLayout;
    Busquedal = Boton(QStringLiteral("&Buscar"), "Busquedal", General, botones);
    Continuar = Boton(QStringLiteral("&Continuar"), "Continuar", General, botones);
    Filtro = Boton(QStringLiteral("Activar &Filtro"), "Filtro", General, botones);
    QuitarFiltro = Boton(QStringLiteral("&Quitar Filtro"), "QuitarFiltro", General, botones);
    // Off until a filter is in force; FiltroClick and QuitarFiltroClick keep it in step with
    // filtrado_.
    QuitarFiltro->setEnabled(false);
    capaGeneral->addLayout(botones);
    capaOpciones->addWidget(General, 2);
    connect(OrdenadoPor, &QComboBox::currentIndexChanged, this, [this] { OrdenadoPorChange(); });
    connect(Busquedal, &QPushButton::clicked, this, [this] { BusquedaClick(); });
    connect(Continuar, &QPushButton::clicked, this, [this] { ContinuarClick(); });
    connect(Filtro, &QPushButton::clicked, this, [this] { FiltroClick(); });
    connect(QuitarFiltro, &QPushButton::clicked, this, [this] { QuitarFiltroClick(); });
    capa->addWidget(Opciones);

    // Entering the quick-search group from outside empties its boxes.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        if (!ahora || !Busquedas->isAncestorOf(ahora)) return;
        if (antes && Busquedas->isAncestorOf(antes)) return;
        for (auto* b : B) {
            // Signals are blocked, so emptying a box does not run BusquedaRapida and move the
            // current row.
            QSignalBlocker bloqueo(b);
            b->clear();
        }
    });
}

void TFAdoRejilla::CreaBotones(QVBoxLayout* capa) {
    auto* barra = new QHBoxLayout;
    Modificar = Boton(QStringLiteral("&Modificar"), "Modificar", this, barra);
    Borrar = Boton(QStringLiteral("Eliminar"), "Borrar", this, barra);
    // Both start off; ActualizaEstado and ColumnaCambiada turn them on from permisos_ and the
    // current column.
    Borrar->setEnabled(false);
    Modificar->setEnabled(false);
    barra->addStretch();
    Navegador = new QWidget(this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    auto* nav = new QHBoxLayout(Navegador);
    nav->setContentsMargins(0, 0, 0, 0);
    NavPrimero = BotonNavegador(QStringLiteral("|<"), QStringLiteral("&Primero"), "NavPrimero",
                                Navegador, nav);
    NavAnterior = BotonNavegador(QStringLiteral("<"), QStringLiteral("Anterior"), "NavAnterior",
                                 Navegador, nav);
    NavSiguiente = BotonNavegador(QStringLiteral(">"), QStringLiteral("Siguiente"), "NavSiguiente",
                                  Navegador, nav);
    NavUltimo = BotonNavegador(QStringLiteral(">|"), QStringLiteral("&Ultimo"), "NavUltimo",
                               Navegador, nav);
    NavNuevo =
        BotonNavegador(QStringLiteral("+"), QStringLiteral("F7 Nuevo"), "NavNuevo", Navegador, nav);
    barra->addWidget(Navegador);
    connect(Modificar, &QPushButton::clicked, this, [this] { ModificarClick(); });
    connect(Borrar, &QPushButton::clicked, this, [this] { EliminarClick(); });
    connect(NavPrimero, &QToolButton::clicked, this, [this] { Navega(0); });
    // With no current row, -1 - 1 is clamped to the first row by Navega.
    connect(NavAnterior, &QToolButton::clicked, this, [this] { Navega(FilaActual() - 1); });
    connect(NavSiguiente, &QToolButton::clicked, this, [this] { Navega(FilaActual() + 1); });
    connect(NavUltimo, &QToolButton::clicked, this, [this] { Navega(modelo_->rowCount() - 1); });
    connect(NavNuevo, &QToolButton::clicked, this, [this] { Anade(); });
    capa->addLayout(barra);
}

void TFAdoRejilla::Prepara(std::unique_ptr<db::Tabla> tabla, std::string indice,
                           std::vector<CampoRejilla> campos, int permisos) {
    tabla_ = std::move(tabla);
    indice_ = std::move(indice);
    permisos_ = permisos;
    // The model is told whether rows may be modified; the destructor deletes it before the table
    // is closed.
    modelo_ = new ModeloRejilla(*tabla_, std::move(campos), permisos & PermisoModificar, this);
    Drejilla->setModel(modelo_);
    connect(Drejilla->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& ahora, const QModelIndex& antes) {
                // A single move that changes both row and column runs both handlers, the row's
                // first.
                if (ahora.row() != antes.row()) FilaCambiada();
                if (ahora.column() != antes.column()) {
                    // Leaving a column while a row is being edited posts it.
                    if (!Consultando() && antes.isValid() && !ocupado_) Graba();
                    ColumnaCambiada();
                }
            });

    // Blocked so that filling the box and selecting the order do not run OrdenadoPorChange and
    // reload.
    QSignalBlocker bloqueo(OrdenadoPor);
    OrdenadoPor->clear();
    for (const auto& def : tabla_->Con().Indices(tabla_->Nombre()))
        OrdenadoPor->addItem(QString::fromStdString(def.nombre));
    // An index name that is not among the table's leaves no item selected, because findText gives
    // -1.
    OrdenadoPor->setCurrentIndex(OrdenadoPor->findText(QString::fromStdString(indice_)));

    // The grid opens on the table's current record; at end of table, or when that record is not
    // among the rows, it opens on the first row.
    const int fila = tabla_->Eof() ? -1 : modelo_->FilaDeMarca(tabla_->Marca());
    VeAFila(fila >= 0 ? fila : 0);
    Drejilla->resizeColumnsToContents();
    ActualizaEstado();
}

void TFAdoRejilla::PonTituloConCuenta() {
    if (!tabla_) return;
    setWindowTitle(QStringLiteral("Consulta del Archivo %1 - Nº Registros: %2")
                       .arg(titulo_)
                       .arg(tabla_->Cuenta()));
}

void TFAdoRejilla::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    ColumnaCambiada();
    // The quick-search boxes are built on showing, from the order that Prepara set.
    ConstruyeBusquedaRapida();
    PonTituloConCuenta();
    Drejilla->setFocus();
}

// ---- Order and quick search ----

void TFAdoRejilla::OrdenadoPorChange() {
    if (!tabla_ || OrdenadoPor->currentIndex() < 0) return;
    modelos::ui::Protege(this, [&] {
        // The current record's bookmark is taken before the reorder and looked up after it, so the
        // same record stays current in its new position; -1 finds nothing and row 0 is used.
        const long long marca = FilaActual() >= 0 ? modelo_->MarcaFila(FilaActual()) : -1;
        indice_ = OrdenadoPor->currentText().toStdString();
        tabla_->Indice(indice_);
        modelo_->Recarga();
        const int fila = modelo_->FilaDeMarca(marca);
        VeAFila(fila >= 0 ? fila : 0);
    });
    ConstruyeBusquedaRapida();
    PonTituloConCuenta();
}

void TFAdoRejilla::ConstruyeBusquedaRapida() {
    // All four boxes are hidden first; only as many as the order has columns, up to four, are
    // shown again.
    for (int i = 0; i < 4; ++i) {
        Eti[i]->hide();
        B[i]->hide();
    }
    if (!tabla_ || indice_.empty()) return;
    std::vector<std::string> columnas;
    for (const auto& def : tabla_->Con().Indices(tabla_->Nombre()))
        if (modelos::Mayusculas(def.nombre) == modelos::Mayusculas(indice_))
            columnas = def.columnas;
    for (size_t i = 0; i < columnas.size() && i < 4; ++i) {
        QString etiqueta = QString::fromStdString(columnas[i]);
        // The label is the grid's heading when the grid shows that column, otherwise the table's
        // column name; an order on two columns shows two boxes.
        for (int c = 0; c < modelo_->columnCount(); ++c)
            if (modelo_->ColumnaTablaDe(c) == modelo_->ColumnaTabla(columnas[i]))
                etiqueta = modelo_->Etiqueta(c);
        Eti[i]->setText(etiqueta + ": ");
        Eti[i]->show();
        QSignalBlocker bloqueo(B[i]);
        B[i]->clear();
        B[i]->show();
    }
}

// Each box matches the start of its field of the current order, without regard
// to case; the first row (in the grid's order) that matches all filled boxes
// becomes current. No match: the current row stays.
void TFAdoRejilla::BusquedaRapida() {
    if (!tabla_ || indice_.empty()) return;
    std::vector<std::pair<int, QString>> valores;  // (table column, text)
    for (const auto& def : tabla_->Con().Indices(tabla_->Nombre())) {
        if (modelos::Mayusculas(def.nombre) != modelos::Mayusculas(indice_)) continue;
        for (size_t i = 0; i < def.columnas.size() && i < 4; ++i)
            if (!B[i]->text().isEmpty())
                valores.emplace_back(modelo_->ColumnaTabla(def.columnas[i]), B[i]->text());
    }
    if (valores.empty()) return;
    // With "43" in the first box and "2" in the second, the first row whose first index column
    // starts with "43" and whose second starts with "2" becomes current.
    for (int f = 0; f < modelo_->rowCount(); ++f) {
        bool coincide = true;
        for (const auto& [columna, texto] : valores)
            coincide = coincide && Coincide(modelo_->Texto(f, columna), texto,
                                            Coincidencia::Comienza, Qt::CaseInsensitive);
        if (coincide) {
            VeAFila(f);
            return;
        }
    }
}

// ---- Locate and filter ----

bool TFAdoRejilla::Localiza(const CriterioBusqueda& criterio, bool desdePrimero) {
    if (criterio.columnaTabla < 0) return false;
    // When not starting from the first row, the search begins after the current row, which is how
    // Continuar finds the next match; it stops at the last row without wrapping.
    for (int f = desdePrimero ? 0 : FilaActual() + 1; f < modelo_->rowCount(); ++f)
        if (Coincide(modelo_->Texto(f, criterio.columnaTabla), criterio.valor, criterio.tipo,
                     criterio.mayusculas)) {
            VeAFila(f);
            return true;
        }
    return false;
}

void TFAdoRejilla::BusquedaClick() {
    // The dialog starts on the grid's current column (the first when there is none), with a
    // starting match in any case.
    const int columna = std::max(0, Drejilla->currentIndex().column());
    if (modelo_->columnCount() == 0) return;
    criterio_.columnaTabla = modelo_->ColumnaTablaDe(columna);
    criterio_.tipo = Coincidencia::Comienza;
    criterio_.mayusculas = Qt::CaseInsensitive;
    DialogoBuscar dialogo(
        *modelo_, criterio_,
        [this](const CriterioBusqueda& c, bool desdePrimero) { return Localiza(c, desdePrimero); },
        this);
    dialogo.exec();
    // The criterion the dialog ends with is kept for Continuar.
    criterio_ = dialogo.Criterio();
    Drejilla->setFocus();
}

void TFAdoRejilla::ContinuarClick() {
    if (modelo_->columnCount() == 0) return;
    // The column is taken again from the grid, so Continuar looks for the same value in whichever
    // column is current now.
    criterio_.columnaTabla =
        modelo_->ColumnaTablaDe(std::max(0, Drejilla->currentIndex().column()));
    if (!Localiza(criterio_, false)) MuestraInformacion(this, QStringLiteral("Fin de la Búsqueda"));
}

void TFAdoRejilla::FiltroClick() {
    DialogoFiltro dialogo(*modelo_, condiciones_, this);
    if (dialogo.exec() == QDialog::Accepted) {
        // The bookmark is kept as in OrdenadoPorChange, so the same record stays current when it
        // passes the filter.
        const long long marca = FilaActual() >= 0 ? modelo_->MarcaFila(FilaActual()) : -1;
        condiciones_ = dialogo.Condiciones();
        // The conditions are copied into the predicate, which therefore does not depend on later
        // changes to condiciones_.
        auto condiciones = condiciones_;
        modelo_->Restringe([condiciones](const ModeloRejilla& m, int fila) {
            for (const auto& c : condiciones)
                if (!c.Cumple(m.TextoLeido(fila, c.columnaTabla))) return false;
            return true;
        });
        const int fila = modelo_->FilaDeMarca(marca);
        VeAFila(fila >= 0 ? fila : 0);
    }
    // The table's own filter also counts as filtered, even when the dialog was cancelled.
    filtrado_ = !condiciones_.empty() || !tabla_->FiltroActual().empty();
    QuitarFiltro->setEnabled(filtrado_);
    if (filtrado_)
        setWindowTitle(QStringLiteral("Consulta del Archivo %1 - *** Filtrado ***").arg(titulo_));
    Drejilla->setFocus();
}

// Removes the dialog's conditions and the table's own filter (also the one the
// binder set).
void TFAdoRejilla::QuitarFiltroClick() {
    modelos::ui::Protege(this, [&] {
        const long long marca = FilaActual() >= 0 ? modelo_->MarcaFila(FilaActual()) : -1;
        condiciones_.clear();
        // The table's filter is cleared and the rows are read again, since the rows it excluded
        // are not in the model.
        tabla_->Filtro("");
        modelo_->Restringe({});
        modelo_->Recarga();
        const int fila = modelo_->FilaDeMarca(marca);
        VeAFila(fila >= 0 ? fila : 0);
    });
    filtrado_ = false;
    QuitarFiltro->setEnabled(false);
    PonTituloConCuenta();
    Drejilla->setFocus();
}

// ---- Zoom and fixed column ----

void TFAdoRejilla::ZoomClick() {
    // Hiding the options gives their space to the grid, which is then repainted.
    Opciones->setVisible(!Opciones->isVisible());
    Drejilla->viewport()->update();
}

void TFAdoRejilla::FijarColumnaClick() {
    if (modelo_->columnCount() == 0) return;
    const int fila = FilaActual();
    // A negative posicionFija_ means that no column is fixed. Fixing column 3 moves it to position
    // 0 and keeps 3 in posicionFija_; releasing moves it back to 3.
    if (posicionFija_ < 0) {
        posicionFija_ = std::max(0, Drejilla->currentIndex().column());
        modelo_->MueveCampo(posicionFija_, 0);
        Drejilla->FijaPrimeraColumna(true);
        if (fila >= 0) Drejilla->setCurrentIndex(modelo_->index(fila, 0));
    } else {
        Drejilla->FijaPrimeraColumna(false);
        modelo_->MueveCampo(0, posicionFija_);
        if (fila >= 0) Drejilla->setCurrentIndex(modelo_->index(fila, posicionFija_));
        posicionFija_ = -1;
    }
    Drejilla->setFocus();
}

// ---- Keys ----

bool TFAdoRejilla::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Drejilla) {
        // A key that the grid handler takes is consumed; the others reach the grid.
        if (evento->type() == QEvent::KeyPress)
            return TeclaRejilla(static_cast<QKeyEvent*>(evento));
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
            // The whole row shows selected while the focus is in the search boxes or on "Eliminar".
            const bool dentro = evento->type() == QEvent::FocusIn;
            Drejilla->setSelectionBehavior(dentro ? QAbstractItemView::SelectItems
                                                  : QAbstractItemView::SelectRows);
            const QModelIndex actual = Drejilla->currentIndex();
            if (actual.isValid())
                Drejilla->selectionModel()->select(
                    actual,
                    QItemSelectionModel::ClearAndSelect |
                        (dentro ? QItemSelectionModel::NoUpdate : QItemSelectionModel::Rows));
        }
        // Focus and other events still reach the grid.
        return false;
    }
    if (objeto == OrdenadoPor) {
        // The grid does not repaint while the order box has the focus.
        if (evento->type() == QEvent::FocusIn) Drejilla->setUpdatesEnabled(false);
        if (evento->type() == QEvent::FocusOut) Drejilla->setUpdatesEnabled(true);
        if (evento->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            // Escape and Enter in the order box return to the grid and are consumed, so they
            // neither close nor accept the dialog.
            if (tecla->key() == Qt::Key_Escape || tecla->key() == Qt::Key_Return ||
                tecla->key() == Qt::Key_Enter) {
                Drejilla->setFocus();
                return true;
            }
        }
        return false;
    }
    // Escape in a quick-search box returns to the grid instead of closing the dialog.
    for (auto* b : B)
        if (objeto == b && evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
            Drejilla->setFocus();
            return true;
        }
    return QDialog::eventFilter(objeto, evento);
}

bool TFAdoRejilla::TeclaRejilla(QKeyEvent* tecla) {
    const bool sinModificador = Modificadores(tecla) == Qt::NoModifier;
    switch (tecla->key()) {
        // Enter picks the record while browsing and posts the row while editing; in both cases the
        // key is consumed.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (Consultando())
                Acepta();
            else
                Graba();
            return true;
        case Qt::Key_Escape:
            if (Consultando())
                reject();
            else
                CancelaEdicion();
            return true;
        case Qt::Key_F3:
            // F3 and F7 with a modifier pass on to the grid; without one they are consumed even
            // when the permission or the mode refuses them.
            if (!sinModificador) return false;
            if ((permisos_ & PermisoBorrar) && Consultando()) EliminarClick();
            return true;
        case Qt::Key_F7:
            if (!sinModificador) return false;
            if ((permisos_ & PermisoAnadir) && Consultando()) Anade();
            return true;
        default:
            break;
    }
    // The letters of the grid's hint, while browsing.
    if (!Consultando() || (Modificadores(tecla) & ~Qt::ShiftModifier)) return false;
    // Shift is allowed and the text is put in capitals, so "p" and "P" both go to the first row.
    const QString texto = tecla->text().toUpper();
    if (texto == QLatin1String("P"))
        Navega(0);
    else if (texto == QLatin1String("U"))
        Navega(modelo_->rowCount() - 1);
    else if (texto == QLatin1String("B"))
        BusquedaClick();
    else if (texto == QLatin1String("R")) {
        // R goes to the first box only when the current order has shown it.
        if (B[0]->isVisible()) B[0]->setFocus();
    } else if (texto == QLatin1String("M")) {
        if (Modificar->isEnabled()) ModificarClick();
    } else {
        return false;
    }
    return true;
}

void TFAdoRejilla::keyPressEvent(QKeyEvent* evento) {
    // Ctrl+F5 grants deleting for the rest of the dialog.
    if (evento->key() == Qt::Key_F5 && Modificadores(evento) == Qt::ControlModifier) {
        // Only while browsing; the key is consumed either way and never reaches the dialog.
        if (Consultando()) {
            permisos_ |= PermisoBorrar;
            ActualizaEstado();
        }
        return;
    }
    QDialog::keyPressEvent(evento);
}

// ---- Accept, edit, delete ----

void TFAdoRejilla::Acepta() {
    if (Consultando()) accept();
}

void TFAdoRejilla::done(int resultado) {
    if (!Consultando()) {
        // While editing, Accept is refused and the dialog stays open; any other result cancels the
        // edit before closing.
        if (resultado == QDialog::Accepted) return;
        CancelaEdicion();
    }
    // On acceptance FilaCambiada puts the table on the grid's current row, so the table holds the
    // chosen record when the dialog closes.
    if (resultado == QDialog::Accepted) FilaCambiada();
    QDialog::done(resultado);
}

void TFAdoRejilla::ModificarClick() {
    if (!Consultando() || FilaActual() < 0) return;
    if (!modelos::ui::Protege(this, [&] {
            // The table moves to the grid's row before Edita; when either step fails, the dialog
            // stays in browsing.
            tabla_->IrAMarca(modelo_->MarcaFila(FilaActual()));
            tabla_->Edita();
        }))
        return;
    Drejilla->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Modificar->setEnabled(false);
    Navegador->setEnabled(false);
    ActualizaEstado();
    // The cell editor opens at once only on an editable column.
    if (modelo_->Editable(Drejilla->currentIndex().column()))
        Drejilla->edit(Drejilla->currentIndex());
    Drejilla->setFocus();
}

void TFAdoRejilla::Anade() {
    if (!Consultando() || !(permisos_ & PermisoAnadir)) return;
    if (ColumnaFijada()) {
        MuestraInformacion(
            this,
            QStringLiteral("Debe liberar la columna fijada antes de añadir un nuevo registro"));
        return;
    }
    // ocupado_ is set because moving to the new last row fires currentChanged, and FilaCambiada
    // would otherwise try to post the row.
    ocupado_ = true;
    const bool bien = modelos::ui::Protege(this, [&] {
        tabla_->Agrega();
        modelo_->EmpiezaAlta();
        // The new row is the model's last, opened on its first column.
        Drejilla->setCurrentIndex(modelo_->index(modelo_->rowCount() - 1, 0));
    });
    ocupado_ = false;
    if (!bien) return;
    Drejilla->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Modificar->setEnabled(false);
    Navegador->setEnabled(false);
    ActualizaEstado();
    if (modelo_->Editable(0)) Drejilla->edit(Drejilla->currentIndex());
    Drejilla->setFocus();
}

// Posts the row being edited or added; on an error (a read-only table, a
// value the column refuses) the row stays as it is and the error is shown.
void TFAdoRejilla::Graba() {
    if (Consultando() || ocupado_) return;
    ocupado_ = true;
    // Any open cell editor is committed to the model before the table posts.
    Drejilla->ConfirmaEditor();
    long long marca = -1;
    const bool bien = modelos::ui::Protege(this, [&] {
        tabla_->Graba();
        // The posted record's bookmark is taken so that its row can be found again after
        // TerminaEdicion.
        marca = tabla_->Marca();
    });
    if (bien) {
        const int columna = Drejilla->currentIndex().column();
        Drejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
        modelo_->TerminaEdicion(true);
        const int fila = modelo_->FilaDeMarca(marca);
        if (fila >= 0) Drejilla->setCurrentIndex(modelo_->index(fila, std::max(0, columna)));
        Navegador->setEnabled(true);
    }
    // On failure the row stays in edit; ocupado_ is cleared either way.
    ocupado_ = false;
    ActualizaEstado();
    ColumnaCambiada();
}

void TFAdoRejilla::CancelaEdicion() {
    if (Consultando()) return;
    ocupado_ = true;
    const int fila = FilaActual();
    const int columna = Drejilla->currentIndex().column();
    tabla_->Cancela();
    Drejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modelo_->TerminaEdicion(false);
    ocupado_ = false;
    // The min keeps the row in range if the model is shorter after TerminaEdicion; with no rows
    // left, VeAFila does nothing.
    VeAFila(std::min(fila, modelo_->rowCount() - 1));
    if (columna >= 0 && FilaActual() >= 0)
        Drejilla->setCurrentIndex(modelo_->index(FilaActual(), columna));
    Navegador->setEnabled(true);
    ActualizaEstado();
    ColumnaCambiada();
}

// Deletes the current row from the table, where the store can be written; the
// tables read from an Access file are read-only, and the user is told so.
void TFAdoRejilla::EliminarClick() {
    // The focus moves to Eliminar first, so the grid's focus-out shows the whole row selected
    // while the user is asked.
    Borrar->setFocus();
    const int fila = FilaActual();
    if (fila < 0 || !Consultando()) return;
    if (!tabla_->Con().Escribible(tabla_->Nombre())) {
        MuestraInformacion(this, QStringLiteral("Los datos son de solo lectura."));
        Drejilla->setFocus();
        return;
    }
    if (modelos::ui::Confirma(this, QStringLiteral("¿Confirmar el borrado de este registro?"))) {
        modelos::ui::Protege(this, [&] {
            const long long marca = modelo_->MarcaFila(fila);
            // After the delete, the row after becomes current, or else the one before, or else
            // none (-1, which gives the first row).
            const long long siguiente = fila + 1 < modelo_->rowCount()
                                            ? modelo_->MarcaFila(fila + 1)
                                        : fila > 0 ? modelo_->MarcaFila(fila - 1)
                                                   : -1;
            // The row is deleted by its rowid, which is the bookmark, and then the table and the
            // model are read again.
            tabla_->Con().Ejecuta("DELETE FROM " + db::Cita(tabla_->Nombre()) + " WHERE rowid = ?",
                                  {marca});
            ReleeTabla(siguiente);
        });
        // The title's count is refreshed only when unfiltered, since the filtered title carries no
        // count.
        if (!filtrado_) PonTituloConCuenta();
    }
    Drejilla->setFocus();
}

void TFAdoRejilla::ReleeTabla(long long marca) {
    // With no order chosen, the table returns to its natural order before the reload.
    if (indice_.empty())
        tabla_->OrdenNatural();
    else
        tabla_->Indice(indice_);
    modelo_->Recarga();
    const int fila = modelo_->FilaDeMarca(marca);
    VeAFila(fila >= 0 ? fila : 0);
}

// ---- State ----

void TFAdoRejilla::ActualizaEstado() {
    const bool consulta = Consultando();
    // While a row is being edited, the search, order, zoom, fix, accept and close controls are
    // off, so Enter and Esc are the ways out of the edit.
    Borrar->setEnabled(consulta && (permisos_ & PermisoBorrar));
    Busquedas->setEnabled(consulta);
    for (QWidget* w : std::initializer_list<QWidget*>{General, Zoom, FijarColumna, Aceptar, salir})
        w->setEnabled(consulta);
}

void TFAdoRejilla::ColumnaCambiada() {
    if (!modelo_) return;
    const int columna = Drejilla->currentIndex().column();
    // Modificar needs browsing mode, the permission and an editable current column.
    Modificar->setEnabled(Consultando() && (permisos_ & PermisoModificar) && columna >= 0 &&
                          modelo_->Editable(columna));
}

void TFAdoRejilla::FilaCambiada() {
    if (ocupado_ || !modelo_) return;
    if (!Consultando()) {
        Graba();  // moving to another row posts the one being edited
        return;
    }
    const int fila = FilaActual();
    if (fila < 0) return;
    const long long marca = modelo_->MarcaFila(fila);
    // The table's current record follows the grid's row; a row without a bookmark (marca < 0)
    // leaves the table where it is.
    if (marca >= 0) tabla_->IrAMarca(marca);
}

int TFAdoRejilla::FilaActual() const {
    // -1 when there is no current cell or the grid is gone, as during the destructor.
    return Drejilla && Drejilla->currentIndex().isValid() ? Drejilla->currentIndex().row() : -1;
}

void TFAdoRejilla::VeAFila(int fila) {
    // A row out of range or an empty model is ignored, and the current row stays.
    if (!modelo_ || fila < 0 || fila >= modelo_->rowCount() || modelo_->columnCount() == 0) return;
    const int columna = std::max(0, Drejilla->currentIndex().column());
    // The current column is kept, clamped to the last column.
    Drejilla->setCurrentIndex(modelo_->index(fila, std::min(columna, modelo_->columnCount() - 1)));
    Drejilla->scrollTo(Drejilla->currentIndex());
}

void TFAdoRejilla::Navega(int fila) {
    if (!Consultando() || !modelo_ || modelo_->rowCount() == 0) return;
    // Targets out of range are clamped: Anterior on row 0 stays on row 0.
    VeAFila(std::clamp(fila, 0, modelo_->rowCount() - 1));
}
