#pragma once
#include <QString>
#include <string>

// What the window remembers between runs, apart from the settings of the
// returns: the folder each page last exported to. Kept in the user's
// configuration folder (ventana.ini), not in Modelos.ini, whose sections are
// the returns' own.
namespace modelos::ui {

// The folder where returns go when the user has chosen none: "Modelos" in the
// desktop's documents folder (~/Documentos/Modelos/), with a final separator.
QString DirectorioExportacionPorDefecto();

// The folder the page of `modelo` exported to last, or the default.
QString DirectorioExportacionInicial(const std::string& modelo);

// Remembers `directorio` as the last folder of the page of `modelo`.
void GuardaDirectorioExportacion(const std::string& modelo, const QString& directorio);

// Creates the default folder when `directorio` is that folder and it does not
// exist yet; any other folder is the user's to create.
void CreaDirectorioPorDefecto(const QString& directorio);

}  // namespace modelos::ui
