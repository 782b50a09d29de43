/*
 * Builds the page for the yearly 390: two checks, the export folder, one amount field for each box
 * in kCasillas, and a free-text field for any other box. Parametros puts the non-zero fields and
 * the parsed free-text entries into one map keyed by box name, and adds a mark when the 347 check
 * is on. Exporta and Revisa both read that same map.
 */
#include "app/pagina390.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/campo_importe.h"
#include "app/campos.h"
#include "models/390/exporta390.h"
#include "revision/revisa.h"
#include "support/error.h"

using namespace modelos::ui;

// The boxes the registers cannot tell that most filers fill: the carry-forward
// of the year before, the results of the year's returns and the volume of
// operations the issued register does not tell apart.
static const std::pair<const char*, const char*> kCasillas[] = {
    {"[85]", "Compensación ej. anterior [85]"},
    {"[95]", "Resultados a ingresar [95]"},
    {"[97]", "Último periodo, a compensar [97]"},
    {"[98]", "Último periodo, a devolver [98]"},
    {"[103]", "Entregas intracomunitarias [103]"},
    {"[104]", "Exportaciones y exentas con der. [104]"},
    {"[105]", "Exentas sin derecho [105]"},
    {"[110]", "No sujetas por localización [110]"},
};

Pagina390::Pagina390(EstadoVentana& estado, QWidget* padre)
    : Pagina(estado, QStringLiteral("390"), padre) {
    setObjectName(QStringLiteral("Modelo390"));
    Cabecera(QStringLiteral(
                 "La función de esta opción es la de generar un archivo de exportación para la "
                 "presentación de la declaración-resumen anual del IVA (Modelo 390)"),
             QStringLiteral("Suma los periodos liquidados del ejercicio como los suma el 303"));
    GrupoEmpresaAProcesar(QStringLiteral("GroupBox390"),
                          QStringLiteral("C:\\TOLVANEX\\PLOMAD\\ARCHIVOS\\"));

    QGridLayout* rejilla = nullptr;
    QGroupBox* opciones = Grupo(QStringLiteral("Opciones"), rejilla);
    // The two checks share row 0, each spanning two columns. The folder follows on row 1.
    ChkIvanodeducible390 =
        new QCheckBox(QStringLiteral("Incluir registros de iva no deducible"), opciones);
    ChkIvanodeducible390->setObjectName(QStringLiteral("ChkIvanodeducible390"));
    rejilla->addWidget(ChkIvanodeducible390, 0, 0, 1, 2);
    Chk347390 = new QCheckBox(QStringLiteral("Obligado a presentar el modelo 347"), opciones);
    Chk347390->setObjectName(QStringLiteral("Chk347390"));
    rejilla->addWidget(Chk347390, 0, 2, 1, 2);
    DirectorioExportacion(rejilla, 1);

    QGroupBox* adicionales = Grupo(QStringLiteral("Casillas que no dan los registros"), rejilla);
    int n = 0;
    // The fields sit two per row: n=0 is row 0 column 0, n=1 is row 0 column 2, n=2 is row 1
    // column 0. The eight entries fill rows 0 to 3.
    for (const auto& [casilla, texto] : kCasillas) {
        auto* campo = new CampoImporte(adicionales);
        // The brackets are dropped from the object name: "[85]" becomes "Edt85_390".
        campo->setObjectName(QStringLiteral("Edt") +
                             QString::fromUtf8(casilla).remove('[').remove(']') +
                             QStringLiteral("_390"));
        // Starting at 0 matters, because Parametros takes 0 to mean the box was not typed.
        campo->PonValor(0);
        Fila(rejilla, n / 2, (n % 2) * 2, QString::fromUtf8(texto), campo);
        // The map key keeps the brackets, for example "[85]".
        Casillas390[casilla] = campo;
        ++n;
    }
    EdtOtras390 = CreaTexto(adicionales, QStringLiteral("EdtOtras390"), 200, false);
    EdtOtras390->setPlaceholderText(QStringLiteral("99=1000,00; 230=50,00"));
    // (n+1)/2 is the first free row: with n=8 that is row 4. With an odd count it rounds up past
    // the half-filled row, e.g. n=7 gives row 4.
    Fila(rejilla, (n + 1) / 2, 0, QStringLiteral("Otras casillas"), EdtOtras390, 3);
    Botones(nullptr, "390");
}

modelos::Parametros390 Pagina390::Parametros() {
    modelos::Parametros390 p;
    p.Ejercicio = Ejercicio->text().toStdString();
    p.NombreEmpresa = NombreEmpresa->text().toStdString();
    p.IvaNoDeducible = ChkIvanodeducible390->isChecked();
    p.DirExportacion = DirExportacion->text().toStdString();
    p.Diseno = DisenoElegido();
    p.DirPrograma = estado_.parametros.DirPrograma;
    // A field left at 0 adds no entry to the map.
    for (const auto& [casilla, campo] : Casillas390)
        if (campo->Valor() != 0) p.Casillas[casilla] = campo->Valor();
    // "NN=IMPORTE" separated by ";": what the page has no field for.
    for (const QString& t : EdtOtras390->text().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops only empty pieces, so "1=2;  ;" still yields a piece of spaces.
        // Trimming turns it into "", which the next line skips.
        const std::string texto = t.trimmed().toStdString();
        if (texto.empty()) continue;
        const auto [casilla, valor] = modelos::LeeCasilla390(texto);
        // The free text is applied after the fields, so when LeeCasilla390 returns a field's key,
        // the typed text wins. A box repeated in the text keeps its last value.
        p.Casillas[casilla] = valor;
    }
    // With the check off, no Modelo347 mark is added at all.
    if (Chk347390->isChecked()) p.Marcas.emplace_back("Modelo347", "1");
    return p;
}

std::filesystem::path Pagina390::Exporta(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Exporta390(ctx, Parametros(), informe);
}

modelos::Hallazgos Pagina390::Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) {
    return modelos::Revisa390(ctx, Parametros(), informe);
}

QString Pagina390::PeriodoUsado() const {
    // For example "ejercicio " followed by the year exactly as the year field shows it.
    return QStringLiteral("ejercicio ") + Ejercicio->text();
}
