/*
 * A date edit with a fixed mask. LeeFecha parses the text into an optional date, and PonFecha
 * writes a date formatted by FormatoFecha. Comprueba lets a blank field pass but raises on partial
 * or impossible dates. The calendar opens on the shown date when there is one and writes the
 * choice back through PonFecha.
 */
#include "app/campo_fecha.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "support/error.h"

CampoFecha::CampoFecha(QWidget* padre) : QLineEdit(padre) {
    // The mask keeps the slashes in the text even when nothing is typed, which is why EnBlanco
    // looks for digits rather than an empty string.
    setInputMask(QStringLiteral("99/99/9999;_"));
    QAction* boton = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                               QLineEdit::TrailingPosition);
    boton->setToolTip(QStringLiteral("Selecciona la Fecha"));
    connect(boton, &QAction::triggered, this, &CampoFecha::Calendario);
}

std::optional<modelos::Fecha> CampoFecha::Fecha() const {
    return modelos::LeeFecha(text().toStdString());
}

void CampoFecha::PonFecha(const modelos::Fecha& fecha) {
    setText(QString::fromStdString(modelos::FormatoFecha(fecha)));
}

bool CampoFecha::EnBlanco() const {
    for (QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

void CampoFecha::Comprueba() const {
    // A blank field is accepted. Only digits that do not form a date raise, quoting displayText so
    // the blanks show as "_".
    if (!EnBlanco() && !Fecha())
        throw modelos::Error("'" + displayText().toStdString() + "' no es una fecha válida");
}

void CampoFecha::Calendario() {
    QDialog dialogo(this);
    dialogo.setWindowTitle(QStringLiteral("Selecciona la Fecha"));
    // The calendar, buttons and layout are children of the dialog on the stack, and are destroyed
    // with it when Calendario returns.
    auto* calendario = new QCalendarWidget(&dialogo);
    calendario->setFirstDayOfWeek(Qt::Monday);
    if (auto f = Fecha()) calendario->setSelectedDate(QDate(f->anio, f->mes, f->dia));
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    // Double-clicking or pressing Enter on a day accepts, just as OK does.
    connect(calendario, &QCalendarWidget::activated, &dialogo, &QDialog::accept);
    auto* capa = new QVBoxLayout(&dialogo);
    capa->addWidget(calendario);
    capa->addWidget(botones);
    // Cancel leaves the field's text untouched.
    if (dialogo.exec() != QDialog::Accepted) return;
    const QDate d = calendario->selectedDate();
    PonFecha(modelos::Fecha{d.year(), d.month(), d.day()});
}

void CampoFecha::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F5 && evento->modifiers() == Qt::NoModifier) {
        Calendario();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}
