/*
 * Fills and reads the pages' period combo boxes. Each item stores its period code as item data,
 * and CodigoSeleccionado reads that code back. CambiaPeriodoFijo turns the selected fixed code
 * into the from and to dates of the page's two date fields.
 */
#include "app/cajas_periodo.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "app/campo_fecha.h"
#include "ventana_comun/mensajes.h"

namespace modelos::ui {

void LlenaPeriodos(QComboBox* caja, const std::vector<modelos::PeriodoLiquidado>& periodos) {
    // The blocker stops clear and the refill from emitting index changes, so the page's handler
    // never runs on the half-built box.
    QSignalBlocker bloqueo(caja);
    caja->clear();
    for (const auto& p : periodos) caja->addItem(QString::fromStdString(p.nombre), p.codigo);
    caja->setCurrentIndex(caja->count() > 0 ? 0 : -1);
}

int CodigoSeleccionado(const QComboBox* caja) {
    // With no selection the result is 0, the same code the whole-year item carries.
    return caja->currentIndex() < 0 ? 0 : caja->currentData().toInt();
}

void LlenaPeriodosFijos(QComboBox* caja, bool conEjercicio) {
    if (conEjercicio) caja->addItem(QStringLiteral("Ejercicio completo"), 0);
    int item = 0;
    for (const auto& nombre : modelos::NombresPeriodo())
        caja->addItem(QString::fromStdString(nombre), CodigoDeItemFijo(item++));
}

int CodigoDeItemFijo(int item) {
    // Items 0-3 are the quarters, with codes 1-4. Items 4-15 are the months, with codes 11-22:
    // item 4 gives 11 and item 15 gives 22. The index counts only the fixed periods, not the
    // optional whole-year item.
    return item < 4 ? item + 1 : item + 7;
}

void CambiaPeriodoFijo(QWidget* padre, const QComboBox* caja, int anio, CampoFecha* desde,
                       CampoFecha* hasta) {
    // This is checked before the selection, so the message appears even when nothing is chosen.
    if (anio == 0) {
        MuestraInformacion(padre,
                           QStringLiteral("Debe seleccionar una empresa para asignar las fechas"));
        return;
    }
    if (caja->currentIndex() < 0) return;
    const int codigo = caja->currentData().toInt();
    // Code 0 is the whole-year item, resolved here to 1 January through 31 December of anio; every
    // other code goes to FechasPeriodo.
    auto [primera, ultima] = codigo == 0 ? std::pair{Fecha{anio, 1, 1}, Fecha{anio, 12, 31}}
                                         : modelos::FechasPeriodo(codigo, anio);
    desde->PonFecha(primera);
    hasta->PonFecha(ultima);
}

}  // namespace modelos::ui
