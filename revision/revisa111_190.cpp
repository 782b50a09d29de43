#include "models/111_190/exporta111_190.h"
#include "models/111_190/vigente111.h"
#include "models/115_180/comun115_180.h"
#include "revision/comprobaciones.h"
#include "revision/perceptores.h"
#include "revision/prevalidacion.h"
#include "revision/revisa.h"
#include "support/texto.h"

namespace modelos {
namespace {

// The professionals of the lines: each with a valid NIF and a name that fits.
void RevisaProfesionales(db::Conexion& empresa, const FiltroRetenciones& filtro, Informe& informe,
                         Hallazgos& h) {
    const auto perceptores = Perceptores(empresa, filtro, informe);
    RevisaSinLineas(static_cast<long long>(perceptores.size()),
                    "de profesionales con retención entre las fechas elegidas", h);
    for (const Perceptor& perceptor : perceptores) {
        const std::size_t antes = h.size();
        const Sujeto s{RegistroDe(perceptor), {}};
        RevisaNif(perceptor.cif, kAnchoNif, s, h);
        RevisaNombre(perceptor.nombre, kAnchoNombre, s, h);
        ConFacturas(empresa, perceptor, antes, h);
    }
}

FiltroRetenciones Profesionales(FiltroRetenciones f) {
    f.Tipo = kTipoProfesional;
    return f;
}

}  // namespace

Hallazgos Revisa111(ContextoEmpresa& ctx, const Parametros111& p, Informe& informe) {
    Hallazgos h;
    RevisaFechas(p.DFecha, p.HFecha, "periodo", h);
    RevisaDeclarante(ctx, p.Codigo, p.EjercicioValor, p.Ejercicio, h);
    if (p.Pago == FormaPago::DomiciliacionBancaria && Recorta(p.Banco).empty() &&
        Recorta(p.Iban).empty())
        h.push_back({Gravedad::Error,
                     "forma de pago",
                     {},
                     "El pago es por domiciliación y no hay cuenta bancaria ni IBAN."});
    RevisaProfesionales(BaseEmpresa(ctx), Profesionales(FiltroDe(p)), informe, h);
    PrevalidaDiseno([&] { return Contenido111(ctx, p, informe); }, Formato111Vigente(), h);
    return h;
}

}  // namespace modelos
