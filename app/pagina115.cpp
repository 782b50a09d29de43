/*
 * Builds the form 115 page with the same layout flow as the 111 page: a period combo filling the
 * from/to dates, ranges, the export directory, contact data, an administration code, the payment
 * form and the bank. Company selection stores the exercise and resets the period. Parametros
 * gathers the controls into one Parametros115 for both Exporta and Revisa. The [04] amount, the
 * IBAN and the program directory are copied only when the chosen design is not modelos::kClasico;
 * with the classic design this method leaves them unset.
 */
#include "app/pagina115.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/cajas_periodo.h"
#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/campo_fecha.h"
#include "app/campo_importe.h"
#include "app/campo_ncc.h"
#include "app/campos.h"
#include "app/rangos.h"
#include "models/115_180/exporta115_180.h"
#include "models/vigentes/eleccion_diseno.h"
#include "revision/revisa.h"
#include "support/error.h"

using namespace modelos::ui;

Pagina115::Pagina115(EstadoVentana& estado, QWidget* padre)
    : Pagina(estado, QStringLiteral("115"), padre) {
    setObjectName(QStringLiteral("Modelo115"));
    Cabecera(QStringLiteral("Opción para la generación del modelo 115"),
             QStringLiteral("Retenciones e ingresos a cuenta. Rendimientos procedentes del "
                            "arrendamiento de inmuebles urbanos"));
    GrupoEmpresaAProcesar(QStringLiteral("Empresa115"),
                          QStringLiteral("C:\\TOLVANEX\\PLOMAD\\ARCHIVOS\\"));

    // Grupo fills rejilla with each new group's grid, and the Fila calls after it use that grid.
    QGridLayout* rejilla = nullptr;
    QGroupBox* opciones = Grupo(QStringLiteral("Opciones"), rejilla);
    cmbperiodo115 = new QComboBox(opciones);
    cmbperiodo115->setObjectName(QStringLiteral("cmbperiodo115"));
    LlenaPeriodosFijos(cmbperiodo115);
    Fila(rejilla, 0, 0, QStringLiteral("Periodo :"), cmbperiodo115);
    auto fechas =
        CreaFechas(opciones, rejilla, 1, QStringLiteral("DFecha115"), QStringLiteral("HFecha115"));
    DFecha115 = fechas.Desde;
    HFecha115 = fechas.Hasta;
    // The ranges take rows 2 and 3; the directory follows on row 4.
    auto rangos = CreaRangos(opciones, rejilla, 2, QStringLiteral("115"));
    DCentro115 = rangos.DCentro;
    HCentro115 = rangos.HCentro;
    DDiario115 = rangos.DDiario;
    HDiario115 = rangos.HDiario;
    DirectorioExportacion(rejilla, 4);

    // From here on, rows count again from 0 inside the additional-data group.
    QGroupBox* adicionales = Grupo(QStringLiteral("Datos Adicionales"), rejilla);
    EdtPersona115 = CreaTexto(adicionales, QStringLiteral("EdtPersona115"), 100, true);
    Fila(rejilla, 0, 0, QStringLiteral("Persona Contacto :"), EdtPersona115, 3);
    EdtTelefono115 = CreaTexto(adicionales, QStringLiteral("EdtTelefono115"), 9, true);
    Fila(rejilla, 1, 0, QStringLiteral("Tlfn Contacto :"), EdtTelefono115);
    EdtAdministracion = CreaTexto(adicionales, QStringLiteral("EdtAdministracion"), 5, true);
    Fila(rejilla, 1, 2, QStringLiteral("Cód. Admon."), EdtAdministracion);
    cmbfpago = new QComboBox(adicionales);
    cmbfpago->setObjectName(QStringLiteral("cmbfpago"));
    cmbfpago->addItems(FormasDePago());
    Fila(rejilla, 2, 0, QStringLiteral("Forma de Pago"), cmbfpago, 3);
    CBanco = CreaCampoCodigo(adicionales, QStringLiteral("CBanco"), 10, true, true);
    Fila(rejilla, 3, 0, QStringLiteral("Banco"), CBanco);
    EdtBanco = CreaCampoNcc(adicionales, QStringLiteral("EdtBanco"));
    Fila(rejilla, 3, 2, QStringLiteral("cuenta Corriente"), EdtBanco);
    CuentaBanco(CBanco, EdtBanco);
    // Built by hand and zeroed, so an untouched field sends 0 under the designs that read it.
    EdtAnteriores115 = new CampoImporte(adicionales);
    EdtAnteriores115->setObjectName(QStringLiteral("EdtAnteriores115"));
    EdtAnteriores115->PonValor(0);
    Fila(rejilla, 4, 0, QStringLiteral("Anteriores [04]"), EdtAnteriores115);
    EdtIban115 = CreaTexto(adicionales, QStringLiteral("EdtIban115"), 34, true);
    Fila(rejilla, 4, 2, QStringLiteral("IBAN"), EdtIban115);

    // Comprueba runs on leaving each date field. The lambda always returns true whatever the check
    // finds.
    for (CampoFecha* f : {DFecha115, HFecha115})
        AlSalir(f, [f] {
            f->Comprueba();
            return true;
        });
    Botones(nullptr, "115");
    // Connected to activated, which only user choices emit, so programmatic index changes must
    // call the handler themselves, as TrasSeleccion does.
    connect(cmbperiodo115, &QComboBox::activated, this, &Pagina115::cmbperiodo115Change);
}

void Pagina115::AlAbrir() {
    // Each time the page opens, the payment form is reset to the first item before the base
    // class's opening steps.
    cmbfpago->setCurrentIndex(0);
    Pagina::AlAbrir();
}

void Pagina115::cmbperiodo115Change() {
    CambiaPeriodoFijo(this, cmbperiodo115, EjercicioPeriodos(), DFecha115, HFecha115);
}

void Pagina115::TrasSeleccion(modelos::ContextoEmpresa& ctx) {
    ctx.Empresa.EjercicioPeriodos = Ejercicio->ValorNumerico();
    // setCurrentIndex emits no activated signal, hence the direct call that refills the dates of
    // the first period.
    cmbperiodo115->setCurrentIndex(0);
    cmbperiodo115Change();
}

modelos::Parametros115 Pagina115::Parametros() {
    // No current item (index -1) stops both export and review with a modelos::Error.
    if (cmbperiodo115->currentIndex() < 0)
        throw modelos::Error("No se ha seleccionado ningún periodo");
    modelos::Parametros115 p;
    p.Codigo = Codigo->ValorNumerico();
    p.EjercicioValor = Ejercicio->ValorNumerico();
    p.Ejercicio = Ejercicio->text().toStdString();
    p.ItemPeriodo = cmbperiodo115->currentIndex();
    p.DFecha = FechaDe(DFecha115, "inicial");
    p.HFecha = FechaDe(HFecha115, "final");
    p.DCentro = DCentro115->text().toStdString();
    p.HCentro = HCentro115->text().toStdString();
    p.DDiario = DDiario115->text().toStdString();
    p.HDiario = HDiario115->text().toStdString();
    p.Persona = EdtPersona115->text().toStdString();
    p.Telefono = EdtTelefono115->text().toStdString();
    p.Administracion = EdtAdministracion->text().toStdString();
    // -1 becomes 0 through std::max before the cast, so the combo order must follow FormaPago's
    // values.
    p.Pago = static_cast<modelos::FormaPago>(std::max(0, cmbfpago->currentIndex()));
    p.Banco = EdtBanco->text().toStdString();
    // Filled on every call, so an export and a review run at different moments each carry the date
    // of their own call.
    p.FechaHoy = modelos::Hoy();
    p.DirExportacion = DirExportacion->text().toStdString();
    p.Diseno = DisenoElegido();
    // Only designs other than the classic one read these three fields, so their controls have no
    // effect under kClasico.
    if (p.Diseno != modelos::kClasico) {
        p.Anteriores = EdtAnteriores115->Valor();
        p.Iban = EdtIban115->text().trimmed().toStdString();
        p.DirPrograma = estado_.parametros.DirPrograma;
    }
    return p;
}

std::filesystem::path Pagina115::Exporta(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Exporta115(ctx, Parametros(), informe);
}

modelos::Hallazgos Pagina115::Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Revisa115(ctx, Parametros(), informe);
}

// Joins the from and to date texts with " a ".
QString Pagina115::PeriodoUsado() const {
    return DFecha115->text() + " a " + HFecha115->text();
}
