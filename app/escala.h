#pragma once
#include <QFont>
#include <QSize>

class QWidget;

// Scaling of a form to the screen. The ratio grows with the screen width as
// for a form designed on a 640-pixel screen; Qt's own high-DPI scaling comes
// first, so widths and dots per inch are logical ones.
namespace modelos::ui {

// Below 1024 pixels: ancho*96 / (ppp*640); from 1024 on: ancho*96 / (ppp*655) * 1025/1000.
double RatioResolucion(int anchoPantalla, double puntosPorPulgada);

// The size a form of design size `diseno` gets on a screen of `disponible`:
// the design scaled by `ratio`, never below the design nor above the screen.
QSize TamanoEscalado(QSize diseno, double ratio, QSize disponible);

// The font the forms are designed with ("MS Sans Serif" 8 points, or the
// system's sans serif where it is missing).
QFont LetraDiseno();

// First step of a form's creation, before its controls exist (styled controls
// do not follow a later font change): scales the form's font and returns the
// size the form must get on its screen.
QSize FixResolution(QWidget* forma, QSize diseno);

// Last step: gives the form that size, or what its contents need, within the screen.
void AplicaTamano(QWidget* forma, QSize tamano);

}  // namespace modelos::ui
