#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/conexion.h"
#include "db/tabla.h"
#include "lookup/modelo_rejilla.h"

class TSuperAdoCombo;
class QWidget;

// Kinds of filter a binder applies to its lookup.
enum class TTipoFiltro { NativoIndice, NativoCadena, InfoPower, Ninguno };

// The lookup binder: it holds a table (a connection, a table name and its
// index), up to four edits to fill, a filter and a few switches. MuestraRejilla
// opens the grid dialog on a private table object of its own and, when the
// user accepts a row, copies that row's values into its edits, each edit
// receiving the column its DataField names.
class TSuperADoRejilla : public QObject {
    Q_OBJECT
  public:
    explicit TSuperADoRejilla(QObject* padre = nullptr);

    // The bound table: `indice` (may be empty: natural order) is also the
    // dialog's first order. `cursor`, when given, is the table object the
    // program keeps open on it; a choice without edits to fill moves it there.
    void setTabla(std::shared_ptr<modelos::db::Conexion> conexion, std::string nombre,
                  std::string indice = {}, std::shared_ptr<modelos::db::Tabla> cursor = {});
    void QuitaTabla();
    bool TieneTabla() const { return conexion_ != nullptr; }
    const std::string& NombreTabla() const { return nombre_; }
    // Permissions carried by the bound table (sum of PermisoRejilla); 0: read-only.
    void setPermisosTabla(int permisos) { permisos_ = permisos; }
    // The fields to show; empty: every column under its own name.
    void setCampos(std::vector<CampoRejilla> campos) { campos_ = std::move(campos); }

    bool DevuelveValor = false;
    bool SiguienteControl = false;
    bool CambiarIndice = true;
    bool Posicionarse = false;  // kept for the forms; nothing depends on it
    TTipoFiltro TipoFiltro = TTipoFiltro::Ninguno;
    std::string FiltroCadena;
    QStringList FiltroInicial, FiltroFinal;
    std::string NombreIndice;
    // 1: an accepted choice moves the bound table instead of filling the edits.
    int Tag = 0;
    // Run first by every lookup: the window binds the tables open at that
    // moment here. Its errors end the lookup.
    std::function<void()> AntesDeMostrar;

    void setControl(int numero, TSuperAdoCombo* edit);  // 1 to 4; nullptr clears it
    TSuperAdoCombo* Control(int numero) const;
    void setControl1(TSuperAdoCombo* edit) { setControl(1, edit); }

    // One lookup: 1 when the user accepted a row, 2 otherwise. Database errors
    // (a missing table or column, a bad filter) go on to the caller; the dialog
    // and its table are gone in every case.
    int MuestraRejilla(QWidget* padre = nullptr);

    // The title the dialog uses in its captions: the table name before any
    // ".", between double quotation marks.
    QString Titulo() const;

  signals:
    // After every accepted choice, before the values are passed back; `marca`
    // is the bookmark (row id) of the chosen row.
    void OnSelected(long long marca);
    // While the dialog is shown (for tests and for callers that need it).
    void DialogoMostrado(class TFAdoRejilla* dialogo);

  private:
    void DevuelveValores(modelos::db::Tabla& elegida);

    std::shared_ptr<modelos::db::Conexion> conexion_;
    std::string nombre_;
    std::string indice_;
    std::shared_ptr<modelos::db::Tabla> cursor_;
    int permisos_ = 0;
    std::vector<CampoRejilla> campos_;
    std::array<QPointer<TSuperAdoCombo>, 4> controles_;
};
