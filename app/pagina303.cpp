/*
 * Builds the form 303 (VAT) page. It has no date fields: its period combo is filled from the
 * periods loaded from the company's database each time a company is selected. It holds ranges, a
 * non-deductible VAT checkbox, the export directory, the payment form and bank, and fields for the
 * designs in force: declaration kind, IBAN, [110] and [78]. Parametros sends the selected period's
 * code and name. It copies the design-in-force fields only when the chosen design is not
 * modelos::kClasico.
 */
#include "app/pagina303.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/cajas_periodo.h"
#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/campo_importe.h"
#include "app/campo_ncc.h"
#include "app/campos.h"
#include "app/rangos.h"
#include "models/303/exporta303.h"
#include "models/vigentes/eleccion_diseno.h"
#include "revision/revisa.h"

using namespace modelos::ui;

Pagina303::Pagina303(EstadoVentana& estado, QWidget* padre)
    : Pagina(estado, QStringLiteral("303"), padre) {
    setObjectName(QStringLiteral("Modelo303"));
    Cabecera(QStringLiteral(
        "La función de esta opción es la de generar un archivo de exportación para la "
        "presentación de la autoliquidación del impuesto sobre el valor añadido (IVA) "
        "(Modelo 303)"));
    GrupoEmpresaAProcesar(QStringLiteral("GroupBox8"),
                          QStringLiteral("C:\\TOLVANEX\\PLOMAD\\ARCHIVOS\\"));

    QGridLayout* rejilla = nullptr;
    QGroupBox* opciones = Grupo(QStringLiteral("Opciones"), rejilla);
    // Left empty here; TrasSeleccion fills it once a company is selected.
    Cmbperiodo303 = new QComboBox(opciones);
    Cmbperiodo303->setObjectName(QStringLiteral("Cmbperiodo303"));
    Fila(rejilla, 0, 0, QStringLiteral("Periodo :"), Cmbperiodo303);
    // The ranges take rows 1 and 2. The checkbox goes on row 3 across four columns, and the
    // directory on row 4.
    auto rangos = CreaRangos(opciones, rejilla, 1, QStringLiteral("303"));
    DCentro303 = rangos.DCentro;
    HCentro303 = rangos.HCentro;
    DDiario303 = rangos.DDiario;
    HDiario303 = rangos.HDiario;
    ChkIvanodeducible = new QCheckBox(
        QStringLiteral("Incluir registros de iva no deducible en esta liquidación"), opciones);
    ChkIvanodeducible->setObjectName(QStringLiteral("ChkIvanodeducible"));
    rejilla->addWidget(ChkIvanodeducible, 3, 0, 1, 4);
    DirectorioExportacion(rejilla, 4);

    QGroupBox* adicionales = Grupo(QStringLiteral("Datos Adicionales"), rejilla);
    ComboBox1 = new QComboBox(adicionales);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(FormasDePago());
    Fila(rejilla, 0, 0, QStringLiteral("Forma de Pago"), ComboBox1, 3);
    SCBanco303 = CreaCampoCodigo(adicionales, QStringLiteral("SCBanco303"), 10, true, true);
    Fila(rejilla, 1, 0, QStringLiteral("Banco"), SCBanco303);
    EdtBanco303 = CreaCampoNcc(adicionales, QStringLiteral("EdtBanco303"));
    Fila(rejilla, 1, 2, QStringLiteral("Cuenta Corriente"), EdtBanco303);
    CuentaBanco(SCBanco303, EdtBanco303);
    // Adds the design-in-force fields on rows 2 and 3 of the additional group, below the payment
    // and bank rows.
    AdicionalesVigentes(adicionales, rejilla);
    Botones(nullptr, "303");
}

// The kinds of declaration of the designs in force, with the value each gives.
static const std::pair<const char*, const char*> kDeclaraciones[] = {
    {"Según el resultado", ""},         {"Ingreso", "ingreso"},
    {"Domiciliación", "domiciliacion"}, {"Compensación", "compensacion"},
    {"Devolución", "devolucion"},       {"Sin actividad", "sin-actividad"},
};

void Pagina303::AdicionalesVigentes(QWidget* grupo, QGridLayout* rejilla) {
    CmbDeclaracion303 = new QComboBox(grupo);
    CmbDeclaracion303->setObjectName(QStringLiteral("CmbDeclaracion303"));
    // Each item shows its text and carries its value as user data, which Parametros reads with
    // currentData.
    for (const auto& [texto, valor] : kDeclaraciones)
        CmbDeclaracion303->addItem(QString::fromUtf8(texto), QString::fromUtf8(valor));
    Fila(rejilla, 2, 0, QStringLiteral("Declaración (vigente)"), CmbDeclaracion303);
    EdtIban303 = CreaTexto(grupo, QStringLiteral("EdtIban303"), 34, true);
    Fila(rejilla, 2, 2, QStringLiteral("IBAN"), EdtIban303);
    EdtPendiente303 = new CampoImporte(grupo);
    EdtPendiente303->setObjectName(QStringLiteral("EdtPendiente303"));
    Fila(rejilla, 3, 0, QStringLiteral("A compensar [110]"), EdtPendiente303);
    EdtAplicada303 = new CampoImporte(grupo);
    EdtAplicada303->setObjectName(QStringLiteral("EdtAplicada303"));
    // Both amounts start at zero, so untouched fields send 0 under the designs in force.
    for (CampoImporte* campo : {EdtPendiente303, EdtAplicada303}) campo->PonValor(0);
    Fila(rejilla, 3, 2, QStringLiteral("Compensado [78]"), EdtAplicada303);
}

void Pagina303::TrasSeleccion(modelos::ContextoEmpresa& ctx) {
    ctx.Empresa.EjercicioPeriodos = Ejercicio->ValorNumerico();
    // Dereferences ctx.BaseEmpresa, so the company's database must be open here. The combo is
    // refilled from it on every selection.
    LlenaPeriodos(Cmbperiodo303, modelos::CargaPeriodos(*ctx.BaseEmpresa));
}

modelos::Parametros303 Pagina303::Parametros() {
    modelos::Parametros303 p;
    // The code comes from the selected item's data and the name from its visible text, both from
    // the same current item.
    p.CodigoPeriodo = CodigoSeleccionado(Cmbperiodo303);
    p.NombrePeriodo = Cmbperiodo303->currentText().toStdString();
    p.Ejercicio = Ejercicio->text().toStdString();
    p.NombreEmpresa = NombreEmpresa->text().toStdString();
    p.IvaNoDeducible = ChkIvanodeducible->isChecked();
    p.Banco = EdtBanco303->text().toStdString();
    p.DirExportacion = DirExportacion->text().toStdString();
    p.Diseno = DisenoElegido();
    // Under kClasico the declaration kind, IBAN, both amounts and the program directory are not
    // copied, whatever the controls hold.
    if (p.Diseno != modelos::kClasico) {
        p.Declaracion = CmbDeclaracion303->currentData().toString().toStdString();
        p.Iban = EdtIban303->text().trimmed().toStdString();
        p.Pendiente = EdtPendiente303->Valor();
        p.Aplicada = EdtAplicada303->Valor();
        p.DirPrograma = estado_.parametros.DirPrograma;
    }
    return p;
}

std::filesystem::path Pagina303::Exporta(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Exporta303(ctx, Parametros(), informe);
}

modelos::Hallazgos Pagina303::Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Revisa303(ctx, Parametros(), informe);
}

QString Pagina303::PeriodoUsado() const {
    // The period name and the exercise text, joined by " de ".
    return Cmbperiodo303->currentText() + " de " + Ejercicio->text();
}
