/*
 * Builds the option rows that several pages share: a pair of work-centre and journal ranges on two
 * grid rows, and a pair of date fields on one row. The local Fila places a label and its field in
 * adjacent columns. FechaDe turns a date field into a date, or throws when the field holds none.
 */
#include "app/rangos.h"

#include <QGridLayout>
#include <QLabel>

#include "app/campo_codigo.h"
#include "app/campo_fecha.h"
#include "app/campos.h"
#include "models/registro/omision.h"
#include "support/error.h"

namespace modelos::ui {

namespace {

void Fila(QGridLayout* rejilla, int fila, int columna, const QString& etiqueta, QWidget* campo) {
    // The label takes the field's parent, so it belongs to the same group. Setting the buddy lets
    // the label's mnemonic move focus to the field.
    auto* rotulo = new QLabel(etiqueta, campo->parentWidget());
    rotulo->setBuddy(campo);
    rejilla->addWidget(rotulo, fila, columna);
    rejilla->addWidget(campo, fila, columna + 1);
}

}  // namespace

Rangos CreaRangos(QWidget* grupo, QGridLayout* rejilla, int fila, const QString& sufijo) {
    Rangos r;
    // The names are the prefix plus the suffix: "DCentro340" for suffix "340", or plain "DCentro"
    // when the suffix is empty.
    r.DCentro = CreaCampoCodigo(grupo, "DCentro" + sufijo, 4, false, false);
    r.HCentro = CreaCampoCodigo(grupo, "HCentro" + sufijo, 4, false, false);
    r.DDiario = CreaCampoCodigo(grupo, "DDiario" + sufijo, 4, false, false);
    r.HDiario = CreaCampoCodigo(grupo, "HDiario" + sufijo, 4, false, false);
    r.HCentro->setText(QString::fromLatin1(modelos::kHastaCodigo));
    r.HDiario->setText(QString::fromLatin1(modelos::kHastaCodigo));
    // Each call uses a label column and a field column, so columns 0 and 2 make the two rows four
    // columns wide.
    Fila(rejilla, fila, 0, QStringLiteral("Centro Trabajo Inicial:"), r.DCentro);
    Fila(rejilla, fila, 2, QStringLiteral("Centro Trabajo Final:"), r.HCentro);
    Fila(rejilla, fila + 1, 0, QStringLiteral("Diario Inicial:"), r.DDiario);
    Fila(rejilla, fila + 1, 2, QStringLiteral("Diario Final:"), r.HDiario);
    return r;
}

Fechas CreaFechas(QWidget* grupo, QGridLayout* rejilla, int fila, const QString& nombreDesde,
                  const QString& nombreHasta) {
    // Both fields belong to grupo. Their object names come from the caller.
    Fechas f{new CampoFecha(grupo), new CampoFecha(grupo)};
    f.Desde->setObjectName(nombreDesde);
    f.Hasta->setObjectName(nombreHasta);
    Fila(rejilla, fila, 0, QStringLiteral("Fecha Inicial:"), f.Desde);
    Fila(rejilla, fila, 2, QStringLiteral("Fecha Final:"), f.Hasta);
    return f;
}

modelos::Fecha FechaDe(const CampoFecha* campo, const char* cual) {
    auto fecha = campo->Fecha();
    // With cual "inicial", the message reads "La fecha inicial no es válida."
    if (!fecha) throw modelos::Error(std::string("La fecha ") + cual + " no es válida.");
    return *fecha;
}

}  // namespace modelos::ui
