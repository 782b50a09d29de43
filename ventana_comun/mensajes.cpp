/*
 * Shows the program's message boxes and its input box either as Qt dialogs or, once a substitute
 * function is installed, by calling that function, which is how tests answer them. The substitute
 * lives in a function-local static, and every box checks it before opening a dialog. Protege runs
 * a handler and turns a std::exception it throws into an error box.
 */
#include "ventana_comun/mensajes.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <exception>

namespace modelos::ui {

namespace {

// Initialised on first use and empty until SustituyeMensajes sets it; assigning an empty function
// brings the dialogs back.
SustitutoMensajes& Sustituto() {
    static SustitutoMensajes sustituto;
    return sustituto;
}

// Every box except the input box, which takes its own title, is titled with the application name.
QString Titulo() {
    return QApplication::applicationName();
}

}  // namespace

void SustituyeMensajes(SustitutoMensajes sustituto) {
    Sustituto() = std::move(sustituto);
}

void MuestraError(QWidget* padre, const QString& texto) {
    if (Sustituto()) {
        Sustituto()(TipoMensaje::Error, Titulo(), texto);
        return;
    }
    QMessageBox::critical(padre, Titulo(), texto, QMessageBox::Ok);
}

void MuestraInformacion(QWidget* padre, const QString& texto) {
    if (Sustituto()) {
        Sustituto()(TipoMensaje::Informacion, Titulo(), texto);
        return;
    }
    QMessageBox::information(padre, Titulo(), texto, QMessageBox::Ok);
}

bool Confirma(QWidget* padre, const QString& texto) {
    if (Sustituto()) return Sustituto()(TipoMensaje::Pregunta, Titulo(), texto).aceptar;
    return QMessageBox::question(padre, Titulo(), texto, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

std::optional<QString> PideTexto(QWidget* padre, const QString& titulo, const QString& etiqueta) {
    // The substitute's texto is returned unchanged, so its nullopt acts as Cancel.
    if (Sustituto()) return Sustituto()(TipoMensaje::Entrada, titulo, etiqueta).texto;
    bool aceptado = false;
    QString texto =
        QInputDialog::getText(padre, titulo, etiqueta, QLineEdit::Normal, QString(), &aceptado);
    if (!aceptado) return std::nullopt;
    return texto;
}

// Only exceptions derived from std::exception are caught and shown. Any other exception propagates
// to the caller.
bool Protege(QWidget* padre, const std::function<void()>& manejador) {
    try {
        manejador();
        return true;
    } catch (const std::exception& e) {
        MuestraError(padre, QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace modelos::ui
