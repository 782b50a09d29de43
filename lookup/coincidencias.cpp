/*
 * Matches a cell's text against a searched value either as an exact, prefix or contains match, or
 * as an inclusive range whose bounds compare as numbers, then as dates, then as text without
 * regard to case.
 */
#include "lookup/coincidencias.h"

#include "support/fecha.h"
#include "support/numeros.h"

bool Coincide(const QString& texto, const QString& buscado, Coincidencia tipo,
              Qt::CaseSensitivity mayusculas) {
    switch (tipo) {
        case Coincidencia::Exacta:
            return texto.compare(buscado, mayusculas) == 0;
        case Coincidencia::Comienza:
            return texto.startsWith(buscado, mayusculas);
        case Coincidencia::Contiene:
            return texto.contains(buscado, mayusculas);
    }
    return false;
}

namespace {

// Negative, zero or positive as `a` goes before, with or after `b`.
int Compara(const QString& a, const QString& b) {
    auto na = modelos::TextoANumero(a.toStdString());
    auto nb = modelos::TextoANumero(b.toStdString());
    // When both sides read as numbers they compare by value, so "10" goes after "9", the reverse
    // of text order.
    if (na && nb) return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
    auto fa = modelos::LeeFecha(a.trimmed().left(10).toStdString());
    auto fb = modelos::LeeFecha(b.trimmed().toStdString());
    if (fa && fb) return *fa < *fb ? -1 : (*fb < *fa ? 1 : 0);
    return a.compare(b, Qt::CaseInsensitive);
}

}  // namespace

bool EnRango(const QString& texto, const QString& desde, const QString& hasta) {
    // Both bounds are inclusive, so a value equal to desde or hasta passes, and an empty bound is
    // skipped.
    if (!desde.isEmpty() && Compara(texto, desde) < 0) return false;
    if (!hasta.isEmpty() && Compara(texto, hasta) > 0) return false;
    return true;
}
