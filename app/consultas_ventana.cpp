/*
 * Binds the pages' code fields to the window's three lookup grids. Each field gets a column to
 * receive and a binding closure that runs when the field is entered and again before its lookup
 * opens. The closure points the grid at that field and installs AntesDeMostrar, which picks the
 * database and sets the table only when the grid is about to show. Company and year fields use the
 * master database of the page's directory; centre, journal and bank fields use the selected
 * company's database from the shared EstadoVentana.
 */
#include "app/consultas_ventana.h"

#include "app/campo_codigo.h"
#include "app/campo_directorio.h"
#include "app/estado_ventana.h"
#include "app/pagina.h"
#include "lookup/super_ado_combo.h"
#include "lookup/super_ado_rejilla.h"
#include "support/error.h"
#include "support/texto.h"

namespace db = modelos::db;

std::string IndiceSiExiste(db::Conexion& con, const std::string& tabla, const std::string& nombre) {
    // Index names are matched ignoring case, and the table's own spelling is returned: "codigo y
    // ejercicio" finds an index stored as "Codigo y Ejercicio".
    for (const auto& def : con.Indices(tabla))
        if (modelos::Mayusculas(def.nombre) == modelos::Mayusculas(nombre)) return def.nombre;
    return {};
}

namespace {

// The company database of the company selected last.
std::shared_ptr<db::Conexion> BaseEmpresa(EstadoVentana& estado) {
    // This raises instead of returning null, so a centre, journal or account lookup with no
    // selected company ends in this error message.
    if (!estado.empresa || !estado.empresa->BaseEmpresa)
        throw modelos::Error("No hay ninguna empresa seleccionada: indique antes la empresa.");
    return estado.empresa->BaseEmpresa;
}

TSuperADoRejilla* NuevaRejilla(const char* nombre, QObject* padre) {
    auto* r = new TSuperADoRejilla(padre);
    r->setObjectName(QString::fromLatin1(nombre));
    r->DevuelveValor = true;
    return r;
}

bool Empieza(const QString& nombre, std::initializer_list<const char*> prefijos) {
    for (const char* p : prefijos)
        if (nombre.startsWith(QLatin1String(p))) return true;
    return false;
}

}  // namespace

ConsultasVentana::ConsultasVentana(EstadoVentana& estado, QObject* padre)
    : QObject(padre), estado_(estado) {
    RejillaA = NuevaRejilla("RejillaA", this);
    RejillaB = NuevaRejilla("RejillaB", this);
    RejillaC = NuevaRejilla("RejillaC", this);
    // Only RejillaC uses the string filter, which is refreshed from the company's FiltroBancos
    // before each display.
    RejillaC->TipoFiltro = TTipoFiltro::NativoCadena;
}

// The field looks up through `rejilla` and receives `columna`; `enlace` binds
// the binder to it, on entering the field and again when its lookup starts
// (so the lookup always serves the field that opened it).
void ConsultasVentana::Enlaza(CampoCodigo* campo, TSuperADoRejilla* rejilla, const char* columna,
                              std::function<void()> enlace) {
    campo->setDataField(QString::fromLatin1(columna));
    campo->setRejillaName(rejilla);
    connect(campo, &TSuperAdoCombo::Entra, this, enlace);
    connect(campo, &TSuperAdoCombo::AntesDeConsulta, this, enlace);
}

void ConsultasVentana::EnlazaPagina(Pagina& pagina) {
    // Company code and year: the master database of the page's data directory
    // (the one already open when it is the directory of the selected company).
    Pagina* p = &pagina;
    // The code and year fields share this binding, so either one sets both controls 1 and 2 of
    // RejillaA.
    auto empresas = [this, p] {
        RejillaA->setControl(1, p->Codigo);
        RejillaA->setControl(2, p->Ejercicio);
        RejillaA->AntesDeMostrar = [this, p] {
            const std::string dir =
                modelos::CompletaDirectorio(p->DirVantora->text().trimmed().toStdString());
            std::shared_ptr<db::Conexion> maestro;
            // The open master database is reused only when the page's directory, completed by
            // CompletaDirectorio, equals the selected company's data directory. Any other
            // directory opens a new connection on each display.
            if (estado_.empresa && estado_.empresa->BaseMaestro &&
                estado_.empresa->DirDatos == dir) {
                maestro = estado_.empresa->BaseMaestro;
            } else {
                std::string d = dir;
                maestro = modelos::AbreBaseMaestro(d);
            }
            RejillaA->setTabla(maestro, "Empresas",
                               IndiceSiExiste(*maestro, "Empresas", "Codigo y Ejercicio"));
        };
    };
    Enlaza(p->Codigo, RejillaA, "CODIGO", empresas);
    Enlaza(p->Ejercicio, RejillaA, "EJERCICIO", empresas);

    // Centres, journals and bank accounts: the company selected last.
    auto tablaEmpresa = [this](TSuperADoRejilla* rejilla, CampoCodigo* campo, const char* tabla,
                               const char* indice) {
        // The captured field is the one that was entered, so a shared grid serves whichever of its
        // edits was used last.
        return [this, rejilla, campo, tabla, indice] {
            rejilla->setControl1(campo);
            rejilla->AntesDeMostrar = [this, rejilla, tabla, indice] {
                auto con = BaseEmpresa(estado_);
                // estado_.empresa is set here, because BaseEmpresa has just checked it.
                if (rejilla == RejillaC) rejilla->FiltroCadena = estado_.empresa->FiltroBancos;
                rejilla->setTabla(con, tabla, IndiceSiExiste(*con, tabla, indice));
            };
        };
    };
    // Fields are matched by object-name prefix, and a code field matching none of them is left
    // without this binding.
    for (CampoCodigo* e : pagina.findChildren<CampoCodigo*>()) {
        const QString nombre = e->objectName();
        if (Empieza(nombre, {"DCentro", "HCentro"}))
            Enlaza(e, RejillaB, "CENTRO", tablaEmpresa(RejillaB, e, "CentrosTrabajo", "Nombres"));
        else if (Empieza(nombre, {"DDiario", "HDiario"}))
            Enlaza(e, RejillaB, "DIARIO", tablaEmpresa(RejillaB, e, "Diarios", "Diarios"));
        else if (Empieza(nombre, {"CBanco", "SCBanco"}))
            Enlaza(e, RejillaC, "CUENTA", tablaEmpresa(RejillaC, e, "PlanContable", "Cuenta"));
    }
}
