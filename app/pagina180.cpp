/*
 * Builds the form 180 page: a period combo that fills the from/to dates, ranges, the export
 * directory, contact data, the declaration number, type and previous number, and an Inmuebles
 * button. The button opens a dialog over the selected company's data. Company selection stores the
 * exercise and resets the period. Parametros reads the controls into one Parametros180 shared by
 * Exporta and Revisa. It reads only the dates, not the period index, and maps the type combo to
 * one of three lowercase words.
 */
#include "app/pagina180.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/cajas_periodo.h"
#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/campo_fecha.h"
#include "app/campos.h"
#include "app/dialogo_inmuebles.h"
#include "app/rangos.h"
#include "models/115_180/exporta115_180.h"
#include "revision/revisa.h"

using namespace modelos::ui;

Pagina180::Pagina180(EstadoVentana& estado, QWidget* padre)
    : Pagina(estado, QStringLiteral("180"), padre) {
    setObjectName(QStringLiteral("Modelo180"));
    Cabecera(QStringLiteral("Opción para la generación del modelo 180"),
             QStringLiteral("Resumen anual de retenciones e ingresos a cuenta. Rendimientos "
                            "procedentes del arrendamiento de inmuebles urbanos"));
    GrupoEmpresaAProcesar(QStringLiteral("GroupBox6"),
                          QStringLiteral("C:\\TOLVANEX\\PLOMAD\\ARCHIVOS\\"));

    QGridLayout* rejilla = nullptr;
    QGroupBox* opciones = Grupo(QStringLiteral("Opciones"), rejilla);
    Cmbperiodo180 = new QComboBox(opciones);
    Cmbperiodo180->setObjectName(QStringLiteral("Cmbperiodo180"));
    // Passes true where the 111 and 115 pages pass no second argument.
    LlenaPeriodosFijos(Cmbperiodo180, true);
    Fila(rejilla, 0, 0, QStringLiteral("Periodo :"), Cmbperiodo180);
    auto fechas =
        CreaFechas(opciones, rejilla, 1, QStringLiteral("DFecha180"), QStringLiteral("HFecha180"));
    DFecha180 = fechas.Desde;
    HFecha180 = fechas.Hasta;
    auto rangos = CreaRangos(opciones, rejilla, 2, QStringLiteral("180"));
    DCentro180 = rangos.DCentro;
    HCentro180 = rangos.HCentro;
    DDiario180 = rangos.DDiario;
    HDiario180 = rangos.HDiario;
    DirectorioExportacion(rejilla, 4);

    QGroupBox* adicionales = Grupo(QStringLiteral("Datos Adicionales"), rejilla);
    EdtPersona180 = CreaTexto(adicionales, QStringLiteral("EdtPersona180"), 100, true);
    Fila(rejilla, 0, 0, QStringLiteral("Persona Contacto :"), EdtPersona180, 3);
    EdtTelefono180 = CreaTexto(adicionales, QStringLiteral("EdtTelefono180"), 9, true);
    Fila(rejilla, 1, 0, QStringLiteral("Tlfn Contacto :"), EdtTelefono180);
    // Read by the design in force only; an empty number is the proposed one.
    EdtNumero180 = SoloDigitos(CreaTexto(adicionales, QStringLiteral("EdtNumero180"), 13, false));
    EdtNumero180->setPlaceholderText(QStringLiteral("el propuesto"));
    Fila(rejilla, 1, 2, QStringLiteral("Nº Declaración :"), EdtNumero180);
    cmbTipo180 = new QComboBox(adicionales);
    cmbTipo180->setObjectName(QStringLiteral("cmbTipo180"));
    // The order of these three items must match the tipos array in Parametros; reordering or
    // adding one means changing both.
    cmbTipo180->addItems({QStringLiteral("Nueva"), QStringLiteral("Declaración Complementaria"),
                          QStringLiteral("Declaración Sustitutiva")});
    Fila(rejilla, 2, 0, QStringLiteral("Tipo de Declaración :"), cmbTipo180);
    EdtNumeroAnt180 =
        SoloDigitos(CreaTexto(adicionales, QStringLiteral("EdtNumeroAnt180"), 13, false));
    Fila(rejilla, 2, 2, QStringLiteral("Nº Declara. Anterior:"), EdtNumeroAnt180);

    // Each date field is checked with Comprueba when left. The lambda returns true whatever the
    // check finds.
    for (CampoFecha* f : {DFecha180, HFecha180})
        AlSalir(f, [f] {
            f->Comprueba();
            return true;
        });
    // Parented to the page and handed to Botones so it sits with the common buttons. With
    // autoDefault it acts as the default button while it has focus.
    Inmuebles180 = new QPushButton(QStringLiteral("&Inmuebles"), this);
    Inmuebles180->setObjectName(QStringLiteral("Inmuebles180"));
    Inmuebles180->setAutoDefault(true);
    connect(Inmuebles180, &QPushButton::clicked, this, &Pagina180::AbreInmuebles);
    Botones(Inmuebles180, "180");
    connect(Cmbperiodo180, &QComboBox::activated, this, &Pagina180::Cmbperiodo180Change);
}

void Pagina180::AbreInmuebles() {
    // EmpresaLista gets the button that asked. The method leaves when no context comes back or the
    // company's BaseEmpresa is null, because the dialog needs that database.
    modelos::ContextoEmpresa* ctx = EmpresaLista(Inmuebles180);
    if (!ctx || !ctx->BaseEmpresa) return;
    DialogoInmuebles dialogo(ctx->DirDatos, ctx->Fila.Codigo, ctx->BaseEmpresa, this);
    // exec runs the dialog modally; the dialog lives on the stack and is destroyed when it closes.
    dialogo.exec();
}

void Pagina180::Cmbperiodo180Change() {
    CambiaPeriodoFijo(this, Cmbperiodo180, EjercicioPeriodos(), DFecha180, HFecha180);
}

void Pagina180::TrasSeleccion(modelos::ContextoEmpresa& ctx) {
    ctx.Empresa.EjercicioPeriodos = Ejercicio->ValorNumerico();
    Cmbperiodo180->setCurrentIndex(0);
    // Called directly because setCurrentIndex does not emit activated, the only signal connected
    // to the handler.
    Cmbperiodo180Change();
}

// No check on the period combo here: only the two dates reach the parameters.
modelos::Parametros180 Pagina180::Parametros() {
    modelos::Parametros180 p;
    p.Codigo = Codigo->ValorNumerico();
    p.EjercicioValor = Ejercicio->ValorNumerico();
    p.Ejercicio = Ejercicio->text().toStdString();
    p.DFecha = FechaDe(DFecha180, "inicial");
    p.HFecha = FechaDe(HFecha180, "final");
    p.DCentro = DCentro180->text().toStdString();
    p.HCentro = HCentro180->text().toStdString();
    p.DDiario = DDiario180->text().toStdString();
    p.HDiario = HDiario180->text().toStdString();
    p.Persona = EdtPersona180->text().toStdString();
    p.Telefono = EdtTelefono180->text().toStdString();
    p.NumeroDeclaracion = EdtNumero180->text().toStdString();
    static const char* const tipos[] = {"nueva", "complementaria", "sustitutiva"};
    // std::max maps no selection (-1) to "nueva". The three combo items give indices 0 to 2, each
    // inside tipos; for example, index 2 gives "sustitutiva".
    p.Tipo = tipos[std::max(0, cmbTipo180->currentIndex())];
    p.NumeroAnterior = EdtNumeroAnt180->text().toStdString();
    p.DirExportacion = DirExportacion->text().toStdString();
    p.Diseno = DisenoElegido();
    return p;
}

std::filesystem::path Pagina180::Exporta(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Exporta180(ctx, Parametros(), informe);
}

modelos::Hallazgos Pagina180::Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Revisa180(ctx, Parametros(), informe);
}

// Joins the from and to date texts with " a ".
QString Pagina180::PeriodoUsado() const {
    return DFecha180->text() + " a " + HFecha180->text();
}
