/*
 * Builds the page for the yearly 347 export: a minimum accumulated amount, a date range,
 * work-centre and journal ranges, the export folder, a "marked registers only" check and a group
 * of declaration data. Choosing a company runs TrasSeleccion, which sets the dates from the
 * company's closing date. Parametros validates both dates, throwing on an invalid one, and gathers
 * every control into Parametros347. Exporta and Revisa both call Parametros, so an invalid date
 * stops either of them before the models are reached.
 */
#include "app/pagina347.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/campo_fecha.h"
#include "app/campo_importe.h"
#include "app/campos.h"
#include "app/rangos.h"
#include "models/347/exporta347.h"
#include "models/registro/omision.h"
#include "models/vigentes/eleccion_diseno.h"
#include "revision/revisa.h"

using namespace modelos::ui;

Pagina347::Pagina347(EstadoVentana& estado, QWidget* padre) : Pagina(estado, QString(), padre) {
    setObjectName(QStringLiteral("Modelo347"));
    Cabecera(QStringLiteral(
        "La función de esta opción es la de generar un archivo de exportación para la "
        "presentación de la declaración anual de operaciones con terceras personas (Modelo 347)."));
    GrupoEmpresaAProcesar(QStringLiteral("DirectorioVantora"),
                          QStringLiteral("C:\\TOLVANEX\\PLOMAD\\ARCHIVOS"));

    QGridLayout* rejilla = nullptr;
    QGroupBox* opciones = Grupo(QStringLiteral("Opciones"), rejilla);
    Cantidad = new CampoImporte(opciones);
    Cantidad->setObjectName(QStringLiteral("Cantidad"));
    // The threshold starts at the models' minimum and can be raised or lowered by the user.
    Cantidad->PonValor(modelos::kImporteMinimo347);
    Fila(rejilla, 0, 0, QStringLiteral("Imp. acumulado mayor de:"), Cantidad);
    // Dates go on row 1 and the ranges on rows 2 and 3. The empty suffix leaves plain names such
    // as "DCentro". The folder takes row 4 and the check row 5.
    auto fechas =
        CreaFechas(opciones, rejilla, 1, QStringLiteral("DFecha"), QStringLiteral("HFecha"));
    DFecha = fechas.Desde;
    HFecha = fechas.Hasta;
    auto rangos = CreaRangos(opciones, rejilla, 2, QString());
    DCentro = rangos.DCentro;
    HCentro = rangos.HCentro;
    DDiario = rangos.DDiario;
    HDiario = rangos.HDiario;
    DirectorioExportacion(rejilla, 4);
    chk347 = new QCheckBox(
        QStringLiteral("Imprimir solo los registros iva marcados para \"Listado de Opercaciones "
                       "con Terceros\""),
        opciones);
    chk347->setObjectName(QStringLiteral("chk347"));
    // Checked by default, so only registers marked for the listing are taken unless the user
    // clears it.
    chk347->setChecked(true);
    rejilla->addWidget(chk347, 5, 0, 1, 4);
    // Each date field is checked when the user leaves it. The handler returns true whatever
    // Comprueba finds.
    for (CampoFecha* f : {DFecha, HFecha})
        AlSalir(f, [f] {
            f->Comprueba();
            return true;
        });
    DatosDeclaracion();
    Botones(nullptr, "347");
}

void Pagina347::DatosDeclaracion() {
    QGridLayout* rejilla = nullptr;
    QGroupBox* grupo = Grupo(QStringLiteral("Declaración (diseño vigente)"), rejilla);
    EdtPersona347 = CreaTexto(grupo, QStringLiteral("EdtPersona347"), 40, true);
    Fila(rejilla, 0, 0, QStringLiteral("Persona Contacto :"), EdtPersona347, 3);
    EdtTelefono347 = CreaTexto(grupo, QStringLiteral("EdtTelefono347"), 9, false);
    Fila(rejilla, 1, 0, QStringLiteral("Tlfn Contacto :"), EdtTelefono347);
    EdtNumero347 = CreaTexto(grupo, QStringLiteral("EdtNumero347"), 13, false);
    // Parametros trims the text, so a field holding only spaces is passed as an empty string, the
    // same as a blank one.
    EdtNumero347->setPlaceholderText(QStringLiteral("el propuesto"));
    Fila(rejilla, 1, 2, QStringLiteral("Nº declaración"), EdtNumero347);
    CmbTipo347 = new QComboBox(grupo);
    CmbTipo347->setObjectName(QStringLiteral("CmbTipo347"));
    // Parametros passes the text of the choice, not its index, so these exact lowercase texts are
    // what Parametros347 receives.
    CmbTipo347->addItems(
        {QStringLiteral("nueva"), QStringLiteral("complementaria"), QStringLiteral("sustitutiva")});
    Fila(rejilla, 2, 0, QStringLiteral("Tipo"), CmbTipo347);
    EdtAnterior347 = CreaTexto(grupo, QStringLiteral("EdtAnterior347"), 13, false);
    Fila(rejilla, 2, 2, QStringLiteral("Nº anterior"), EdtAnterior347);
}

void Pagina347::TrasSeleccion(modelos::ContextoEmpresa& ctx) {
    // The range runs from the date FechaEjercicioAnterior derives from the closing date up to the
    // closing date itself.
    DFecha->PonFecha(modelos::FechaEjercicioAnterior(ctx.Fila.Cierre));
    HFecha->PonFecha(ctx.Fila.Cierre);
    // The amount is reset to the minimum only for currency code 2. With any other code, whatever
    // was typed stays.
    if (ctx.Fila.CodigoMoneda == 2) Cantidad->PonValor(modelos::kImporteMinimo347);
}

modelos::Parametros347 Pagina347::Parametros() {
    modelos::Parametros347 p;
    // An invalid date throws modelos::Error naming "inicial" or "final", so no partial parameters
    // are returned.
    p.DFecha = FechaDe(DFecha, "inicial");
    p.HFecha = FechaDe(HFecha, "final");
    p.DCentro = DCentro->text().toStdString();
    p.HCentro = HCentro->text().toStdString();
    p.DDiario = DDiario->text().toStdString();
    p.HDiario = HDiario->text().toStdString();
    p.SoloMarcadas = chk347->isChecked();
    p.Ejercicio = Ejercicio->text().toStdString();
    p.Cantidad = Cantidad->Valor();
    p.NombreEmpresa = NombreEmpresa->text().toStdString();
    p.DirExportacion = DirExportacion->text().toStdString();
    p.Diseno = DisenoElegido();
    p.Persona = EdtPersona347->text().toStdString();
    // The phone, the number and the previous number are trimmed; the contact person's name is
    // passed as typed.
    p.Telefono = EdtTelefono347->text().trimmed().toStdString();
    p.NumeroDeclaracion = EdtNumero347->text().trimmed().toStdString();
    p.Tipo = CmbTipo347->currentText().toStdString();
    p.NumeroAnterior = EdtAnterior347->text().trimmed().toStdString();
    return p;
}

std::filesystem::path Pagina347::Exporta(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Exporta347(ctx, Parametros(), informe);
}

modelos::Hallazgos Pagina347::Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Revisa347(ctx, Parametros(), informe);
}

QString Pagina347::PeriodoUsado() const {
    // The two dates as the fields show them, joined by " a ".
    return DFecha->text() + " a " + HFecha->text();
}
