#pragma once
#include <QString>

// How a typed value is compared with the text of a field, in the quick search,
// the locate dialog and the filter dialog of the lookup grid. The comparison
// is done on the rows the grid holds, never in SQL.
enum class Coincidencia { Exacta, Comienza, Contiene };

bool Coincide(const QString& texto, const QString& buscado, Coincidencia tipo,
              Qt::CaseSensitivity mayusculas = Qt::CaseInsensitive);

// `texto` between `desde` and `hasta` (either may be empty: no bound). Numbers
// compare as numbers, dates dd/mm/yyyy as dates, anything else as text without
// regard to case.
bool EnRango(const QString& texto, const QString& desde, const QString& hasta);

// A condition of the filter dialog on one column of the table.
struct CondicionFiltro {
    int columnaTabla = -1;
    bool rango = false;
    QString valor;
    Coincidencia tipo = Coincidencia::Comienza;
    QString desde, hasta;

    bool Vacia() const { return rango ? desde.isEmpty() && hasta.isEmpty() : valor.isEmpty(); }
    bool Cumple(const QString& texto) const {
        return rango ? EnRango(texto, desde, hasta) : Coincide(texto, valor, tipo);
    }
};
