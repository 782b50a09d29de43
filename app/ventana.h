#pragma once
#include <QMainWindow>
#include <array>

#include "app/estado_ventana.h"

class QAction;
class QStackedWidget;
class Pagina;
class Pagina340;
class Pagina347;
class Pagina115;
class Pagina180;
class Pagina303;

// The main window "Exportación Modelos de Hacienda": a start page and one page
// per return, reached through the menu "Operaciones", which stays greyed while
// a page is open.
class VentanaModelo : public QMainWindow {
    Q_OBJECT
  public:
    explicit VentanaModelo(modelos::ParametrosArranque parametros, QWidget* padre = nullptr);

    // Design size of the client area, before scaling.
    static QSize TamanoDiseno() { return {458, 402}; }

    // Shows a return page as its menu entry does (1 to 8: 347, 340, 115, 180, 303, 390, 111, 190).
    void AbrePagina(int numero);
    void CerrarClick();

    EstadoVentana& Estado() { return estado_; }
    Pagina* PaginaNumero(int numero) const { return paginas_.at(numero - 1); }
    QStackedWidget* Paginas() const { return pila_; }
    QWidget* Principal() const { return principal_; }
    QAction* Operaciones() const { return operaciones_; }

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    QWidget* CreaPrincipal();
    void CreaMenu();

    EstadoVentana estado_;
    QStackedWidget* pila_ = nullptr;
    QWidget* principal_ = nullptr;
    std::array<Pagina*, 8> paginas_{};
    QAction* operaciones_ = nullptr;
};
