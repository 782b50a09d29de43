#include "db/metadatos.h"
#include "models/347/auxiliar347.h"
#include "models/347/comunitario347.h"
#include "models/347/fichero347.h"
#include "models/347/vigente347.h"
#include "models/vigentes/eleccion_diseno.h"
#include "revision/comprobaciones.h"
#include "revision/prevalidacion.h"
#include "revision/revisa.h"
#include "revision/seguimiento.h"
#include "support/nif.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

constexpr int kAnchoNif = 9, kAnchoNombre = 40;

std::string Importe(double v) {
    return CifraDeMensaje(v, 2);
}

// The quarters and the annual amount as the file writes them, each in cents.
// Lines under the cash scheme count in the annual amount and not in a quarter.
void RevisaTrimestres(const FilaAuxiliar347& f, const Sujeto& s, Hallazgos& h) {
    if (f.OpCriCaja) return;
    long double suma = 0;
    for (const auto& t : f.Trimestre) suma += RedondeaDec(2, t.value_or(0));
    const double trimestres = RedondeaDec(2, static_cast<double>(suma));
    const double anual = RedondeaDec(2, f.Importe);
    if (trimestres != anual)
        h.push_back({Gravedad::Error, s.registro, s.facturas,
                     "Los trimestres suman " + Importe(trimestres) + " y el importe anual es " +
                         Importe(anual) + "."});
}

// An operator of another member state has a field of its own in the designs
// in force, with its country; the classic design has none and would cut it.
// Returns whether the party is one.
bool RevisaComunitario(const FilaAuxiliar347& f, bool vigente, const Sujeto& s, Hallazgos& h) {
    if (!EsOperadorComunitario347(f.Nif)) return false;
    const std::string nif = NifLimpio(f.Nif);
    std::string mensaje;
    if (!vigente)
        mensaje = "El NIF " + nif +
                  " es de otro país y el diseño clásico no tiene campo para él: se cortaría a " +
                  std::to_string(kAnchoNif) +
                  " caracteres (los diseños vigentes lo llevan entero).";
    else if (Recorta(f.Pais).empty())
        mensaje = "El NIF " + nif + " es de otro país y el tercero no tiene país.";
    else if (PaisDeclarado347(f).empty())
        mensaje = "El país \"" + f.Pais + "\" del tercero no es un código de dos letras.";
    if (!mensaje.empty()) h.push_back({Gravedad::Error, s.registro, s.facturas, mensaje});
    return true;
}

void RevisaFila(const FilaAuxiliar347& f, bool vigente, const Sujeto& s, Hallazgos& h) {
    const bool comunitario = RevisaComunitario(f, vigente, s, h);
    if (!comunitario) RevisaNif(f.Nif, kAnchoNif, s, h);
    RevisaNombre(f.Nombre, kAnchoNombre, s, h);
    // In a design in force an operator of another member state is written with province 99.
    if (f.Provincia == "00" && !(comunitario && vigente))
        h.push_back({Gravedad::Error, s.registro, s.facturas,
                     "No se sabe la provincia del tercero: se escribiría 00."});
    RevisaTrimestres(f, s, h);
}

}  // namespace

Hallazgos Revisa347(ContextoEmpresa& ctx, const Parametros347& p, Informe& informe) {
    Hallazgos h;
    RevisaFechas(p.DFecha, p.HFecha, "periodo", h);
    Seguimiento seguimiento(informe);
    Recoge347(ctx, p, seguimiento);
    db::Conexion& con = *ctx.BaseEmpresa;
    const bool vigente = !EligeDiseno(p.Diseno, "347", AnioEjercicio347(p.Ejercicio), 0).empty();

    const std::string& nombre = p.NombreEmpresa.empty() ? ctx.Fila.Nombre : p.NombreEmpresa;
    const Sujeto declarante{"declarante", {}};
    RevisaNif(ctx.Empresa.Nif, kAnchoNif, declarante, h);
    RevisaNombre(nombre, kAnchoNombre, declarante, h);
    seguimiento.LineasRechazadas("registros", {"FacturasEmitidas", "FacturasRecibidas"}, con, h);
    RevisaSinLineas(seguimiento.Tomadas(), "entre las fechas elegidas", h);

    const std::string tabla = con.TablaExistente(kAuxiliar347);
    auto q = con.Selecciona("SELECT * FROM " + db::Cita(tabla) + con.OrdenIndice(tabla, "Indice"));
    while (q.Siguiente()) {
        const FilaAuxiliar347 fila = LeeFilaAuxiliar347(q);
        if (!AlcanzaUmbral347(fila.Importe, p.Cantidad)) continue;
        const std::string destino = fila.Clave + " " + fila.Nif;
        const std::size_t antes = h.size();
        const std::string nif = fila.Nif.empty() ? "sin NIF" : fila.Nif;
        RevisaFila(fila, vigente, {"declarado " + fila.Clave + " " + nif + " " + fila.Nombre, {}},
                   h);
        // The invoices are looked up only for the parties with a finding.
        if (h.size() > antes) {
            const auto facturas = Facturas(con, seguimiento.LineasDe(destino));
            for (std::size_t i = antes; i < h.size(); ++i) h[i].facturas = facturas;
        }
    }
    if (vigente) {
        const std::string diseno = EligeDiseno(p.Diseno, "347", AnioEjercicio347(p.Ejercicio), 0);
        PrevalidaDiseno(
            [&] {
                std::string fichero;
                for (const std::string& r :
                     Registros347Vigente(con, p, diseno, ctx.Empresa.Nif, nombre,
                                         InmueblesDe(ctx.DirDatos, ctx.Fila.Codigo)))
                    fichero += r + "\r\n";
                return fichero;
            },
            Formato347Vigente(diseno), h);
    }
    return h;
}

}  // namespace modelos
