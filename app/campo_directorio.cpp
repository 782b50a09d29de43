/*
 * A line edit for a folder path. Its trailing button and the unmodified F5 key both run Examina,
 * which writes the chosen folder back with native separators.
 */
#include "app/campo_directorio.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QStyle>

CampoDirectorio::CampoDirectorio(QWidget* padre) : QLineEdit(padre) {
    QAction* boton =
        addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    boton->setToolTip(tr("Directorios"));
    connect(boton, &QAction::triggered, this, &CampoDirectorio::Examina);
}

void CampoDirectorio::Examina() {
    const QString elegido =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Directorios"), text());
    // A cancelled dialog returns an empty string, and the typed path then stays as it was.
    if (elegido.isEmpty()) return;
    setText(QDir::toNativeSeparators(elegido));
    // Focus goes back to the field once the modal dialog closes.
    setFocus(Qt::OtherFocusReason);
}

void CampoDirectorio::keyPressEvent(QKeyEvent* evento) {
    // Only plain F5 is taken here; F5 with any modifier, and every other key, goes to normal
    // editing.
    if (evento->key() == Qt::Key_F5 && evento->modifiers() == Qt::NoModifier) {
        Examina();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}
