#include "app/cajas_periodo.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "app/campo_fecha.h"
#include "ventana_comun/mensajes.h"

namespace modelos::ui {

void LlenaPeriodos(QComboBox* caja, const std::vector<modelos::PeriodoLiquidado>& periodos) {
    QSignalBlocker bloqueo(caja);
    caja->clear();
    for (const auto& p : periodos) caja->addItem(QString::fromStdString(p.nombre), p.codigo);
    caja->setCurrentIndex(caja->count() > 0 ? 0 : -1);
}

int CodigoSeleccionado(const QComboBox* caja) {
    return caja->currentIndex() < 0 ? 0 : caja->currentData().toInt();
}

void LlenaPeriodosFijos(QComboBox* caja) {
    for (const auto& nombre : modelos::NombresPeriodo())
        caja->addItem(QString::fromStdString(nombre));
}

int CodigoDeItemFijo(int item) {
    return item < 4 ? item + 1 : item + 7;
}

void CambiaPeriodoFijo(QWidget* padre, const QComboBox* caja, int anio, CampoFecha* desde,
                       CampoFecha* hasta) {
    if (anio == 0) {
        MuestraInformacion(padre,
                           QStringLiteral("Debe seleccionar una empresa para asignar las fechas"));
        return;
    }
    if (caja->currentIndex() < 0) return;
    auto [primera, ultima] = modelos::FechasPeriodo(CodigoDeItemFijo(caja->currentIndex()), anio);
    desde->PonFecha(primera);
    hasta->PonFecha(ultima);
}

}  // namespace modelos::ui
