#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The program's message boxes and the input box, in one place so that every
// box has the same look and the tests can answer them without a person.
namespace modelos::ui {

enum class TipoMensaje { Error, Informacion, Pregunta, Entrada };

// What a box answers when the tests stand in for the user: for a question,
// true is OK; for an input box, nullopt is Cancel.
struct RespuestaMensaje {
    bool aceptar = true;
    std::optional<QString> texto;
};

// Replaces the boxes by a function (tests); an empty function restores them.
using SustitutoMensajes =
    std::function<RespuestaMensaje(TipoMensaje, const QString& titulo, const QString& texto)>;
void SustituyeMensajes(SustitutoMensajes sustituto);

// The application's error box: an error text and an OK button.
void MuestraError(QWidget* padre, const QString& texto);
// An information box with an OK button.
void MuestraInformacion(QWidget* padre, const QString& texto);
// A question with OK and Cancel; true only when OK was pressed.
bool Confirma(QWidget* padre, const QString& texto);
// An input box; nullopt when it was cancelled.
std::optional<QString> PideTexto(QWidget* padre, const QString& titulo, const QString& etiqueta);

// Runs a handler and shows any error it raises in the error box; false when
// there was one.
bool Protege(QWidget* padre, const std::function<void()>& manejador);

}  // namespace modelos::ui
