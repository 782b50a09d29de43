#include "support/formato_fichero.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "support/error.h"
#include "support/texto.h"

namespace modelos {
namespace {

constexpr std::string_view kFinLinea = "\r\n";

int Minimo(Repeticion r) {
    return r == Repeticion::Uno || r == Repeticion::AlMenosUno ? 1 : 0;
}

bool SoloUno(Repeticion r) {
    return r == Repeticion::Uno || r == Repeticion::Opcional;
}

// Where the reading of a file stands: the bytes of its records (for tagged
// pages, without the final CR LF) and the offset of the next record.
class Cursor {
  public:
    Cursor(std::string_view cuerpo, Separacion separacion)
        : cuerpo_(cuerpo), separacion_(separacion) {}

    bool Fin() const { return pos_ >= cuerpo_.size(); }
    std::size_t Posicion() const { return pos_; }
    bool EnLineas() const { return separacion_ == Separacion::Lineas; }

    // The bytes the next record would have as `diseno`: up to the next CR LF
    // (or the end) for lines, the design's length (or what is left) for pages.
    std::string_view Registro(const Diseno& diseno) const {
        return EnLineas() ? cuerpo_.substr(pos_, cuerpo_.find(kFinLinea, pos_) - pos_)
                          : cuerpo_.substr(pos_, static_cast<std::size_t>(diseno.Longitud()));
    }

    // Whether the file ends with `registro` (no CR LF after it, for lines).
    bool AlFinal(std::string_view registro) const {
        return pos_ + registro.size() >= cuerpo_.size();
    }

    void Avanza(std::string_view registro) {
        pos_ += registro.size() + (EnLineas() ? kFinLinea.size() : 0);
    }

  private:
    std::string_view cuerpo_;
    Separacion separacion_;
    std::size_t pos_ = 0;
};

// Where a record stops fitting a layout, counted from its first byte, and why.
struct Desajuste {
    std::size_t desde = 0;
    std::string motivo;
    std::size_t parecido = 0;  // Parecido
};

// How much of the layout's identifying constants (the return's number, the
// record type, the tags; not the blanks and zeros a design reserves, which
// tell nothing) the record holds where the layout has them, in thousandths:
// a share, so that a layout with more constants is not nearer for that alone.
std::size_t Parecido(const Diseno& d, std::string_view registro) {
    std::size_t iguales = 0, todos = 0;
    for (const Campo& c : d.Campos()) {
        if (c.clase != Clase::Constante || c.fijo.find_first_not_of(" 0") == std::string::npos)
            continue;
        for (std::size_t k = 0; k < c.fijo.size(); ++k) {
            const auto i = static_cast<std::size_t>(c.posicion - 1) + k;
            ++todos;
            iguales += i < registro.size() && registro[i] == c.fijo[k];
        }
    }
    return todos == 0 ? 0 : 1000 * iguales / todos;
}

// The constants are looked at first, in the order of their positions (the
// return's number and the tags lead the records), then the length. A NUL or
// any other byte in a constant is simply a byte that differs.
Desajuste PrimerDesajuste(const Diseno& d, std::string_view registro, bool alFinal) {
    for (const Campo& c : d.Campos()) {
        if (c.clase != Clase::Constante) continue;
        const auto inicio = static_cast<std::size_t>(c.posicion - 1);
        if (inicio >= registro.size()) continue;
        const std::string_view hay = registro.substr(inicio, c.fijo.size());
        for (std::size_t k = 0; k < hay.size(); ++k)
            if (hay[k] != c.fijo[k])
                return {inicio + k,
                        "el campo " + c.nombre + " (posiciones " + std::to_string(c.posicion) +
                            "-" + std::to_string(c.posicion + c.longitud - 1) + ") debe ser \"" +
                            Cp1252Visible(c.fijo) + "\" y es \"" + Cp1252Visible(hay) + "\""};
    }
    const auto largo = static_cast<std::size_t>(d.Longitud());
    const std::string cuenta =
        std::to_string(registro.size()) + " de sus " + std::to_string(largo) + " caracteres";
    if (registro.size() < largo && alFinal)
        return {registro.size(),
                "el registro está cortado: el fichero acaba cuando lleva " + cuenta};
    return {std::min(registro.size(), largo),
            "el registro tiene " + std::to_string(registro.size()) + " caracteres y su diseño " +
                std::to_string(largo)};
}

Desajuste MideDesajuste(const Diseno& d, std::string_view registro, bool alFinal) {
    Desajuste r = PrimerDesajuste(d, registro, alFinal);
    r.parecido = Parecido(d, registro);
    return r;
}

std::string Esperados(const std::vector<GrupoRegistros>& grupos, std::size_t desde) {
    std::string nombres;
    for (std::size_t i = desde; i < grupos.size(); ++i) {
        nombres += (nombres.empty() ? "" : ", ") + grupos[i].nombre;
        if (Minimo(grupos[i].repeticion) > 0) break;
    }
    return nombres;
}

FalloLectura Falla(int registro, std::size_t posicion, std::string motivo,
                   std::size_t parecido = 0) {
    return FalloLectura{registro, posicion, std::move(motivo), parecido};
}

// The group reading of a file: each record goes to the first group, from the
// current one on, that still has room for it and has one of its layouts; a
// group that needs a record of its own cannot be passed over.
class Lectura {
  public:
    Lectura(const FormatoFichero& formato, Cursor cursor, Comprobacion comprobacion,
            const VisitaRegistro& visita)
        : formato_(formato), cursor_(cursor), comprobacion_(comprobacion), visita_(visita) {}

    std::optional<FalloLectura> Lee() {
        while (!cursor_.Fin()) {
            ++n_;
            if (!Coloca()) {
                if (fallo_) return fallo_;
                return Falla(n_, cursor_.Posicion() + 1,
                             "el registro no es ninguno de los que se esperan (" +
                                 Esperados(formato_.grupos, grupo_) + ")");
            }
        }
        for (std::size_t i = grupo_; i < formato_.grupos.size(); ++i)
            if ((i == grupo_ ? enGrupo_ : 0) < Minimo(formato_.grupos[i].repeticion))
                return Falla(n_ + 1, cursor_.Posicion() + 1,
                             "falta el registro " + formato_.grupos[i].nombre);
        return std::nullopt;
    }
    int Registros() const { return n_; }

  private:
    // The record goes to the first layout it fits. When it fits none, the
    // fault is where the layout that fits it furthest stops fitting; or, when
    // it is a record of a later group, the group it passed over.
    bool Coloca() {
        std::optional<Desajuste> mejor;
        std::size_t i = grupo_;
        for (; i < formato_.grupos.size(); ++i) {
            const GrupoRegistros& g = formato_.grupos[i];
            const int vistos = i == grupo_ ? enGrupo_ : 0;
            if (!(SoloUno(g.repeticion) && vistos > 0))
                for (const Diseno* d : g.disenos) {
                    const std::string_view registro = cursor_.Registro(*d);
                    if (d->Reconoce(registro)) {
                        grupo_ = i;
                        enGrupo_ = vistos + 1;
                        return SinFinDeLinea(g.nombre, registro) ? false
                                                                 : Situa(*d, g.nombre, registro);
                    }
                    Desajuste m = MideDesajuste(*d, registro, cursor_.AlFinal(registro));
                    m.motivo = "registro " + g.nombre + ": " + m.motivo;
                    if (!mejor ||
                        std::tie(m.desde, m.parecido) > std::tie(mejor->desde, mejor->parecido))
                        mejor = std::move(m);
                }
            if (vistos < Minimo(g.repeticion)) break;
        }
        if (!mejor) return false;
        if (i < formato_.grupos.size() && DeGrupoPosterior(i))
            fallo_ =
                Falla(n_, cursor_.Posicion() + 1, "falta el registro " + formato_.grupos[i].nombre);
        else
            fallo_ =
                Falla(n_, cursor_.Posicion() + mejor->desde + 1, mejor->motivo, mejor->parecido);
        return false;
    }

    // Whether the record is one of a group after the required group `i`.
    bool DeGrupoPosterior(std::size_t i) const {
        for (std::size_t j = i + 1; j < formato_.grupos.size(); ++j)
            for (const Diseno* d : formato_.grupos[j].disenos)
                if (d->Reconoce(cursor_.Registro(*d))) return true;
        return false;
    }

    // The last line of a file of lines must end with CR LF as the others do.
    bool SinFinDeLinea(const std::string& tipo, std::string_view registro) {
        if (!cursor_.EnLineas() || !cursor_.AlFinal(registro)) return false;
        fallo_ = Falla(n_, cursor_.Posicion() + registro.size() + 1,
                       "registro " + tipo + ": no termina con CR LF");
        return true;
    }

    bool Situa(const Diseno& d, const std::string& tipo, std::string_view registro) {
        RegistroSituado situado{&d, &tipo, cursor_.Posicion(), registro};
        RegistroLeido leido;
        if (comprobacion_ == Comprobacion::Campos) {
            try {
                leido = DecodificaRegistro(d, registro);
            } catch (const ErrorRegistro& e) {
                fallo_ = Falla(n_, cursor_.Posicion() + static_cast<std::size_t>(e.Posicion()),
                               "registro " + tipo + ": " + e.what());
                return false;
            }
            leido.tipo = tipo;
            situado.leido = &leido;
        }
        if (visita_) visita_(situado);
        cursor_.Avanza(registro);
        return true;
    }

    const FormatoFichero& formato_;
    Cursor cursor_;
    Comprobacion comprobacion_;
    const VisitaRegistro& visita_;
    std::optional<FalloLectura> fallo_;
    std::size_t grupo_ = 0;
    int enGrupo_ = 0;
    int n_ = 0;
};

bool TerminaEnLinea(std::string_view bytes) {
    return bytes.size() >= kFinLinea.size() && bytes.substr(bytes.size() - 2) == kFinLinea;
}

// The records of a file without the line end that closes it. A file of pages
// without a final CR LF is also read when it has one: such files were written
// before, and the review reports that line end. A file of pages that lacks
// the CR LF it needs is read whole (a cut record shows where it is cut).
std::string_view Cuerpo(std::string_view bytes, const FormatoFichero& formato) {
    if (formato.separacion == Separacion::Lineas || !TerminaEnLinea(bytes)) return bytes;
    return bytes.substr(0, bytes.size() - kFinLinea.size());
}

bool FaltaFinDeFichero(std::string_view bytes, const FormatoFichero& formato) {
    return formato.separacion == Separacion::Paginas && !TerminaEnLinea(bytes);
}

// Of two faults, the one whose reading came further into the file.
bool MasLejos(const FalloLectura& a, const FalloLectura& b) {
    return std::tie(a.posicion, a.registro, a.parecido) >
           std::tie(b.posicion, b.registro, b.parecido);
}

}  // namespace

std::optional<FalloLectura> RecorreFichero(std::string_view bytes, const FormatoFichero& formato,
                                           Comprobacion comprobacion,
                                           const VisitaRegistro& visita) {
    Lectura lectura(formato, Cursor(Cuerpo(bytes, formato), formato.separacion), comprobacion,
                    visita);
    if (auto fallo = lectura.Lee()) return fallo;
    if (FaltaFinDeFichero(bytes, formato))
        return Falla(lectura.Registros(), bytes.size() + 1, "el fichero no termina con CR LF");
    return std::nullopt;
}

FicheroLeido DecodificaFichero(std::string_view bytes, const FormatoFichero& formato) {
    FicheroLeido leido;
    leido.fallo = RecorreFichero(
        bytes, formato, Comprobacion::Campos,
        [&leido](const RegistroSituado& r) { leido.registros.push_back(std::move(*r.leido)); });
    if (leido.fallo)
        leido.registros.clear();
    else
        leido.formato = &formato;
    return leido;
}

FicheroLeido ReconoceFichero(std::string_view bytes,
                             std::span<const FormatoFichero* const> candidatos) {
    FicheroLeido mejor;
    for (const FormatoFichero* formato : candidatos) {
        FicheroLeido leido = DecodificaFichero(bytes, *formato);
        if (leido) return leido;
        leido.fallo->motivo = formato->nombre + ": " + leido.fallo->motivo;
        if (!mejor.fallo || MasLejos(*leido.fallo, *mejor.fallo)) mejor = std::move(leido);
    }
    if (!mejor.fallo) mejor.fallo = FalloLectura{1, 1, "no hay formatos candidatos"};
    return mejor;
}

FormatoReconocido ReconoceFormato(std::string_view bytes,
                                  std::span<const FormatoFichero* const> candidatos,
                                  Comprobacion comprobacion) {
    FormatoReconocido mejor;
    for (const FormatoFichero* formato : candidatos) {
        auto fallo = RecorreFichero(bytes, *formato, comprobacion);
        if (!fallo) return {formato, std::nullopt};
        fallo->motivo = formato->nombre + ": " + fallo->motivo;
        if (!mejor.fallo || MasLejos(*fallo, *mejor.fallo)) mejor.fallo = std::move(fallo);
    }
    if (!mejor.fallo) mejor.fallo = FalloLectura{1, 1, "no hay formatos candidatos"};
    return mejor;
}

SalidaFormateada::SalidaFormateada(const FormatoFichero& formato, std::filesystem::path destino)
    : formato_(formato), fichero_(std::move(destino)) {}

void SalidaFormateada::Registro(std::string_view bytes) {
    ++registros_;
    if (formato_.separacion == Separacion::Lineas)
        fichero_.Linea(bytes);
    else
        linea_ += bytes;
}

std::filesystem::path SalidaFormateada::Confirma() {
    if (formato_.separacion == Separacion::Paginas) fichero_.Linea(linea_);
    if (formato_.separacion == Separacion::PaginasSinFin) fichero_.Bytes(linea_);
    fichero_.Confirma();
    return fichero_.Destino();
}

}  // namespace modelos
