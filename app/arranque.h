#pragma once
#include <QCoreApplication>
#include <optional>
#include <string>
#include <vector>

// What the program prints instead of opening the window: its help for
// "--help" or "-h", its version for "--version"; nullopt for the usual start
// (the accounting application's three values, or none).
std::optional<std::string> TextoSinVentana(const std::vector<std::string>& argumentos);

// Loads Qt's own Spanish texts (the buttons of the message boxes, the folder
// chooser). False when they are not installed: the program then works with
// Qt's English texts.
bool InstalaTraduccionesQt(QCoreApplication& aplicacion);
