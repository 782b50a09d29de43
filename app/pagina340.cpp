/*
 * Builds the page that exports the 340 for one settled period: period list, work-centre and
 * journal ranges, export folder, contact and declaration data, and a button for the settings
 * dialog. Choosing a company runs TrasSeleccion, which stores the year, fills the period list from
 * the company database and proposes a declaration number for the selected period. Exporta and
 * Revisa both call Parametros at click time, so the export and the review read the same control
 * values and hand them to the models layer.
 */
#include "app/pagina340.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/cajas_periodo.h"
#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/campos.h"
#include "app/configura340.h"
#include "app/rangos.h"
#include "models/340/exporta340.h"
#include "revision/revisa.h"
#include "ventana_comun/mensajes.h"

using namespace modelos::ui;

Pagina340::Pagina340(EstadoVentana& estado, QWidget* padre)
    : Pagina(estado, QStringLiteral("340"), padre) {
    setObjectName(QStringLiteral("Modelo340"));
    Cabecera(QStringLiteral("La función de esta opción es la de generar un archivo de exportación "
                            "para la presentación del modelo 340 de hacienda"),
             QStringLiteral("Solo se podrán exportar los peridos liquidados en Vantora"));
    GrupoEmpresaAProcesar(QStringLiteral("empresa340"),
                          QStringLiteral("C:\\TOLVANEX\\PLOMAD\\ARCHIVOS\\"));

    QGridLayout* rejilla = nullptr;
    QGroupBox* opciones = Grupo(QStringLiteral("Opciones"), rejilla);
    Cmbperiodo = new QComboBox(opciones);
    Cmbperiodo->setObjectName(QStringLiteral("Cmbperiodo"));
    Fila(rejilla, 0, 0, QStringLiteral("Periodo :"), Cmbperiodo);
    // The ranges take rows 1 and 2. The "340" suffix gives object names such as "DCentro340".
    auto rangos = CreaRangos(opciones, rejilla, 1, QStringLiteral("340"));
    DCentro340 = rangos.DCentro;
    HCentro340 = rangos.HCentro;
    DDiario340 = rangos.DDiario;
    HDiario340 = rangos.HDiario;
    // Goes on row 3, the first row below the two range rows.
    DirectorioExportacion(rejilla, 3);

    // Grupo fills rejilla with the new group's grid, so the rows of this group count again from 0.
    QGroupBox* adicionales = Grupo(QStringLiteral("Datos Adicionales"), rejilla);
    EdtPersona = CreaTexto(adicionales, QStringLiteral("EdtPersona"), 40, true);
    Fila(rejilla, 0, 0, QStringLiteral("Persona Contacto :"), EdtPersona, 3);
    EdtTelefono = CreaTexto(adicionales, QStringLiteral("EdtTelefono"), 9, true);
    Fila(rejilla, 1, 0, QStringLiteral("Tlfn Contacto :"), EdtTelefono);
    EdtNumero = SoloDigitos(CreaTexto(adicionales, QStringLiteral("EdtNumero"), 13, false));
    Fila(rejilla, 1, 2, QStringLiteral("Nº Declaración :"), EdtNumero);
    cmbTipo = new QComboBox(adicionales);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    // Parametros casts the selected index straight to TipoDeclaracion340, so the order of these
    // texts must follow the enum's order.
    cmbTipo->addItems({QStringLiteral("Nueva"), QStringLiteral("Declaración Complementaria"),
                       QStringLiteral("Decalración Sustitutiva")});
    Fila(rejilla, 2, 0, QStringLiteral("Tipo de Declaración :"), cmbTipo, 3);
    EdtNumeroAnt = SoloDigitos(CreaTexto(adicionales, QStringLiteral("EdtNumeroAnt"), 13, false));
    Fila(rejilla, 3, 0, QStringLiteral("Nº Declara. Anterior:"), EdtNumeroAnt);

    BitBtn1 = new QPushButton(QStringLiteral("&Configura"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &Pagina340::Configura);
    Botones(BitBtn1);
    // The activated signal comes only from the user's choice. A list filled from code does not
    // trigger it, so TrasSeleccion calls CmbperiodoChange itself.
    connect(Cmbperiodo, &QComboBox::activated, this, &Pagina340::CmbperiodoChange);
}

void Pagina340::AlAbrir() {
    Pagina::AlAbrir();
    // Each opening resets the type to "Nueva" (index 0), after the base has done its own opening
    // work.
    cmbTipo->setCurrentIndex(0);
}

void Pagina340::TrasSeleccion(modelos::ContextoEmpresa& ctx) {
    // The year goes into the context before the periods are loaded. CmbperiodoChange then runs
    // against the freshly filled list.
    ctx.Empresa.EjercicioPeriodos = Ejercicio->ValorNumerico();
    LlenaPeriodos(Cmbperiodo, modelos::CargaPeriodos(*ctx.BaseEmpresa));
    CmbperiodoChange();
}

// The proposed declaration number follows the period; a company without any
// settled period leaves the number as it was.
void Pagina340::CmbperiodoChange() {
    // Zero means no company year has been taken yet. The user is warned and the number field is
    // left untouched.
    if (EjercicioPeriodos() == 0) {
        MuestraInformacion(this,
                           QStringLiteral("Debe seleccionar una empresa para asignar las fechas"));
        return;
    }
    // An empty list gives index -1. A company with no settled periods therefore keeps the previous
    // number.
    if (Cmbperiodo->currentIndex() < 0) return;
    // The proposal is built from the year and the code of the selected period. It overwrites
    // whatever the user had typed.
    EdtNumero->setText(QString::fromStdString(
        modelos::NumeroDeclaracion340(Ejercicio->ValorNumerico(), CodigoSeleccionado(Cmbperiodo))));
}

void Pagina340::Configura() {
    // The dialog edits the settings file held in the shared window state. exec blocks until the
    // dialog closes.
    FConfigura dialogo(estado_.ficheroConfiguracion, window());
    dialogo.exec();
}

modelos::Parametros340 Pagina340::Parametros() {
    modelos::Parametros340 p;
    p.CodigoPeriodo = CodigoSeleccionado(Cmbperiodo);
    p.NombrePeriodo = Cmbperiodo->currentText().toStdString();
    p.DCentro = DCentro340->text().toStdString();
    p.HCentro = HCentro340->text().toStdString();
    p.DDiario = DDiario340->text().toStdString();
    p.HDiario = HDiario340->text().toStdString();
    p.Ejercicio = Ejercicio->text().toStdString();
    p.NombreEmpresa = NombreEmpresa->text().toStdString();
    p.Persona = EdtPersona->text().toStdString();
    p.Telefono = EdtTelefono->text().toStdString();
    p.Numero = EdtNumero->text().toStdString();
    // An empty combo (-1) is clamped to 0, the first type. For example, index 2 ("Decalración
    // Sustitutiva") becomes the enum's third value.
    p.Tipo = static_cast<modelos::TipoDeclaracion340>(std::max(0, cmbTipo->currentIndex()));
    p.NumeroAnterior = EdtNumeroAnt->text().toStdString();
    p.DirExportacion = DirExportacion->text().toStdString();
    // Comes from the start-up parameters, not from any control on the page.
    p.DirPrograma = estado_.parametros.DirPrograma;
    return p;
}

std::filesystem::path Pagina340::Exporta(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Exporta340(ctx, Parametros(), informe);
}

modelos::Hallazgos Pagina340::Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Revisa340(ctx, Parametros(), informe);
}

QString Pagina340::PeriodoUsado() const {
    // A period shown as X with year Y reads "X de Y".
    return Cmbperiodo->currentText() + " de " + Ejercicio->text();
}
