#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/estado_ventana.h"
#include "revision/hallazgos.h"
#include "support/informe.h"

class CampoCodigo;
class CampoDirectorio;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QComboBox;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// What every return page has: the header, the group "Empresa a procesar" with
// the data directory, code, year and name panel, the export directory, the
// progress bar and the buttons "&Exportar" and "&Cerrar"; the exit checks of
// those fields; and the run of the export with the page disabled.
class Pagina : public QWidget {
    Q_OBJECT
  public:
    Pagina(EstadoVentana& estado, QString sufijo, QWidget* padre = nullptr);

    // Fills the company fields with the company chosen last (or that of the
    // command line) and loads it, as leaving the company group would.
    void IniciaPagina();
    // What the menu entry does besides showing the page; ends with the focus
    // in the data-directory field.
    virtual void AlAbrir();

    // The selection that leaving the company group runs; false when it failed
    // (the error has been shown).
    bool SeleccionaEmpresaPagina();

    CampoDirectorio* DirVantora = nullptr;
    CampoCodigo* Codigo = nullptr;
    CampoCodigo* Ejercicio = nullptr;
    QLabel* NombreEmpresa = nullptr;
    QGroupBox* GrupoEmpresa = nullptr;
    CampoDirectorio* DirExportacion = nullptr;
    QProgressBar* Progreso = nullptr;
    QPushButton* Revisar = nullptr;
    QPushButton* Exportar = nullptr;
    // Opens the last file this page wrote in a table; enabled once there is one.
    QPushButton* VerFichero = nullptr;
    QPushButton* Cerrar = nullptr;
    // The record design, on the pages of the returns that have designs in
    // force: "clasico" unless chosen; the page keeps it while the program runs.
    QComboBox* Diseno = nullptr;

  signals:
    void CerrarPulsado();

  protected:
    // Building blocks, used by the pages in tab order.
    void Cabecera(const QString& linea1, const QString& linea2 = QString());
    void GrupoEmpresaAProcesar(const QString& nombreGrupo, const QString& dirInicial);
    QGroupBox* Grupo(const QString& titulo, QGridLayout*& rejilla);
    CampoDirectorio* DirectorioExportacion(QGridLayout* rejilla, int fila);
    // `modeloDiseno`: the return whose designs the selector beside "&Exportar"
    // offers; none when null.
    void Botones(QPushButton* adicional = nullptr, const char* modeloDiseno = nullptr);
    // The design chosen on the page ("clasico" on a page without selector).
    std::string DisenoElegido() const;
    // A label and a field on a row of a two-column grid (columns 0-1 or 2-3).
    static void Fila(QGridLayout* rejilla, int fila, int columna, const QString& etiqueta,
                     QWidget* campo, int ancho = 1);

    // Exit checks: the handler runs when the focus leaves the field (or the
    // group) for another control of the window that is not "&Cerrar". When it
    // raises or returns false, the focus goes back and nothing else runs.
    void AlSalir(QWidget* campo, std::function<bool()> manejador);
    void AlSalirGrupo(QGroupBox* grupo, std::function<bool()> manejador);
    // A bank-account field: leaving it shows the account's bank code in `ncc`.
    void CuentaBanco(CampoCodigo* cuenta, QLineEdit* ncc);

    // Per page: what the company selection does besides the common steps.
    virtual void TrasSeleccion(modelos::ContextoEmpresa&) {}
    // Reads the controls and runs the export; returns the file written.
    virtual std::filesystem::path Exporta(modelos::ContextoEmpresa& ctx,
                                          modelos::Informe& informe) = 0;
    // Reads the controls and reviews the return as the export would gather it.
    virtual modelos::Hallazgos Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) = 0;
    // The end message of the page's return, as the registry of returns has it.
    QString MensajeFinal() const;
    // The return of the page: "347" (whose controls have no suffix), "340"...
    std::string IdModelo() const;
    // The dates or period of the export, as the page shows them, for the summary.
    virtual QString PeriodoUsado() const { return {}; }
    // Page 303 reports a master database that cannot be opened in an information box.
    virtual bool MaestroEnInformacion() const { return false; }

    // The company of the context when it is the one the page names.
    modelos::ContextoEmpresa* EmpresaDeLaPagina();
    int EjercicioPeriodos() const;
    // The page's company, ready for what `boton` starts; nullptr when an
    // export runs or the company had to be selected first (said to the user).
    modelos::ContextoEmpresa* EmpresaLista(QPushButton* boton);

    EstadoVentana& estado_;
    QString sufijo_;
    QVBoxLayout* capa_ = nullptr;
    QStringList avisos_;  // those of the last run

  private:
    void FocoCambiado(QWidget* antes, QWidget* ahora);
    bool Ejecuta(QWidget* campo, const std::function<bool()>& manejador);
    bool DirVantoraExit();
    void DirVantoraChange();
    bool DirExportacionExit();
    void CargaEmpresa();
    QString ListaAvisos() const;
    void ExportarClick();
    void RevisarClick();
    void VerFicheroClick();
    void EjecutaExportacion(modelos::ContextoEmpresa& ctx);
    QString Resumen(const std::filesystem::path& escrito) const;
    // Runs `trabajo` on the company with the page disabled, its bar moving and
    // its store locked against other runs; the error text when it failed,
    // empty when it did not.
    QString EjecutaConPagina(modelos::ContextoEmpresa& ctx,
                             const std::function<void(modelos::Informe&)>& trabajo);

    std::vector<std::pair<QWidget*, std::function<bool()>>> salidas_;
    std::vector<std::pair<QGroupBox*, std::function<bool()>>> salidasGrupo_;
    bool enSalida_ = false;
    std::filesystem::path escrito_;  // the last file written by this page
};
