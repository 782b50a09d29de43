#include "app/preferencias_ventana.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "support/configuracion.h"

namespace modelos::ui {
namespace {

// Empty when the user has no configuration folder (no HOME): nothing is kept.
QString FicheroPreferencias() {
    const auto carpeta = DirectorioConfiguracionUsuario();
    return carpeta.empty() ? QString() : QString::fromStdString((carpeta / "ventana.ini").string());
}

QString Clave(const std::string& modelo) {
    return QStringLiteral("DirectorioExportacion/") + QString::fromStdString(modelo);
}

QString ConSeparador(QString directorio) {
    if (!directorio.endsWith(QLatin1Char('/'))) directorio += QLatin1Char('/');
    return directorio;
}

}  // namespace

// The desktop's documents folder when the desktop has one (a translated name
// such as ~/Documentos); otherwise ~/Documentos, as a Spanish desktop names it.
QString DirectorioExportacionPorDefecto() {
    QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documentos.isEmpty() || !QFileInfo(documentos).isDir())
        documentos = QDir::home().filePath(QStringLiteral("Documentos"));
    return ConSeparador(QDir(documentos).filePath(QStringLiteral("Modelos")));
}

QString DirectorioExportacionInicial(const std::string& modelo) {
    const QString fichero = FicheroPreferencias();
    if (fichero.isEmpty()) return DirectorioExportacionPorDefecto();
    const QString guardado =
        QSettings(fichero, QSettings::IniFormat).value(Clave(modelo)).toString();
    return guardado.isEmpty() ? DirectorioExportacionPorDefecto() : guardado;
}

void GuardaDirectorioExportacion(const std::string& modelo, const QString& directorio) {
    const QString fichero = FicheroPreferencias();
    if (fichero.isEmpty()) return;
    QSettings(fichero, QSettings::IniFormat).setValue(Clave(modelo), directorio);
}

void CreaDirectorioPorDefecto(const QString& directorio) {
    const QString porDefecto = DirectorioExportacionPorDefecto();
    if (ConSeparador(directorio) == porDefecto && !QFileInfo(porDefecto).exists())
        QDir().mkpath(porDefecto);
}

}  // namespace modelos::ui
