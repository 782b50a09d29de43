#include "app/pagina347.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/campo_fecha.h"
#include "app/campo_importe.h"
#include "app/rangos.h"
#include "models/347/exporta347.h"

using namespace modelos::ui;

namespace {
constexpr double kUmbral = 3005.06;
}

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
    Cantidad->PonValor(kUmbral);
    Fila(rejilla, 0, 0, QStringLiteral("Imp. acumulado mayor de:"), Cantidad);
    auto fechas =
        CreaFechas(opciones, rejilla, 1, QStringLiteral("DFecha"), QStringLiteral("HFecha"));
    DFecha = fechas.Desde;
    HFecha = fechas.Hasta;
    auto rangos = CreaRangos(opciones, rejilla, 2, QString());
    DCentro = rangos.DCentro;
    HCentro = rangos.HCentro;
    DDiario = rangos.DDiario;
    HDiario = rangos.HDiario;
    DirectorioExportacion(rejilla, 4, QStringLiteral("C:\\TOLVANEX\\PLOMAD"));
    chk347 = new QCheckBox(
        QStringLiteral("Imprimir solo los registros iva marcados para \"Listado de Opercaciones "
                       "con Terceros\""),
        opciones);
    chk347->setObjectName(QStringLiteral("chk347"));
    chk347->setChecked(true);
    rejilla->addWidget(chk347, 5, 0, 1, 4);
    for (CampoFecha* f : {DFecha, HFecha})
        AlSalir(f, [f] {
            f->Comprueba();
            return true;
        });
    Botones();
}

void Pagina347::TrasSeleccion(modelos::ContextoEmpresa& ctx) {
    DFecha->PonFecha(modelos::FechaEjercicioAnterior(ctx.Fila.Cierre));
    HFecha->PonFecha(ctx.Fila.Cierre);
    if (ctx.Fila.CodigoMoneda == 2) Cantidad->PonValor(kUmbral);
}

std::filesystem::path Pagina347::Exporta(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    modelos::Parametros347 p;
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
    return modelos::Exporta347(ctx, p, informe);
}
