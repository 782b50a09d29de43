#include "support/formato_fichero.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "support/error.h"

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

    // The next record, when it has the shape of `diseno`.
    std::optional<std::string_view> Prueba(const Diseno& diseno) const {
        const std::string_view registro =
            separacion_ == Separacion::Lineas
                ? cuerpo_.substr(pos_, cuerpo_.find(kFinLinea, pos_) - pos_)
                : cuerpo_.substr(pos_, static_cast<std::size_t>(diseno.Longitud()));
        if (!diseno.Reconoce(registro)) return std::nullopt;
        return registro;
    }

    void Avanza(std::string_view registro) {
        pos_ += registro.size() + (separacion_ == Separacion::Lineas ? kFinLinea.size() : 0);
    }

  private:
    std::string_view cuerpo_;
    Separacion separacion_;
    std::size_t pos_ = 0;
};

std::string Esperados(const std::vector<GrupoRegistros>& grupos, std::size_t desde) {
    std::string nombres;
    for (std::size_t i = desde; i < grupos.size(); ++i) {
        nombres += (nombres.empty() ? "" : ", ") + grupos[i].nombre;
        if (Minimo(grupos[i].repeticion) > 0) break;
    }
    return nombres;
}

FalloLectura Falla(int registro, std::size_t posicion, std::string motivo) {
    return FalloLectura{registro, posicion, std::move(motivo)};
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

  private:
    bool Coloca() {
        for (std::size_t i = grupo_; i < formato_.grupos.size(); ++i) {
            const GrupoRegistros& g = formato_.grupos[i];
            const int vistos = i == grupo_ ? enGrupo_ : 0;
            if (!(SoloUno(g.repeticion) && vistos > 0))
                for (const Diseno* d : g.disenos)
                    if (const auto registro = cursor_.Prueba(*d)) {
                        grupo_ = i;
                        enGrupo_ = vistos + 1;
                        return Situa(*d, g.nombre, *registro);
                    }
            if (vistos < Minimo(g.repeticion)) return false;
        }
        return false;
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

// What no format can read, whichever it is: a file that does not end with
// CR LF, unless one of the formats may end without it.
std::optional<FalloLectura> FalloDelFichero(std::string_view bytes,
                                            std::span<const FormatoFichero* const> formatos) {
    const bool sinFin = std::any_of(formatos.begin(), formatos.end(), [](const FormatoFichero* f) {
        return f->separacion == Separacion::PaginasSinFin;
    });
    if (!sinFin && !TerminaEnLinea(bytes))
        return Falla(1, bytes.size() + 1, "el fichero no termina con CR LF");
    return std::nullopt;
}

// The records of a file without the line end that closes it. A file of pages
// without a final CR LF is also read when it has one: such files were written
// before, and the review reports that line end.
std::optional<std::string_view> Cuerpo(std::string_view bytes, const FormatoFichero& formato) {
    if (formato.separacion == Separacion::Lineas) return bytes;
    if (TerminaEnLinea(bytes)) return bytes.substr(0, bytes.size() - kFinLinea.size());
    if (formato.separacion == Separacion::PaginasSinFin) return bytes;
    return std::nullopt;
}

// Of two faults, the one whose reading came further.
bool MasLejos(const FalloLectura& a, const FalloLectura& b) {
    return std::tie(a.registro, a.posicion) > std::tie(b.registro, b.posicion);
}

}  // namespace

std::optional<FalloLectura> RecorreFichero(std::string_view bytes, const FormatoFichero& formato,
                                           Comprobacion comprobacion,
                                           const VisitaRegistro& visita) {
    const FormatoFichero* const uno[] = {&formato};
    if (const auto fallo = FalloDelFichero(bytes, uno)) return fallo;
    const auto cuerpo = Cuerpo(bytes, formato);
    if (!cuerpo) return Falla(1, bytes.size() + 1, "el fichero no termina con CR LF");
    return Lectura(formato, Cursor(*cuerpo, formato.separacion), comprobacion, visita).Lee();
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
    if ((mejor.fallo = FalloDelFichero(bytes, candidatos))) return mejor;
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
    if ((mejor.fallo = FalloDelFichero(bytes, candidatos))) return mejor;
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
