#pragma once
// Helpers of the window tests: fixture copies, the window under test and the
// message boxes answered by the test.
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "ventana_comun/mensajes.h"

class VentanaModelo;

namespace pruebas {

// Copies a fixture folder (sample, demo, casos) into `destino`; false when
// the fixtures are missing.
bool CopiaFixture(const QString& nombre, const QString& destino);

// A window started with these arguments, shown and active.
std::unique_ptr<VentanaModelo> AbreVentana(const std::vector<std::string>& argumentos);

// Records every box the window shows and answers it as told.
class Mensajes {
  public:
    Mensajes();
    ~Mensajes();

    QList<QPair<modelos::ui::TipoMensaje, QString>> vistos;
    bool aceptar = true;                     // answer to questions
    QList<std::optional<QString>> entradas;  // answers to input boxes, in order

    QStringList Textos() const;
    bool Vio(const QString& texto) const { return Textos().contains(texto); }
};

QByteArray LeeFichero(const QString& ruta);

}  // namespace pruebas

// Skips the test when the fixtures are not there.
#define COPIA_O_SALTA(nombre, destino)                                  \
    do {                                                                \
        if (!pruebas::CopiaFixture(nombre, destino))                    \
            QSKIP("No están las bases de prueba en " MODELOS_FIXTURES); \
    } while (0)
