/*
 * Computes a scale ratio from the screen's width and logical dots per inch, and turns a design
 * size into the size the form gets. The form's font grows by the same factor as its size.
 */
#include "app/escala.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace modelos::ui {

double RatioResolucion(int anchoPantalla, double puntosPorPulgada) {
    // A non-positive DPI counts as 96. At 96 DPI, 800 pixels give 800/640 = 1.25, and 1280 pixels
    // give 1280/655 × 1.025 ≈ 2.003.
    if (puntosPorPulgada <= 0) puntosPorPulgada = 96;
    if (anchoPantalla < 1024) return anchoPantalla * 96.0 / (puntosPorPulgada * 640.0);
    return anchoPantalla * 96.0 / (puntosPorPulgada * 655.0) * 1025.0 / 1000.0;
}

QSize TamanoEscalado(QSize diseno, double ratio, QSize disponible) {
    // A ratio below 1 never shrinks the form. A 400×300 design at 1.25 on a 1920×1040 screen gives
    // 500×375, and a screen smaller than the design keeps the design size.
    const int ancho = std::max(diseno.width(), static_cast<int>(diseno.width() * ratio));
    const int alto = std::max(diseno.height(), static_cast<int>(diseno.height() * ratio));
    return {std::min(ancho, std::max(diseno.width(), disponible.width())),
            std::min(alto, std::max(diseno.height(), disponible.height()))};
}

namespace {

QSize Disponible(QWidget* forma) {
    QScreen* pantalla = forma->screen() ? forma->screen() : QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry().size() : QSize();
}

}  // namespace

QFont LetraDiseno() {
    QFont letra(QStringLiteral("MS Sans Serif"), 8);
    letra.setStyleHint(QFont::SansSerif);
    return letra;
}

QSize FixResolution(QWidget* forma, QSize diseno) {
    QScreen* pantalla = forma->screen() ? forma->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the design size is returned and the font is left unchanged.
    if (!pantalla) return diseno;
    const double ratio =
        RatioResolucion(pantalla->geometry().width(), pantalla->logicalDotsPerInchX());
    const QSize tamano = TamanoEscalado(diseno, ratio, Disponible(forma));
    // Fonts grow with the form, only as far as the size really grew.
    const double crecimiento = std::min(double(tamano.width()) / diseno.width(),
                                        double(tamano.height()) / diseno.height());
    QFont letra = forma->font();
    letra.setPointSizeF(letra.pointSizeF() * std::max(1.0, crecimiento));
    forma->setFont(letra);
    return tamano;
}

void AplicaTamano(QWidget* forma, QSize tamano) {
    QSize limite = Disponible(forma);
    // With no screen size, the form gets exactly tamano, even when that is below its minimum size
    // hint.
    if (limite.isEmpty()) limite = tamano;
    forma->resize(tamano.expandedTo(forma->minimumSizeHint()).boundedTo(limite.expandedTo(tamano)));
}

}  // namespace modelos::ui
