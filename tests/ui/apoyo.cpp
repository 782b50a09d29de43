/*
 * Helpers for the window tests. They copy fixture folders, and they open the main window with its
 * saved settings removed. A Mensajes object, for as long as it lives, takes over the message
 * boxes: it records each one and answers from aceptar and the queued entradas.
 */
#include "apoyo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/ventana.h"
#include "support/configuracion.h"

namespace pruebas {

bool CopiaFixture(const QString& nombre, const QString& destino) {
    QDir origen(QStringLiteral(MODELOS_FIXTURES "/") + nombre);
    if (!origen.exists()) return false;
    for (const QString& fichero : origen.entryList(QDir::Files)) {
        const QString copia = QDir(destino).filePath(fichero);
        // An existing file is removed first because QFile::copy does not overwrite.
        QFile::remove(copia);
        if (!QFile::copy(origen.filePath(fichero), copia)) return false;
        // The copies are made owner-writable so tests can change them, whatever permissions the
        // fixtures carry.
        QFile(copia).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

std::unique_ptr<VentanaModelo> AbreVentana(const std::vector<std::string>& argumentos) {
    // Each window starts with nothing remembered from an earlier test's window.
    const auto configuracion = modelos::DirectorioConfiguracionUsuario();
    if (!configuracion.empty())
        QFile::remove(QString::fromStdString((configuracion / "ventana.ini").string()));
    auto ventana = std::make_unique<VentanaModelo>(
        modelos::LeeParametrosArranque(argumentos, QDir::tempPath().toStdString()));
    ventana->show();
    ventana->activateWindow();
    // A window that fails to activate only gives a warning, and the test goes on.
    if (!QTest::qWaitForWindowActive(ventana.get())) qWarning("la ventana no se activó");
    return ventana;
}

Mensajes::Mensajes() {
    modelos::ui::SustituyeMensajes(
        [this](modelos::ui::TipoMensaje tipo, const QString&, const QString& texto) {
            vistos.append({tipo, texto});
            // Each queued answer is used once, in order. When the queue is empty, an input box
            // gets no text, which the dialogs treat as a cancel.
            modelos::ui::RespuestaMensaje respuesta{aceptar, std::nullopt};
            if (tipo == modelos::ui::TipoMensaje::Entrada && !entradas.isEmpty())
                respuesta.texto = entradas.takeFirst();
            return respuesta;
        });
}

Mensajes::~Mensajes() {
    // The empty function hands the boxes back, so a Mensajes must be created before the dialog it
    // watches and live until that dialog is done.
    modelos::ui::SustituyeMensajes({});
}

QStringList Mensajes::Textos() const {
    QStringList textos;
    for (const auto& [tipo, texto] : vistos)
        if (tipo != modelos::ui::TipoMensaje::Entrada) textos << texto;
    return textos;
}

QByteArray LeeFichero(const QString& ruta) {
    QFile f(ruta);
    // An unreadable file gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace pruebas
