/*
 * Translates a filter expression into an SQL condition by recursive descent, with one cursor over
 * the text. Expresion, Termino, Columna, Operador and Literal append to a single FiltroSql as they
 * parse, so each "?" in the SQL lines up with its value in the parameter list. Column names must
 * match the given list and come out quoted, and every literal becomes a bound parameter. Any text
 * the grammar does not take ends in Falla, which throws.
 */
#include "db/filtro.h"

#include <cctype>

#include "db/metadatos.h"
#include "support/error.h"
#include "support/texto.h"

namespace modelos::db {

namespace {

class Traductor {
  public:
    Traductor(std::string_view e, const std::vector<std::string>& columnas)
        : e_(e), columnas_(columnas) {}

    // Succeeds only if the expression uses up the text: "a = 1 b" fails on "b". With columns
    // {"Nombre","Importe"}, "nombre like 'A*' and (importe >= 10)" gives "Nombre" LIKE ? AND
    // ("Importe" >= ?) with parameters "A%" and 10.
    FiltroSql Traduce() {
        Expresion();
        Blancos();
        if (i_ < e_.size()) Falla();
        return std::move(r_);
    }

  private:
    // expresion := termino { (and|or) termino }
    void Expresion() {
        Termino();
        for (;;) {
            Blancos();
            if (Palabra("and"))
                r_.sql += " AND ";
            else if (Palabra("or"))
                r_.sql += " OR ";
            else
                return;
            Termino();
        }
    }

    // termino := "(" expresion ")" | [not] columna op literal
    void Termino() {
        Blancos();
        if (Toma('(')) {
            r_.sql += "(";
            Expresion();
            Blancos();
            if (!Toma(')')) Falla();
            r_.sql += ")";
            return;
        }
        // NOT reaches only a single comparison: the parenthesis is tested first, so in "not (…)"
        // Columna meets '(' and throws.
        if (Palabra("not")) r_.sql += "NOT ";
        r_.sql += Cita(Columna()) + " ";
        Blancos();
        std::string op = Operador();
        Blancos();
        // The literal is read after the operator so that '*' becomes '%' only on the right of
        // LIKE.
        r_.parametros.push_back(Literal(op == "LIKE"));
        r_.sql += op + " ?";
    }

    // A bracketed name may hold any character but ']'. Matching ignores case and returns the
    // spelling from `columnas`.
    std::string Columna() {
        std::string nombre;
        if (Toma('[')) {
            while (i_ < e_.size() && e_[i_] != ']') nombre += e_[i_++];
            if (!Toma(']')) Falla();
        } else {
            while (i_ < e_.size() &&
                   (std::isalnum(static_cast<unsigned char>(e_[i_])) || e_[i_] == '_'))
                nombre += e_[i_++];
        }
        for (const auto& c : columnas_)
            if (Mayusculas(c) == Mayusculas(nombre)) return c;
        throw Error("El filtro \"" + std::string(e_) +
                    "\" nombra una columna que no existe: " + nombre + ".");
    }

    std::string Operador() {
        // Two-character operators go first; otherwise "<=" would be taken as "<" and the leftover
        // "=" would fail as a literal.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            std::string_view o(op);
            if (e_.substr(i_, o.size()) == o) {
                i_ += o.size();
                return std::string(o);
            }
        }
        if (Palabra("like")) return "LIKE";
        Falla();
    }

    Valor Literal(bool comodines) {
        // Inside quotes a doubled quote stands for one: 'O''Neil' gives O'Neil.
        if (Toma('\'')) {
            std::string t;
            for (;;) {
                if (i_ >= e_.size()) Falla();
                char c = e_[i_++];
                if (c == '\'') {
                    if (i_ < e_.size() && e_[i_] == '\'') {
                        t += '\'';
                        ++i_;
                        continue;
                    }
                    break;
                }
                t += (comodines && c == '*') ? '%' : c;
            }
            return t;
        }
        // Unquoted numbers: a dot makes a double ("3.5"), otherwise an int64 ("-12"). A bare sign,
        // no digits, or a value stoll or stod rejects all fail.
        size_t inicio = i_;
        if (i_ < e_.size() && (e_[i_] == '-' || e_[i_] == '+')) ++i_;
        bool punto = false;
        while (i_ < e_.size() &&
               (std::isdigit(static_cast<unsigned char>(e_[i_])) || e_[i_] == '.')) {
            punto = punto || e_[i_] == '.';
            ++i_;
        }
        std::string n(e_.substr(inicio, i_ - inicio));
        if (n.empty() || n == "-" || n == "+") Falla();
        try {
            if (punto) return std::stod(n);
            return std::stoll(n);
        } catch (const std::exception&) {
            Falla();
        }
    }

    void Blancos() {
        while (i_ < e_.size() && std::isspace(static_cast<unsigned char>(e_[i_]))) ++i_;
    }
    bool Toma(char c) {
        if (i_ < e_.size() && e_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool Palabra(std::string_view p) {
        // `p` must be lower case. A match followed by a letter, digit or '_' is refused, so a
        // column "notas" is not read as "not".
        if (e_.size() - i_ < p.size()) return false;
        for (size_t k = 0; k < p.size(); ++k)
            if (std::tolower(static_cast<unsigned char>(e_[i_ + k])) != p[k]) return false;
        size_t fin = i_ + p.size();
        if (fin < e_.size() &&
            (std::isalnum(static_cast<unsigned char>(e_[fin])) || e_[fin] == '_'))
            return false;
        i_ = fin;
        return true;
    }
    [[noreturn]] void Falla() {
        throw Error("La expresión de filtro \"" + std::string(e_) + "\" no es válida.");
    }

    std::string_view e_;
    const std::vector<std::string>& columnas_;
    size_t i_ = 0;
    FiltroSql r_;
};

}  // namespace

FiltroSql TraduceFiltro(std::string_view expresion, const std::vector<std::string>& columnas) {
    return Traductor(expresion, columnas).Traduce();
}

}  // namespace modelos::db
