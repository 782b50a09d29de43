#pragma once
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "db/tabla.h"
#include "lookup/coincidencias.h"
#include "lookup/dialogo_buscar.h"
#include "lookup/modelo_rejilla.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class RejillaDatos;

// Permissions of a lookup table, as a sum.
enum PermisoRejilla { PermisoModificar = 1, PermisoAnadir = 2, PermisoBorrar = 4 };

// The modal dialog "Localización de Datos y Gestión de Archivos" in which the
// user finds a row of a table and accepts it: a read-only grid, a quick search
// by the current order, the locate and filter dialogs, zoom, one fixed column,
// and, where the permissions allow it, modifying, adding and deleting rows.
// The binder (TSuperADoRejilla) prepares it with its own table object.
class TFAdoRejilla : public QDialog {
    Q_OBJECT
  public:
    explicit TFAdoRejilla(QWidget* padre = nullptr);
    ~TFAdoRejilla() override;

    // The quoted table name used in every caption.
    void setTitulo(const QString& titulo) { titulo_ = titulo; }
    const QString& Titulo() const { return titulo_; }

    // Takes the table (already open, ordered by `indice` when that is not
    // empty, filtered as the binder wants) and shows it in the grid.
    void Prepara(std::unique_ptr<modelos::db::Tabla> tabla, std::string indice,
                 std::vector<CampoRejilla> campos, int permisos);
    modelos::db::Tabla& TablaBusqueda() { return *tabla_; }
    ModeloRejilla* Modelo() const { return modelo_; }
    int Permisos() const { return permisos_; }
    bool ColumnaFijada() const { return posicionFija_ >= 0; }
    // Browsing: the table is neither editing nor adding a row.
    bool Consultando() const { return !tabla_ || !tabla_->Editando(); }

    // "Consulta del Archivo <title> - Nº Registros: <rows>".
    void PonTituloConCuenta();

    // Handlers of the controls.
    void BusquedaClick();
    void ContinuarClick();
    void FiltroClick();
    void QuitarFiltroClick();
    void ZoomClick();
    void FijarColumnaClick();
    void ModificarClick();
    void EliminarClick();
    void OrdenadoPorChange();

    // Tool bar.
    QPushButton* Zoom = nullptr;
    QPushButton* FijarColumna = nullptr;
    QPushButton* Aceptar = nullptr;
    QPushButton* salir = nullptr;
    // Search area.
    QWidget* Opciones = nullptr;
    QGroupBox* Busquedas = nullptr;
    QLabel* Eti[4] = {};
    QLineEdit* B[4] = {};
    QGroupBox* General = nullptr;
    QComboBox* OrdenadoPor = nullptr;
    QPushButton* Busquedal = nullptr;
    QPushButton* Continuar = nullptr;
    QPushButton* Filtro = nullptr;
    QPushButton* QuitarFiltro = nullptr;
    // Grid and bottom bar.
    RejillaDatos* Drejilla = nullptr;
    QPushButton* Modificar = nullptr;
    QPushButton* Borrar = nullptr;
    QWidget* Navegador = nullptr;
    QToolButton* NavPrimero = nullptr;
    QToolButton* NavAnterior = nullptr;
    QToolButton* NavSiguiente = nullptr;
    QToolButton* NavUltimo = nullptr;
    QToolButton* NavNuevo = nullptr;

  public slots:
    void done(int resultado) override;

  protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void CreaHerramientas(class QVBoxLayout* capa);
    void CreaOpciones(class QVBoxLayout* capa);
    void CreaBotones(class QVBoxLayout* capa);
    void ConstruyeBusquedaRapida();
    void BusquedaRapida();
    bool Localiza(const CriterioBusqueda& criterio, bool desdePrimero);
    bool TeclaRejilla(class QKeyEvent* tecla);
    void Acepta();
    void Graba();
    void CancelaEdicion();
    void Anade();
    void ActualizaEstado();
    void ColumnaCambiada();
    void FilaCambiada();
    void VeAFila(int fila);
    void ReleeTabla(long long marca);
    int FilaActual() const;
    void Navega(int fila);

    std::unique_ptr<modelos::db::Tabla> tabla_;
    std::string indice_;
    ModeloRejilla* modelo_ = nullptr;
    int permisos_ = 0;
    QString titulo_;
    int posicionFija_ = -1;
    std::vector<CondicionFiltro> condiciones_;
    CriterioBusqueda criterio_;
    bool filtrado_ = false;
    bool ocupado_ = false;  // the grid is being rebuilt or a row posted
};
