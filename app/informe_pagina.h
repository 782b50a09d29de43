#pragma once
#include <QElapsedTimer>

#include "support/informe.h"

class QProgressBar;
class QWidget;

// How an export reports to its page: the page's progress bar moves and the
// window repaints while the registers are read; messages that do not stop the
// run appear in boxes.
class InformePagina : public modelos::Informe {
  public:
    InformePagina(QWidget* pagina, QProgressBar* progreso);

    void Inicia(long long maximo) override;
    void Avanza(long long pasos = 1) override;
    void Aviso(const std::string& mensaje) override;
    void Informacion(const std::string& mensaje) override;

    // Fills the bar, as at the end of a run.
    void Completa();

  private:
    void Refresca(bool siempre);

    QWidget* pagina_;
    QProgressBar* progreso_;
    long long maximo_ = 1, posicion_ = 0;
    QElapsedTimer reloj_;
};
