/*
 * Binds a table to up to four edits and runs one grid lookup over it. setTabla stores the
 * connection, the table name, the first index and an optional program cursor, and setControl
 * places edits by 1-based number. MuestraRejilla runs the AntesDeMostrar hook and opens a fresh
 * table object, handing its ownership to the dialog. On an accepted row it either copies column
 * texts into the edits through DevuelveValores or moves the program cursor to the chosen bookmark.
 */
#include "lookup/super_ado_rejilla.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

#include "lookup/ado_rejilla.h"
#include "lookup/super_ado_combo.h"
#include "support/error.h"

namespace db = modelos::db;

TSuperADoRejilla::TSuperADoRejilla(QObject* padre) : QObject(padre) {}

void TSuperADoRejilla::setTabla(std::shared_ptr<db::Conexion> conexion, std::string nombre,
                                std::string indice, std::shared_ptr<db::Tabla> cursor) {
    conexion_ = std::move(conexion);
    nombre_ = std::move(nombre);
    indice_ = std::move(indice);
    cursor_ = std::move(cursor);
}

void TSuperADoRejilla::QuitaTabla() {
    // Clearing the connection is what TieneTabla and MuestraRejilla test; the name is emptied, and
    // the index and cursor take their empty defaults.
    setTabla(nullptr, {});
}

void TSuperADoRejilla::setControl(int numero, TSuperAdoCombo* edit) {
    // Numbers outside 1-4 make at() throw std::out_of_range; numero 1 is slot 0.
    controles_.at(numero - 1) = edit;
}

TSuperAdoCombo* TSuperADoRejilla::Control(int numero) const {
    return controles_.at(numero - 1);
}

QString TSuperADoRejilla::Titulo() const {
    QString nombre = QString::fromStdString(nombre_);
    const int punto = nombre.indexOf('.');
    if (punto >= 0) nombre = nombre.left(punto);
    // Example: nombre_ "clientes.dbf" gives "clientes" between double quotation marks; a name with
    // no dot is kept whole.
    return '"' + nombre + '"';
}

int TSuperADoRejilla::MuestraRejilla(QWidget* padre) {
    // The hook runs before the connection test, so it can bind the very table tested next; an
    // exception from it ends the lookup before any dialog exists.
    if (AntesDeMostrar) AntesDeMostrar();
    if (!conexion_)
        throw modelos::Error(
            "No hay ninguna tabla abierta para la consulta: seleccione antes la "
            "empresa.");
    TFAdoRejilla dialogo(padre);
    dialogo.setTitulo(Titulo());
    dialogo.OrdenadoPor->setEnabled(CambiarIndice);

    auto tabla = std::make_unique<db::Tabla>(conexion_, nombre_);
    std::string indice = indice_;
    // The stored index orders the table before it opens; a non-empty NombreIndice replaces it
    // after opening and becomes the order handed to the dialog.
    if (!indice.empty()) tabla->Indice(indice);
    tabla->Abre();
    if (!NombreIndice.empty()) {
        tabla->Indice(NombreIndice);
        indice = NombreIndice;
    }
    // NativoIndice and InfoPower restrict nothing: no lookup of the program uses them.
    if (TipoFiltro == TTipoFiltro::NativoCadena) tabla->Filtro(FiltroCadena);
    // The reference is taken before ownership moves into the dialog, so it is usable only while
    // the dialog lives, which is the rest of this function.
    db::Tabla& elegida = *tabla;
    dialogo.Prepara(std::move(tabla), indice, campos_, permisos_);
    dialogo.NavNuevo->setVisible(permisos_ & PermisoAnadir);
    dialogo.PonTituloConCuenta();

    // A zero-delay timer fires once exec's event loop is running, that is, while the dialog is on
    // screen.
    QTimer::singleShot(0, &dialogo, [this, &dialogo] { emit DialogoMostrado(&dialogo); });
    if (dialogo.exec() != QDialog::Accepted) return 2;
    // An empty table has no row to choose.
    if (elegida.Eof() || elegida.Bof()) return 2;

    const long long marca = elegida.Marca();
    emit OnSelected(marca);
    if (DevuelveValor) {
        // Edits are filled only when slot 1 holds one and Tag is not 1; otherwise the program
        // cursor, if any, moves to the same bookmark, and with neither nothing is passed back
        // although 1 is still returned.
        if (controles_[0] && Tag != 1) {
            DevuelveValores(elegida);
        } else if (cursor_) {
            cursor_->IrAMarca(marca);
        }
    }
    return 1;
}

// Each edit receives the chosen row's column named by its DataField, as text,
// and is marked modified; a missing column is the table's error.
void TSuperADoRejilla::DevuelveValores(db::Tabla& elegida) {
    // Every text is read before any edit changes, so a missing column throws with all edits
    // untouched.
    std::array<QString, 4> textos;
    for (size_t i = 0; i < controles_.size(); ++i)
        if (controles_[i])
            textos[i] =
                QString::fromStdString(elegida.Texto(controles_[i]->DataField().toStdString()));
    for (size_t i = 0; i < controles_.size(); ++i) {
        if (!controles_[i]) continue;
        controles_[i]->setText(textos[i]);
        controles_[i]->setModified(true);
    }
    if (SiguienteControl && QApplication::focusWidget()) {
        // A synthetic Tab sent to the focused widget moves focus on as if the user had pressed it.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
    }
}
