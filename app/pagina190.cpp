/*
 * Builds the form 190 page. Unlike the 111, 115 and 180 pages it has no period combo: selecting a
 * company sets the dates to the whole exercise. It also holds ranges, the export directory,
 * contact data, the declaration number, type and previous number, and a Subclaves button. The
 * button opens a dialog over the selected company's data. Parametros reads the controls into one
 * Parametros190 shared by Exporta and Revisa, and maps the type combo to one of three lowercase
 * words.
 */
#include "app/pagina190.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/campo_fecha.h"
#include "app/campos.h"
#include "app/dialogo_subclaves.h"
#include "app/rangos.h"
#include "models/111_190/exporta111_190.h"
#include "revision/revisa.h"

using namespace modelos::ui;

Pagina190::Pagina190(EstadoVentana& estado, QWidget* padre)
    : Pagina(estado, QStringLiteral("190"), padre) {
    setObjectName(QStringLiteral("Modelo190"));
    Cabecera(QStringLiteral("Opción para la generación del modelo 190"),
             QStringLiteral("Resumen anual de retenciones e ingresos a cuenta. Actividades "
                            "profesionales (clave G)"));
    GrupoEmpresaAProcesar(QStringLiteral("Empresa190"),
                          QStringLiteral("C:\\TOLVANEX\\PLOMAD\\ARCHIVOS\\"));

    QGridLayout* rejilla = nullptr;
    QGroupBox* opciones = Grupo(QStringLiteral("Opciones"), rejilla);
    // With no period combo, the dates take row 0, the ranges rows 1 and 2, and the directory row
    // 3.
    auto fechas =
        CreaFechas(opciones, rejilla, 0, QStringLiteral("DFecha190"), QStringLiteral("HFecha190"));
    DFecha190 = fechas.Desde;
    HFecha190 = fechas.Hasta;
    auto rangos = CreaRangos(opciones, rejilla, 1, QStringLiteral("190"));
    DCentro190 = rangos.DCentro;
    HCentro190 = rangos.HCentro;
    DDiario190 = rangos.DDiario;
    HDiario190 = rangos.HDiario;
    DirectorioExportacion(rejilla, 3);

    QGroupBox* adicionales = Grupo(QStringLiteral("Datos Adicionales"), rejilla);
    EdtPersona190 = CreaTexto(adicionales, QStringLiteral("EdtPersona190"), 100, true);
    Fila(rejilla, 0, 0, QStringLiteral("Persona Contacto :"), EdtPersona190, 3);
    EdtTelefono190 = CreaTexto(adicionales, QStringLiteral("EdtTelefono190"), 9, true);
    Fila(rejilla, 1, 0, QStringLiteral("Tlfn Contacto :"), EdtTelefono190);
    // The placeholder shows in the empty field; the text itself stays empty and is passed that way
    // to Parametros190.
    EdtNumero190 = SoloDigitos(CreaTexto(adicionales, QStringLiteral("EdtNumero190"), 13, false));
    EdtNumero190->setPlaceholderText(QStringLiteral("el propuesto"));
    Fila(rejilla, 1, 2, QStringLiteral("Nº Declaración :"), EdtNumero190);
    cmbTipo190 = new QComboBox(adicionales);
    cmbTipo190->setObjectName(QStringLiteral("cmbTipo190"));
    cmbTipo190->addItems({QStringLiteral("Nueva"), QStringLiteral("Declaración Complementaria"),
                          QStringLiteral("Declaración Sustitutiva")});
    Fila(rejilla, 2, 0, QStringLiteral("Tipo de Declaración :"), cmbTipo190);
    EdtNumeroAnt190 =
        SoloDigitos(CreaTexto(adicionales, QStringLiteral("EdtNumeroAnt190"), 13, false));
    Fila(rejilla, 2, 2, QStringLiteral("Nº Declara. Anterior:"), EdtNumeroAnt190);

    // On leaving either date field Comprueba runs. The lambda returns true whatever the check
    // finds.
    for (CampoFecha* f : {DFecha190, HFecha190})
        AlSalir(f, [f] {
            f->Comprueba();
            return true;
        });
    // The button is parented to the page, acts as default while focused, and is handed to Botones
    // to sit with the common buttons.
    Subclaves190 = new QPushButton(QStringLiteral("&Subclaves"), this);
    Subclaves190->setObjectName(QStringLiteral("Subclaves190"));
    Subclaves190->setAutoDefault(true);
    connect(Subclaves190, &QPushButton::clicked, this, &Pagina190::AbreSubclaves);
    Botones(Subclaves190, "190");
}

void Pagina190::AbreSubclaves() {
    modelos::ContextoEmpresa* ctx = EmpresaLista(Subclaves190);
    // Only a missing context stops it. The dialog takes the data directory and company code, not
    // the company's database.
    if (!ctx) return;
    DialogoSubclaves dialogo(ctx->DirDatos, ctx->Fila.Codigo, this);
    // Modal; the stack dialog is destroyed when exec returns.
    dialogo.exec();
}

// The 190 sums up the year: its dates are the year's.
void Pagina190::TrasSeleccion(modelos::ContextoEmpresa& ctx) {
    // The exercise number is both stored in the context and used for the dates. Year anio gives 1
    // January to 31 December of anio, with nothing to reset since there is no period combo.
    const int anio = Ejercicio->ValorNumerico();
    ctx.Empresa.EjercicioPeriodos = anio;
    DFecha190->PonFecha(modelos::Fecha{anio, 1, 1});
    HFecha190->PonFecha(modelos::Fecha{anio, 12, 31});
}

// The dates are read as they stand, so any edit made after selection overrides the full year.
modelos::Parametros190 Pagina190::Parametros() {
    modelos::Parametros190 p;
    p.Codigo = Codigo->ValorNumerico();
    p.EjercicioValor = Ejercicio->ValorNumerico();
    p.Ejercicio = Ejercicio->text().toStdString();
    p.DFecha = FechaDe(DFecha190, "inicial");
    p.HFecha = FechaDe(HFecha190, "final");
    p.DCentro = DCentro190->text().toStdString();
    p.HCentro = HCentro190->text().toStdString();
    p.DDiario = DDiario190->text().toStdString();
    p.HDiario = HDiario190->text().toStdString();
    p.Persona = EdtPersona190->text().toStdString();
    p.Telefono = EdtTelefono190->text().toStdString();
    p.NumeroDeclaracion = EdtNumero190->text().toStdString();
    static const char* const tipos[] = {"nueva", "complementaria", "sustitutiva"};
    // std::max maps no selection to "nueva". The combo's three items keep indices 0 to 2 within
    // tipos, in the same order as the items.
    p.Tipo = tipos[std::max(0, cmbTipo190->currentIndex())];
    p.NumeroAnterior = EdtNumeroAnt190->text().toStdString();
    p.DirExportacion = DirExportacion->text().toStdString();
    p.Diseno = DisenoElegido();
    return p;
}

std::filesystem::path Pagina190::Exporta(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Exporta190(ctx, Parametros(), informe);
}

modelos::Hallazgos Pagina190::Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Revisa190(ctx, Parametros(), informe);
}

// Joins the two date texts with " a ".
QString Pagina190::PeriodoUsado() const {
    return DFecha190->text() + " a " + HFecha190->text();
}
