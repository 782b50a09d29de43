#include "app/informe_pagina.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>
#include <climits>

#include "ventana_comun/mensajes.h"

namespace {

// A bar takes int values: long counts are shown in proportion.
constexpr long long kTopeBarra = 1'000'000;

int EnBarra(long long valor, long long maximo) {
    if (maximo <= kTopeBarra) return static_cast<int>(valor);
    return static_cast<int>(valor * kTopeBarra / maximo);
}

}  // namespace

InformePagina::InformePagina(QWidget* pagina, QProgressBar* progreso)
    : pagina_(pagina), progreso_(progreso) {
    reloj_.start();
}

void InformePagina::Inicia(long long maximo) {
    maximo_ = std::max(1LL, maximo);
    posicion_ = 0;
    progreso_->setRange(0, EnBarra(maximo_, maximo_));
    progreso_->setValue(0);
    progreso_->show();
    Refresca(true);
}

void InformePagina::Avanza(long long pasos) {
    posicion_ = std::min(maximo_, posicion_ + pasos);
    Refresca(false);
}

void InformePagina::Completa() {
    posicion_ = maximo_;
    Refresca(true);
}

void InformePagina::Aviso(const std::string& mensaje) {
    const QString texto = QString::fromStdString(mensaje);
    if (!avisos_.contains(texto)) avisos_.append(texto);
}

void InformePagina::Informacion(const std::string& mensaje) {
    modelos::ui::MuestraInformacion(pagina_, QString::fromStdString(mensaje));
}

// Repainting after every row would cost more than the export itself; a few
// times a second keeps the bar moving and the window alive.
void InformePagina::Refresca(bool siempre) {
    if (!siempre && reloj_.elapsed() < 40) return;
    reloj_.restart();
    progreso_->setValue(EnBarra(posicion_, maximo_));
    QCoreApplication::processEvents();
}
