/*
 * Builds the form 111 page: a period combo that fills the from/to dates, centre and journal
 * ranges, the export directory, and payment, bank and box data typed by the user. Choosing a
 * period calls CambiaPeriodoFijo to fill the two date fields. Selecting a company stores its
 * exercise in the context and resets the period to the first item. Parametros reads every control
 * into one Parametros111, which Exporta and Revisa each rebuild from the same controls, so the
 * export and the review see the same inputs.
 */
#include "app/pagina111.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "app/cajas_periodo.h"
#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/campo_fecha.h"
#include "app/campo_importe.h"
#include "app/campo_ncc.h"
#include "app/campos.h"
#include "app/rangos.h"
#include "models/111_190/exporta111_190.h"
#include "models/111_190/vigente111.h"
#include "revision/revisa.h"
#include "support/error.h"

using namespace modelos::ui;

namespace {

// Creates an amount field owned by its Qt parent and named so it can be found by object name. It
// starts at zero, so an untouched box counts as empty in Parametros.
CampoImporte* Importe(QWidget* padre, const QString& nombre) {
    auto* campo = new CampoImporte(padre);
    campo->setObjectName(nombre);
    campo->PonValor(0);
    return campo;
}

}  // namespace

Pagina111::Pagina111(EstadoVentana& estado, QWidget* padre)
    : Pagina(estado, QStringLiteral("111"), padre) {
    setObjectName(QStringLiteral("Modelo111"));
    Cabecera(QStringLiteral("Opción para la generación del modelo 111"),
             QStringLiteral("Retenciones e ingresos a cuenta. Rendimientos del trabajo y de "
                            "actividades económicas"));
    GrupoEmpresaAProcesar(QStringLiteral("Empresa111"),
                          QStringLiteral("C:\\TOLVANEX\\PLOMAD\\ARCHIVOS\\"));

    // Grupo sets rejilla to the grid of the group it creates, so each later Fila call places
    // widgets in the group created last.
    QGridLayout* rejilla = nullptr;
    QGroupBox* opciones = Grupo(QStringLiteral("Opciones"), rejilla);
    cmbperiodo111 = new QComboBox(opciones);
    cmbperiodo111->setObjectName(QStringLiteral("cmbperiodo111"));
    LlenaPeriodosFijos(cmbperiodo111);
    Fila(rejilla, 0, 0, QStringLiteral("Periodo :"), cmbperiodo111);
    auto fechas =
        CreaFechas(opciones, rejilla, 1, QStringLiteral("DFecha111"), QStringLiteral("HFecha111"));
    DFecha111 = fechas.Desde;
    HFecha111 = fechas.Hasta;
    // The ranges start at row 2 and the directory goes on row 4, leaving row 3 to the ranges.
    auto rangos = CreaRangos(opciones, rejilla, 2, QStringLiteral("111"));
    DCentro111 = rangos.DCentro;
    HCentro111 = rangos.HCentro;
    DDiario111 = rangos.DDiario;
    HDiario111 = rangos.HDiario;
    DirectorioExportacion(rejilla, 4);

    // Grupo replaces rejilla with the new group's grid, so row numbers start again at 0 inside
    // "Datos Adicionales".
    QGroupBox* adicionales = Grupo(QStringLiteral("Datos Adicionales"), rejilla);
    cmbfpago111 = new QComboBox(adicionales);
    cmbfpago111->setObjectName(QStringLiteral("cmbfpago111"));
    cmbfpago111->addItems(FormasDePago());
    Fila(rejilla, 0, 0, QStringLiteral("Forma de Pago"), cmbfpago111, 3);
    CBanco111 = CreaCampoCodigo(adicionales, QStringLiteral("CBanco111"), 10, true, true);
    Fila(rejilla, 1, 0, QStringLiteral("Banco"), CBanco111);
    EdtBanco111 = CreaCampoNcc(adicionales, QStringLiteral("EdtBanco111"));
    Fila(rejilla, 1, 2, QStringLiteral("cuenta Corriente"), EdtBanco111);
    CuentaBanco(CBanco111, EdtBanco111);
    EdtIban111 = CreaTexto(adicionales, QStringLiteral("EdtIban111"), 34, true);
    Fila(rejilla, 2, 0, QStringLiteral("IBAN"), EdtIban111, 3);
    EdtPerceptores111 = Importe(adicionales, QStringLiteral("EdtPerceptores111"));
    Fila(rejilla, 3, 0, QStringLiteral("Trabajo: perceptores [01]"), EdtPerceptores111);
    EdtImporte111 = Importe(adicionales, QStringLiteral("EdtImporte111"));
    Fila(rejilla, 3, 2, QStringLiteral("Percepciones [02]"), EdtImporte111);
    EdtRetenciones111 = Importe(adicionales, QStringLiteral("EdtRetenciones111"));
    Fila(rejilla, 4, 0, QStringLiteral("Retenciones [03]"), EdtRetenciones111);
    EdtOtras111 = CreaTexto(adicionales, QStringLiteral("EdtOtras111"), 200, false);
    // The placeholder shows the format Parametros expects: entries separated by ";", each passed
    // whole to LeeCasilla111.
    EdtOtras111->setPlaceholderText(QStringLiteral("05=1000,00; 06=150,00"));
    Fila(rejilla, 4, 2, QStringLiteral("Otras casillas"), EdtOtras111);
    EdtAnteriores111 = Importe(adicionales, QStringLiteral("EdtAnteriores111"));
    Fila(rejilla, 5, 0, QStringLiteral("Anteriores [29]"), EdtAnteriores111);
    EdtJustificante111 =
        SoloDigitos(CreaTexto(adicionales, QStringLiteral("EdtJustificante111"), 13, false));
    Fila(rejilla, 5, 2, QStringLiteral("Justificante anterior"), EdtJustificante111);

    // Comprueba runs when focus leaves either date field, and the lambda returns true whatever the
    // check finds.
    for (CampoFecha* f : {DFecha111, HFecha111})
        AlSalir(f, [f] {
            f->Comprueba();
            return true;
        });
    // nullptr means this page adds no button of its own beside the common ones, unlike the 180 and
    // 190 pages.
    Botones(nullptr, "111");
    // activated is emitted only on a user's choice, not on setCurrentIndex, so TrasSeleccion calls
    // the handler itself.
    connect(cmbperiodo111, &QComboBox::activated, this, &Pagina111::cmbperiodo111Change);
}

void Pagina111::AlAbrir() {
    // The payment form goes back to the first item each time the page opens, before the base
    // class's own opening steps.
    cmbfpago111->setCurrentIndex(0);
    Pagina::AlAbrir();
}

void Pagina111::cmbperiodo111Change() {
    CambiaPeriodoFijo(this, cmbperiodo111, EjercicioPeriodos(), DFecha111, HFecha111);
}

void Pagina111::TrasSeleccion(modelos::ContextoEmpresa& ctx) {
    ctx.Empresa.EjercicioPeriodos = Ejercicio->ValorNumerico();
    // The exercise is stored in the context first. The period is then reset to the first item, and
    // the handler is called directly because setCurrentIndex does not emit activated.
    cmbperiodo111->setCurrentIndex(0);
    cmbperiodo111Change();
}

modelos::Parametros111 Pagina111::Parametros() {
    // A negative index means the combo has no current item. This throws a modelos::Error instead
    // of passing -1 as ItemPeriodo.
    if (cmbperiodo111->currentIndex() < 0)
        throw modelos::Error("No se ha seleccionado ningún periodo");
    modelos::Parametros111 p;
    p.Codigo = Codigo->ValorNumerico();
    p.EjercicioValor = Ejercicio->ValorNumerico();
    p.Ejercicio = Ejercicio->text().toStdString();
    p.ItemPeriodo = cmbperiodo111->currentIndex();
    p.DFecha = FechaDe(DFecha111, "inicial");
    p.HFecha = FechaDe(HFecha111, "final");
    p.DCentro = DCentro111->text().toStdString();
    p.HCentro = HCentro111->text().toStdString();
    p.DDiario = DDiario111->text().toStdString();
    p.HDiario = HDiario111->text().toStdString();
    // std::max turns -1 (no selection) into 0, the first payment form. The index is cast straight
    // to FormaPago, so the order of FormasDePago must match the enum's values.
    p.Pago = static_cast<modelos::FormaPago>(std::max(0, cmbfpago111->currentIndex()));
    p.Banco = EdtBanco111->text().toStdString();
    p.Iban = EdtIban111->text().trimmed().toStdString();
    p.DirExportacion = DirExportacion->text().toStdString();
    p.DirPrograma = estado_.parametros.DirPrograma;
    p.Diseno = DisenoElegido();
    // Boxes [01]-[03] go into p.Casillas only when non-zero. For example, perceptores 3,
    // percepciones 0 and retenciones 450 give only "[01]"=3 and "[03]"=450.
    const std::pair<const char*, CampoImporte*> casillas[] = {
        {"[01]", EdtPerceptores111}, {"[02]", EdtImporte111}, {"[03]", EdtRetenciones111}};
    for (const auto& [casilla, campo] : casillas)
        if (campo->Valor() != 0) p.Casillas[casilla] = campo->Valor();
    // SkipEmptyParts drops the empty pieces between two ";", and the next line drops pieces made
    // only of spaces. Each trimmed piece goes to LeeCasilla111. A later entry for the same box
    // overwrites an earlier one, including a box [01]-[03] set above.
    for (const QString& t : EdtOtras111->text().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (t.trimmed().isEmpty()) continue;
        const auto [casilla, valor] = modelos::LeeCasilla111(t.trimmed().toStdString());
        p.Casillas[casilla] = valor;
    }
    p.Anteriores = EdtAnteriores111->Valor();
    p.JustificanteAnterior = EdtJustificante111->text().trimmed().toStdString();
    return p;
}

// Parametros runs inside both Exporta and Revisa, so a missing period throws before any model code
// runs.
std::filesystem::path Pagina111::Exporta(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Exporta111(ctx, Parametros(), informe);
}

modelos::Hallazgos Pagina111::Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Revisa111(ctx, Parametros(), informe);
}

// Joins the two date texts as the fields show them, with " a " between.
QString Pagina111::PeriodoUsado() const {
    return DFecha111->text() + " a " + HFecha111->text();
}
