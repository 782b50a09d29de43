#include "models/340/fichero340.h"

#include "models/340/carga340.h"
#include "models/340/cuentas_contado.h"
#include "models/340/disenos340.h"
#include "support/error.h"
#include "support/fichero_salida.h"
#include "support/nif_recortado.h"
#include "support/numeros.h"
#include "support/registro.h"
#include "support/texto.h"

namespace modelos {
namespace {

// A record being built, with the amount idioms of the 340 file.
struct Campos340 {
    Registro r;
    explicit Campos340(const Diseno& diseno) : r(diseno) {}

    // A sign position ("N" below zero, a blank otherwise) and the amount's digits.
    void ImporteConSigno(std::string_view signo, std::string_view campo, double valor) {
        r.Bytes(signo, valor < 0 ? "N" : " ");
        r.Importe(campo, valor);
    }
    // Detail amounts are rounded to the currency decimals before they are formatted.
    void ImporteDetalle(std::string_view signo, std::string_view campo, double valor,
                        int decimales) {
        ImporteConSigno(signo, campo, RedondeaDec(decimales, valor));
    }
    void Porcentaje(std::string_view campo, double valor, int decimales) {
        r.Importe(campo, RedondeaDec(decimales, valor));
    }
};

// yyyymmdd; zeros for a line without date. Written digit by digit: two per record.
void FechaCompacta(Registro& r, std::string_view campo, const Fecha& f) {
    if (f.anio < 0 || f.anio > 9999 || f.mes < 0 || f.mes > 99 || f.dia < 0 || f.dia > 99) {
        r.Bytes(campo, FormatoFechaCompacta(f));  // refused as not fitting
        return;
    }
    char texto[8];
    const int partes[] = {f.anio / 100, f.anio % 100, f.mes, f.dia};
    for (int i = 0; i < 4; ++i) {
        texto[2 * i] = static_cast<char>('0' + partes[i] / 10);
        texto[2 * i + 1] = static_cast<char>('0' + partes[i] % 10);
    }
    r.Bytes(campo, std::string_view(texto, 8));
}

// A number left-aligned in its field, the field left blank for 0.
void Ticket(Registro& r, std::string_view campo, long long ticket) {
    if (ticket != 0) r.Literal(campo, std::to_string(ticket));
}

void ColaE(Campos340& x, const FilaAuxiliar340& f, const Cabecera340& c) {
    Registro& r = x.r;
    r.Bytes("FACTURAS", "00000001").Bytes("DESGLOSE", "01");
    Ticket(r, "TICKETINICIAL", f.TicketIni);
    Ticket(r, "TICKETFINAL", f.TicketFin);
    x.Porcentaje("RECARGO", f.PorcenRec, c.Decimales);
    x.ImporteDetalle("SIGNORECARGO", "CUOTARECARGO", f.ImpRecargo, c.Decimales);
    r.Bytes("SITUACIONINMUEBLE", "0");
    // Cash received above 6000 is declared with its year.
    if (f.Efectivo > 6000) {
        r.Importe("IMPORTEMETALICO", f.Efectivo);
        r.Numero("EJERCICIOMETALICO", c.Anio);
    } else {
        r.Numero("IMPORTEMETALICO", 0).Numero("EJERCICIOMETALICO", 0);
    }
    r.Numero("IMPORTETRANSMISIONES", 0).Numero("CEROS", 0);
}

void ColaR(Campos340& x, const FilaAuxiliar340& f, const Cabecera340& c) {
    Registro& r = x.r;
    r.Bytes("FACTURAS", "000000000000000001").Bytes("DESGLOSE", "01");
    Ticket(r, "TICKETINICIAL", f.TicketIni);
    Ticket(r, "TICKETFINAL", f.TicketFin);
    x.ImporteDetalle("SIGNODEDUCIBLE", "CUOTADEDUCIBLE", f.ImpIva, c.Decimales);
    r.Numero("CEROS", 0);
}

void ColaI(Registro& r) {
    r.Bytes("PRORRATA", "000")
        .Bytes("REGULARIZACION", " 0000000000000")
        .Bytes("REGULARIZACIONDEDUCCION", " 0000000000000");
}

std::string Contexto(const FilaAuxiliar340& f) {
    return "Registro " + std::to_string(f.Id) + " del libro " + f.ClaveCodigo + " (factura " +
           f.Documento + "): ";
}

// Column positions of the scratch table's result, found once.
struct LectorAuxiliar340 {
    explicit LectorAuxiliar340(const db::Consulta& q)
        : iso(q.Columna("ISO_PAIS")),
          nombre(q.Columna("NOMBRE")),
          nif(q.Columna("NIFDECLARADO")),
          clave(q.Columna("CLAVECODIGO")),
          cuenta(q.Columna("CUENTAC")),
          documento(q.Columna("DOCUMENTO")),
          ticketIni(q.Columna("Ticket_Ini")),
          ticketFin(q.Columna("Ticket_Fin")),
          tipo(q.Columna("Tipo_Operacion")),
          id(q.Columna("ID")),
          fechaExp(q.Columna("FECHA_EXP")),
          fechaOpera(q.Columna("FECHA_OPERA")),
          porcenIva(q.Columna("PORCEN_IVA")),
          base(q.Columna("B_IMPONIBLE")),
          impIva(q.Columna("IMP_IVA")),
          importe(q.Columna("IMPORTE")),
          porcenRec(q.Columna("PORCEN_REC")),
          impRecargo(q.Columna("IMP_RECARGO")),
          efectivo(q.Columna("EFECTIVO")) {}

    void Lee(const db::Consulta& q, FilaAuxiliar340& f) const {
        f.IsoPais = q.Texto(iso);
        f.Nombre = q.Texto(nombre);
        f.NifDeclarado = q.Texto(nif);
        f.ClaveCodigo = q.Texto(clave);
        f.CuentaC = q.Texto(cuenta);
        f.Documento = q.Texto(documento);
        f.TicketIni = q.Entero(ticketIni);
        f.TicketFin = q.Entero(ticketFin);
        f.TipoOperacion = q.Entero(tipo);
        f.Id = q.Entero(id);
        f.FechaExp = q.LeeFecha(fechaExp);
        f.FechaOpera = q.LeeFecha(fechaOpera);
        f.PorcenIva = q.Doble(porcenIva);
        f.BImponible = q.Doble(base);
        f.ImpIva = q.Doble(impIva);
        f.Importe = q.Doble(importe);
        f.PorcenRec = q.Doble(porcenRec);
        f.ImpRecargo = q.Doble(impRecargo);
        f.Efectivo = q.Doble(efectivo);
    }

    int iso, nombre, nif, clave, cuenta, documento, ticketIni, ticketFin, tipo, id, fechaExp,
        fechaOpera, porcenIva, base, impIva, importe, porcenRec, impRecargo, efectivo;
};

// A NIF cut to its field is told once per file, not once per line of its party.
class AvisosNif340 {
  public:
    explicit AvisosNif340(Informe& informe) : informe_(informe) {}

    void Avisa(const std::string& nif, int ancho, const std::string& titular) {
        if (!avisados_.insert(nif + '|' + std::to_string(ancho)).second) return;
        if (auto aviso = AvisoNifRecortado(nif, ancho, titular)) informe_.Aviso(*aviso);
    }
    void Declarado(const FilaAuxiliar340& f) {
        const char* campo = Recorta(f.IsoPais).empty() ? "NIFDECLARADO" : "NIFPAISRESIDENCIA";
        Avisa(f.NifDeclarado, DisenoDetalle340(f.ClaveCodigo)->Busca(campo).longitud,
              "del declarado " + f.Nombre);
    }

  private:
    Informe& informe_;
    std::unordered_set<std::string> avisados_;
};

std::string OrdenIndice340() {
    // The index Indice: book key, then record number. The keys are single
    // capital letters, so the plain order of the stored index is Jet's order.
    return std::string(" FROM \"") + kTablaAuxiliar340 + "\" ORDER BY CLAVECODIGO, ID";
}

}  // namespace

Totales340 TotalesAuxiliar340(db::Conexion& empresa, int decimales) {
    Totales340 t;
    auto q = empresa.Selecciona("SELECT B_IMPONIBLE, IMP_IVA" + OrdenIndice340());
    while (q.Siguiente()) {
        ++t.Registros;
        t.Base = RedondeaDec(decimales, t.Base + q.Doble(0));
        t.Cuota = RedondeaDec(decimales, t.Cuota + q.Doble(1));
    }
    t.Total = RedondeaDec(decimales, t.Base + t.Cuota);
    return t;
}

CuentasContado340::CuentasContado340(const std::vector<std::string>& cuentas) {
    for (const auto& c : cuentas)
        if (!c.empty()) cuentas_.insert(Mayusculas(c));
}

bool CuentasContado340::Contiene(const std::string& cuenta) const {
    return !cuentas_.empty() && cuentas_.count(Mayusculas(cuenta)) > 0;
}

char ClaveOperacion340(const FilaAuxiliar340& f, const CuentasContado340& contado) {
    if (f.TicketIni != 0 && f.TicketFin != 0) return 'B';
    if (contado.Contiene(f.CuentaC)) return 'J';
    if (f.TipoOperacion == 6) return 'I';
    return ' ';
}

std::string RegistroDeclarante340(const Parametros340& p, const Cabecera340& c,
                                  const Totales340& t) {
    Campos340 x(DisenoDeclarante340());
    Registro& r = x.r;
    r.Bytes("TIPO", "1").Bytes("MODELO", "340").Numero("EJERCICIO", c.Anio);
    r.Texto("NIFDECLARANTE", c.Nif).Texto("NOMBRE", p.NombreEmpresa).Bytes("SOPORTE", "T");
    r.Texto("TELEFONO", Recorta(p.Telefono)).Texto("PERSONACONTACTO", Recorta(p.Persona));
    r.Texto("NUMERODECLARACION", Recorta(p.Numero));
    switch (p.Tipo) {
        case TipoDeclaracion340::Nueva:
            r.Bytes("TIPODECLARACION", "  ").Numero("NUMEROANTERIOR", 0);
            break;
        case TipoDeclaracion340::Complementaria:
            r.Bytes("TIPODECLARACION", "C ").Texto("NUMEROANTERIOR", Recorta(p.NumeroAnterior));
            break;
        case TipoDeclaracion340::Sustitutiva:
            r.Bytes("TIPODECLARACION", " S").Texto("NUMEROANTERIOR", Recorta(p.NumeroAnterior));
            break;
    }
    if (p.CodigoPeriodo >= 1 && p.CodigoPeriodo <= 9)
        r.Bytes("PERIODO", std::to_string(p.CodigoPeriodo) + "T");
    else
        r.Numero("PERIODO", p.CodigoPeriodo - 10);
    r.Numero("NUMEROREGISTROS", t.Registros);
    x.ImporteConSigno("SIGNOBASE", "BASEIMPONIBLE", t.Base);
    x.ImporteConSigno("SIGNOCUOTA", "CUOTAIMPUESTO", t.Cuota);
    x.ImporteConSigno("SIGNOTOTAL", "IMPORTETOTAL", t.Total);
    return r.Contenido();
}

std::string RegistroDetalle340(const FilaAuxiliar340& f, const Cabecera340& c,
                               const CuentasContado340& contado) {
    const Diseno* diseno = DisenoDetalle340(f.ClaveCodigo);
    if (diseno == nullptr)
        throw Error(Contexto(f) + "clave de libro \"" + f.ClaveCodigo + "\" desconocida.");
    try {
        Campos340 x(*diseno);
        Registro& r = x.r;
        r.Bytes("TIPO", "2").Bytes("MODELO", "340").Numero("EJERCICIO", c.Anio);
        r.Texto("NIFDECLARANTE", c.Nif);
        if (Recorta(f.IsoPais).empty()) {
            r.Texto("NIFDECLARADO", f.NifDeclarado).Bytes("CODIGOPAIS", "ES");
            r.Bytes("CLAVEIDENTIFICACION", "1");
        } else {
            r.Literal("CODIGOPAIS", f.IsoPais).Bytes("CLAVEIDENTIFICACION", "2");
            r.Literal("NIFPAISRESIDENCIA", f.NifDeclarado);
        }
        r.Texto("NOMBRE", f.Nombre);
        r.Literal("CLAVELIBRO", f.ClaveCodigo);
        r.Bytes("CLAVEOPERACION", std::string(1, ClaveOperacion340(f, contado)));
        FechaCompacta(r, "FECHAEXPEDICION", f.FechaExp);
        FechaCompacta(r, "FECHAOPERACION", f.FechaOpera);
        x.Porcentaje("TIPOIMPOSITIVO", f.PorcenIva, c.Decimales);
        x.ImporteDetalle("SIGNOBASE", "BASEIMPONIBLE", f.BImponible, c.Decimales);
        x.ImporteDetalle("SIGNOCUOTA", "CUOTAIMPUESTO", f.ImpIva, c.Decimales);
        x.ImporteDetalle("SIGNOTOTAL", "IMPORTETOTAL", f.Importe, c.Decimales);
        r.Bytes("BASECOSTE", " 0000000000000");
        r.Texto("IDFACTURA", f.Documento);
        r.Literal("NUMEROREGISTRO", std::to_string(f.Id));
        if (f.ClaveCodigo == "E")
            ColaE(x, f, c);
        else if (f.ClaveCodigo == "R")
            ColaR(x, f, c);
        else
            ColaI(r);
        return r.Contenido();
    } catch (const Error& e) {
        throw Error(Contexto(f) + e.what());
    }
}

std::filesystem::path NombreFichero340(const Parametros340& p) {
    const std::string nombre = p.NombrePeriodo + "_" + p.Ejercicio + ".340";
    if (nombre.find_first_of("/\\") != std::string::npos)
        throw Error("El nombre del fichero " + nombre + " no es válido.");
    return p.DirExportacion / nombre;
}

int AnioEjercicio340(const std::string& ejercicio) {
    const auto anio = TextoAEntero(ejercicio);
    if (!anio || *anio < 0 || *anio > 9999)
        throw Error("El ejercicio \"" + ejercicio + "\" no es un año válido.");
    return static_cast<int>(*anio);
}

std::filesystem::path EscribeFichero340(db::Conexion& empresa, const Parametros340& p,
                                        const EmpresaActiva& empresaActiva, Informe& informe) {
    const auto ini = FicheroCuentasContado(p.DirPrograma);
    const CuentasContado340 contado(ini.empty() ? std::vector<std::string>{}
                                                : LeeCuentasContado(ini));
    if (p.CodigoPeriodo == 0) throw Error(kSinPeriodo340);

    const Cabecera340 cabecera{AnioEjercicio340(p.Ejercicio), empresaActiva.Nif,
                               empresaActiva.Decimales};
    const auto ruta = NombreFichero340(p);
    const Totales340 totales = TotalesAuxiliar340(empresa, cabecera.Decimales);

    AvisosNif340 avisos(informe);
    avisos.Avisa(cabecera.Nif, DisenoDeclarante340().Busca("NIFDECLARANTE").longitud,
                 "de la empresa " + p.NombreEmpresa);

    FicheroSalida fichero(ruta);
    fichero.Linea(RegistroDeclarante340(p, cabecera, totales));
    auto q = empresa.Selecciona(
        "SELECT ISO_PAIS, NOMBRE, NIFDECLARADO, CLAVECODIGO, CUENTAC, DOCUMENTO, Ticket_Ini, "
        "Ticket_Fin, Tipo_Operacion, ID, FECHA_EXP, FECHA_OPERA, PORCEN_IVA, B_IMPONIBLE, "
        "IMP_IVA, IMPORTE, PORCEN_REC, IMP_RECARGO, EFECTIVO" +
        OrdenIndice340());
    const LectorAuxiliar340 lector(q);
    FilaAuxiliar340 fila;
    while (q.Siguiente()) {
        lector.Lee(q, fila);
        fichero.Linea(RegistroDetalle340(fila, cabecera, contado));
        avisos.Declarado(fila);
    }
    fichero.Confirma();
    return ruta;
}

}  // namespace modelos
