#pragma once
#include <QElapsedTimer>
#include <QStringList>

#include "support/informe.h"

class QProgressBar;
class QWidget;

// How an export reports to its page: the page's progress bar moves and the
// window repaints while the registers are read; warnings that do not stop the
// run are kept, to be listed once in the end message rather than one box each.
class InformePagina : public modelos::Informe {
  public:
    InformePagina(QWidget* pagina, QProgressBar* progreso);

    void Inicia(long long maximo) override;
    void Avanza(long long pasos = 1) override;
    void Aviso(const std::string& mensaje) override;
    void Informacion(const std::string& mensaje) override;

    // Fills the bar, as at the end of a run.
    void Completa();
    // The warnings of the run, in the order they came.
    const QStringList& Avisos() const { return avisos_; }

  private:
    void Refresca(bool siempre);

    QWidget* pagina_;
    QProgressBar* progreso_;
    long long maximo_ = 1, posicion_ = 0;
    QElapsedTimer reloj_;
    QStringList avisos_;
};
