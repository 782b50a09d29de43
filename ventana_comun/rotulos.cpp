/*
 * Turns raw field and column names into Spanish captions. RotuloDeCampo tries, in order, a table
 * of known names, then names containing a bracketed box. Otherwise it splits the name into words
 * with Palabras, keeps acronyms in capitals, restores accents from a word table and capitalises
 * the first letter.
 */
#include "ventana_comun/rotulos.h"

#include <QStringList>
#include <cctype>
#include <map>
#include <vector>

namespace modelos::ui {
namespace {

// Column names of the accounting tables whose words say too little.
const std::map<std::string, QString>& Conocidos() {
    static const std::map<std::string, QString> conocidos = {
        {"NDig", QStringLiteral("Dígitos de las cuentas")},
        {"NCC", QStringLiteral("Cuenta corriente")},
        {"CP", QStringLiteral("Código postal")},
    };
    return conocidos;
}

// Words that keep their capitals.
bool EsSigla(const QString& palabra) {
    static const QStringList siglas = {"NIF",   "CIF", "NIE", "IBAN", "IVA", "IRPF", "INE", "BDNS",
                                       "SWIFT", "BIC", "CP",  "CNAE", "IAE", "NCC",  "ID",  "AEAT"};
    // The word is compared after toUpper, so "nif", "Nif" and "NIF" all count as acronyms.
    return siglas.contains(palabra.toUpper());
}

// The written accents the raw names leave out.
QString ConAcentos(const QString& palabra) {
    static const std::map<QString, QString> acentos = {
        {"numero", "número"},
        {"codigo", "código"},
        {"razon", "razón"},
        {"telefono", "teléfono"},
        {"declaracion", "declaración"},
        {"pais", "país"},
        {"via", "vía"},
        {"operacion", "operación"},
        {"identificacion", "identificación"},
        {"situacion", "situación"},
        {"devolucion", "devolución"},
        {"compensacion", "compensación"},
        {"rectificacion", "rectificación"},
        {"informacion", "información"},
        {"direccion", "dirección"},
        {"poblacion", "población"},
        {"anio", "año"},
        {"metalico", "metálico"},
        {"transmision", "transmisión"},
        {"juridica", "jurídica"},
        {"fisica", "física"},
        {"deduccion", "deducción"},
        {"retencion", "retención"},
        {"cod", "código"},
        {"num", "número"},
        {"periodo", "periodo"},
        {"expedicion", "expedición"},
        {"rectificativa", "rectificativa"},
        {"liquidacion", "liquidación"},
        {"adquisicion", "adquisición"},
        {"inversion", "inversión"},
        {"importacion", "importación"},
        {"exportacion", "exportación"},
        {"calificacion", "calificación"},
        {"numeracion", "numeración"},
        {"prorrata", "prorrata"},
        {"sancion", "sanción"},
        {"domiciliacion", "domiciliación"},
        {"electronico", "electrónico"},
        {"tramite", "trámite"},
        {"regimen", "régimen"},
        {"ultimo", "último"},
        {"publico", "público"},
        {"titulo", "título"},
        {"percepcion", "percepción"},
        {"jubilacion", "jubilación"},
        {"pension", "pensión"},
    };
    // The lookup is by exact word, so the caller lower-cases the word first. Unknown words come
    // back unchanged.
    const auto it = acentos.find(palabra);
    return it == acentos.end() ? palabra : it->second;
}

// The words of a raw name: split at underscores and blanks, where a small
// letter meets a capital, and where letters meet digits.
std::vector<std::string> Palabras(const std::string& nombre) {
    // Starts with one empty word, so the first character has a place to go. corta opens a new word
    // only when the current one is not empty, so "A__B" gives two words, not three.
    std::vector<std::string> palabras(1);
    auto corta = [&] {
        if (!palabras.back().empty()) palabras.emplace_back();
    };
    for (std::size_t i = 0; i < nombre.size(); ++i) {
        // Each byte is converted to unsigned char because the cctype functions need non-negative
        // values.
        const unsigned char c = static_cast<unsigned char>(nombre[i]);
        if (c == '_' || c == ' ' || c == '-') {
            corta();
            continue;
        }
        if (i > 0) {
            const unsigned char antes = static_cast<unsigned char>(nombre[i - 1]);
            const bool hump = std::islower(antes) && std::isupper(c);
            const bool cifra = std::isalpha(antes) != 0 && std::isdigit(c) != 0;
            const bool letra = std::isdigit(antes) != 0 && std::isalpha(c) != 0;
            // For example, "NumeroDeclarados" splits at "oD", and "Linea2b" becomes "Linea", "2",
            // "b".
            if (hump || cifra || letra) corta();
        }
        palabras.back() += static_cast<char>(c);
    }
    // A trailing separator leaves an empty last word, which is removed here. An empty name gives
    // no words at all.
    if (palabras.back().empty()) palabras.pop_back();
    return palabras;
}

}  // namespace

QString RotuloDeCampo(const std::string& nombre) {
    // Known names win over any splitting.
    if (const auto it = Conocidos().find(nombre); it != Conocidos().end()) return it->second;
    // A box printed more than once on a page carries its section or its line
    // (390: "Territorio[84]", the pro-rata line "[115]1").
    if (const auto abre = nombre.find('['), cierra = nombre.find(']');
        abre != std::string::npos && cierra != std::string::npos && cierra > abre) {
        const QString casilla = QStringLiteral("Casilla ") +
                                QString::fromStdString(nombre.substr(abre, cierra - abre + 1));
        if (abre > 0)
            return casilla + " (" + QString::fromStdString(nombre.substr(0, abre)).toLower() + ")";
        if (cierra + 1 < nombre.size())
            return casilla + QStringLiteral(" (línea ") +
                   QString::fromStdString(nombre.substr(cierra + 1)) + ")";
        return casilla;
    }
    QStringList salida;
    for (const std::string& p : Palabras(nombre)) {
        const QString palabra = QString::fromStdString(p);
        // For example, "COD_PAIS" becomes "código" and "país", and "NIF_DECLARADO" becomes "NIF"
        // and "declarado".
        salida << (EsSigla(palabra) ? palabra.toUpper() : ConAcentos(palabra.toLower()));
    }
    QString rotulo = salida.join(QLatin1Char(' '));
    // Only the first character is upper-cased, giving "Código país"; acronyms are already
    // upper-case.
    if (!rotulo.isEmpty()) rotulo[0] = rotulo[0].toUpper();
    // A name with no words, such as an empty one or one made only of separators, is returned as it
    // stands.
    return rotulo.isEmpty() ? QString::fromStdString(nombre) : rotulo;
}

}  // namespace modelos::ui
