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
#include "app/campo_ncc.h"
#include "app/campos.h"
#include "app/rangos.h"
#include "models/303/exporta303.h"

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
    Cmbperiodo303 = new QComboBox(opciones);
    Cmbperiodo303->setObjectName(QStringLiteral("Cmbperiodo303"));
    Fila(rejilla, 0, 0, QStringLiteral("Periodo :"), Cmbperiodo303);
    auto rangos = CreaRangos(opciones, rejilla, 1, QStringLiteral("303"));
    DCentro303 = rangos.DCentro;
    HCentro303 = rangos.HCentro;
    DDiario303 = rangos.DDiario;
    HDiario303 = rangos.HDiario;
    ChkIvanodeducible = new QCheckBox(
        QStringLiteral("Incluir registros de iva no deducible en esta liquidación"), opciones);
    ChkIvanodeducible->setObjectName(QStringLiteral("ChkIvanodeducible"));
    rejilla->addWidget(ChkIvanodeducible, 3, 0, 1, 4);
    DirectorioExportacion(rejilla, 4, QStringLiteral("C:\\TOLVANEX\\PLOMAD"));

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
    Botones();
}

void Pagina303::TrasSeleccion(modelos::ContextoEmpresa& ctx) {
    ctx.Empresa.EjercicioPeriodos = Ejercicio->ValorNumerico();
    LlenaPeriodos(Cmbperiodo303, modelos::CargaPeriodos(*ctx.BaseEmpresa));
}

std::filesystem::path Pagina303::Exporta(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    modelos::Parametros303 p;
    p.CodigoPeriodo = CodigoSeleccionado(Cmbperiodo303);
    p.NombrePeriodo = Cmbperiodo303->currentText().toStdString();
    p.Ejercicio = Ejercicio->text().toStdString();
    p.NombreEmpresa = NombreEmpresa->text().toStdString();
    p.IvaNoDeducible = ChkIvanodeducible->isChecked();
    p.Banco = EdtBanco303->text().toStdString();
    p.DirExportacion = DirExportacion->text().toStdString();
    return modelos::Exporta303(ctx, p, informe);
}
