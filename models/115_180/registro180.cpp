#include "models/115_180/disenos115_180.h"
#include "models/115_180/registros115_180.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {

std::string Porcentaje180(double ret) {
    // "00.00" gives "dd,dd" for 0 to 99,99 only: a rate of 100 or more, or a
    // negative one, has another shape and would shift the record.
    const std::string texto = FormateaMascara(ret, "00.00");
    if (texto.size() != 5 || texto[2] != ',')
        throw Error("El porcentaje de retención " + CifraDeMensaje(ret, 2) +
                    " no cabe en el campo PORCENTAJE (ha de estar entre 0 y 99,99)");
    return texto.substr(0, 2) + texto.substr(3, 2);
}

std::string Registro180Declarante(const Declarante& d, const Parametros180& p,
                                  const TotalesRetenciones& t) {
    const std::string telefono = Recorta(p.Telefono);
    Registro r(Diseno180Declarante());
    r.Texto("EJERCICIO", d.Ejercicio)
        .Texto("NIF_DECLARANTE", SoloAlfanumericos(d.Cif))
        .Texto("NOMBRE_DECLARANTE", d.Nombre)
        .Texto("TELEFONO_CONTACTO", telefono.empty() ? "000000000" : telefono)
        .Texto("PERSONA_CONTACTO", Recorta(p.Persona))
        .Numero("PERCEPTORES", t.Arrendadores)
        .Importe("BASE_RETENCIONES", t.Base)
        .Importe("RETENCIONES", t.Retenido);
    return r.Contenido();
}

std::string Registro180Perceptor(const Declarante& d, const LineaRetencion& l,
                                 long long provincia) {
    // A negative line (a credit note) declares its base only.
    const bool negativa = l.Base < 0;
    Registro r(Diseno180Perceptor());
    r.Texto("EJERCICIO", d.Ejercicio)
        .Texto("NIF_DECLARANTE", SoloAlfanumericos(d.Cif))
        .Texto("NIF_PERCEPTOR", SoloAlfanumericos(l.Cif))
        .Texto("NOMBRE_PERCEPTOR", l.Nombre)
        .Numero("PROVINCIA", provincia)
        .Importe("BASE_RETENCIONES", l.Base);
    if (!negativa) {
        Porcentaje180(l.Ret);  // refuses a rate the field cannot hold
        r.Importe("PORCENTAJE", l.Ret).Importe("RETENCIONES", l.Retenido);
    }
    return r.Contenido();
}

}  // namespace modelos
