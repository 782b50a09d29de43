// The scratch rows kept in memory against the scratch table filled from them:
// the writer must read the same values from both, and write the same file.
#include "models/340/recogida340.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "comun340.h"
#include "datos340.h"
#include "models/340/auxiliar340.h"
#include "models/340/carga340.h"
#include "models/340/fichero340.h"
#include "support/error.h"

using namespace modelos;
using pruebas::Datos340;
using pruebas::Escenario340;
using pruebas::Linea;
using pruebas::Linea340;

namespace {

const char* const kEmitidas = "FacturasEmitidas";
const char* const kRecibidas = "FacturasRecibidas";
constexpr double kInf = std::numeric_limits<double>::infinity();

// The scratch table read back in the order of its index, as the writer read it
// before the rows were kept in memory.
class FilasDeLaTabla : public FilasAuxiliar340 {
  public:
    explicit FilasDeLaTabla(db::Conexion& c) {
        auto q = c.Selecciona(
            "SELECT ISO_PAIS, NOMBRE, NIFDECLARADO, CLAVECODIGO, CUENTAC, DOCUMENTO, Ticket_Ini, "
            "Ticket_Fin, Tipo_Operacion, ID, FECHA_EXP, FECHA_OPERA, PORCEN_IVA, B_IMPONIBLE, "
            "IMP_IVA, IMPORTE, PORCEN_REC, IMP_RECARGO, EFECTIVO FROM "
            "AuxiliarRegistrosIvaExportacion340 ORDER BY CLAVECODIGO, ID");
        while (q.Siguiente()) {
            FilaAuxiliar340& f = filas_.emplace_back();
            f.IsoPais = q.Texto(0);
            f.Nombre = q.Texto(1);
            f.NifDeclarado = q.Texto(2);
            f.ClaveCodigo = q.Texto(3);
            f.CuentaC = q.Texto(4);
            f.Documento = q.Texto(5);
            f.TicketIni = q.Entero(6);
            f.TicketFin = q.Entero(7);
            f.TipoOperacion = q.Entero(8);
            f.Id = q.Entero(9);
            f.FechaExp = q.LeeFecha(10);
            f.FechaOpera = q.LeeFecha(11);
            f.PorcenIva = q.Doble(12);
            f.BImponible = q.Doble(13);
            f.ImpIva = q.Doble(14);
            f.Importe = q.Doble(15);
            f.PorcenRec = q.Doble(16);
            f.ImpRecargo = q.Doble(17);
            f.Efectivo = q.Doble(18);
        }
    }
    std::size_t Cuenta() const override { return filas_.size(); }
    void Lee(std::size_t i, FilaAuxiliar340& f) const override { f = filas_[i]; }

  private:
    std::vector<FilaAuxiliar340> filas_;
};

// Every value of a row, doubles bit for bit (%a tells -0 from 0).
std::string Describe(const FilaAuxiliar340& f) {
    std::string r = f.ClaveCodigo + " " + std::to_string(f.Id) + " [" + f.IsoPais + "|" + f.Nombre +
                    "|" + f.NifDeclarado + "|" + f.CuentaC + "|" + f.Documento + "] " +
                    std::to_string(f.TicketIni) + " " + std::to_string(f.TicketFin) + " " +
                    std::to_string(f.TipoOperacion) + " " + FechaIso(f.FechaExp) + " " +
                    FechaIso(f.FechaOpera);
    for (double d :
         {f.PorcenIva, f.BImponible, f.ImpIva, f.Importe, f.PorcenRec, f.ImpRecargo, f.Efectivo}) {
        char texto[64];
        std::snprintf(texto, sizeof texto, " %a", d);
        r += texto;
    }
    return r;
}

// The register made again with the same columns and no declared types: SQLite
// then keeps a -0 as it is given (a REAL column gives it back as 0).
void SinTipos(db::Conexion& c, const std::string& tabla) {
    std::string columnas;
    for (const std::string& columna : c.Columnas(tabla))
        columnas += (columnas.empty() ? "" : ", ") + columna;
    c.Sqlite().exec("DROP TABLE " + tabla + "; CREATE TABLE " + tabla + "(" + columnas + ")");
}

// Lines of all three books with the values that an SQLite round trip changes
// or that the writer cuts: -0, dates with and without a time of day or with
// none, long names with letters outside Windows-1252, long NIFs, accounts
// abroad and missing.
void LineasIncomodas(Datos340& d) {
    d.Cuenta("43000001", "08001");
    d.Cuenta("43000003", "", "FR");
    d.Cuenta("43000009", "AD500", " es ");
    SinTipos(d.Empresa(), kEmitidas);
    SinTipos(d.Empresa(), kRecibidas);

    auto a = Linea("000001", 100.005);
    a.nombre = "Distribuciones Peñalver Ñandú & Hijos — Sociedad Limitada Unipersonal ő€";
    a.iva[0] = -0.0;
    a.impIva[0] = -0.0;
    a.rec[0] = 5.2;  // a rate without its amount is not set
    a.impRec[0] = -0.0;
    a.base[1] = -0.0;  // no row
    a.base[2] = 12.345;
    a.iva[2] = 10;
    a.impIva[2] = 1.2345;
    a.rec[2] = 1.4;
    a.impRec[2] = 0.17;
    a.efectivo = -0.0;
    a.fecha = "2023-05-10 13:45:07";
    d.Linea(kEmitidas, a);

    auto b = Linea("000002", 250, "43000003");  // investment goods, abroad
    b.tipo = 4;
    b.cif = "FR-12.345.678.901-XYZ-0042";
    b.exenta = 12.5;
    b.total = -0.0;
    b.efectivo = 6000.01;
    b.ticketIni = 11;
    b.ticketFin = 99;
    d.Linea(kEmitidas, b);

    auto c = Linea("000003", -75.5, "49999999");  // no such account
    c.fecha = "";
    c.nombre = "";
    c.cif = "";
    d.Linea(kEmitidas, c);

    auto r = Linea("000004", 1e9, "43000009");
    r.base[1] = 0.005;
    r.impIva[1] = -0.0;
    r.exenta = -3;
    r.total = 1e9 + 210000000 - 3;
    r.nombre = std::string(60, 'x') + "ÿ";
    d.Linea(kRecibidas, r);

    auto i = Linea("000005", 40);
    i.tipo = 4;
    d.Linea(kRecibidas, i);
}

// The gathering and the table, as an export does them, with the rows kept.
struct Reunido {
    PlanContable340 plan;
    Recogida340 recogida;
};

void Reune(ContextoEmpresa& ctx, const Parametros340& p, Reunido& r) {
    db::Conexion& empresa = *ctx.BaseEmpresa;
    InformeMudo mudo;
    Ids340 ids;
    r.plan = CargaPlanContable340(empresa);
    Carga340 carga{empresa, p, r.plan, ids, r.recogida, mudo};
    CargaAuxiliar340(carga, kEmitidas, "E");
    CargaAuxiliar340(carga, kRecibidas, "R");
    LlenaAuxiliar340(empresa, r.recogida, {p.Ejercicio, ctx.Empresa.Nif});
}

void LasMismasFilas(const FilasAuxiliar340& memoria, const FilasAuxiliar340& tabla) {
    ASSERT_EQ(memoria.Cuenta(), tabla.Cuenta());
    FilaAuxiliar340 a, b;
    for (std::size_t i = 0; i < memoria.Cuenta(); ++i) {
        memoria.Lee(i, a);
        tabla.Lee(i, b);
        EXPECT_EQ(Describe(a), Describe(b)) << "fila " << i;
        double base = 1, cuota = 1;
        memoria.Importes(i, base, cuota);
        EXPECT_EQ(std::signbit(base), std::signbit(b.BImponible)) << "fila " << i;
        EXPECT_EQ(base, b.BImponible) << "fila " << i;
        EXPECT_EQ(cuota, b.ImpIva) << "fila " << i;
    }
}

TEST(Recogida340, LasFilasEnMemoriaSonLasDeLaTablaYEscribenElMismoFichero) {
    Escenario340 e;
    Datos340 datos(e.datos.Ruta());
    LineasIncomodas(datos);
    auto ctx = datos.Contexto();
    const Parametros340 p = e.Parametros(2, "Segundo Trimestre");
    Reunido r;
    Reune(ctx, p, r);
    const FilasDeLaTabla tabla(*ctx.BaseEmpresa);
    ASSERT_EQ(r.recogida.Cuenta(), 9u);
    LasMismasFilas(r.recogida, tabla);

    pruebas::DirTemporal otra;
    Parametros340 q = p;
    q.DirExportacion = otra.Ruta();
    InformeMudo mudo;
    const std::string desdeMemoria =
        pruebas::LeeFichero(EscribeFichero340(r.recogida, p, ctx.Empresa, mudo));
    const std::string desdeTabla =
        pruebas::LeeFichero(EscribeFichero340(tabla, q, ctx.Empresa, mudo));
    EXPECT_EQ(desdeMemoria.size(), 10u * 502);
    EXPECT_EQ(desdeMemoria, desdeTabla);
    // Books E, I and R in that order, each numbered from 1.
    const auto registros = pruebas::Registros(desdeMemoria);
    std::string libros;
    for (std::size_t i = 1; i < registros.size(); ++i) libros += registros[i][98];
    EXPECT_EQ(libros, "EEEIIIRRR");
}

TEST(Recogida340, UnImporteQueNoEsUnNumeroSeLeeComoCero) {
    // inf + -inf: the table keeps no NaN, it stores a null and gives back 0.
    Escenario340 e;
    Datos340 datos(e.datos.Ruta());
    datos.Cuenta("43000001", "08001");
    auto l = Linea("000001", kInf);
    l.impIva[0] = -kInf;
    l.base[1] = 1e308;
    l.impIva[1] = 1e308;  // their sum overflows
    datos.Linea(kEmitidas, l);
    auto ctx = datos.Contexto();
    const Parametros340 p = e.Parametros(2, "Segundo Trimestre");
    Reunido r;
    Reune(ctx, p, r);
    const FilasDeLaTabla tabla(*ctx.BaseEmpresa);
    LasMismasFilas(r.recogida, tabla);
    FilaAuxiliar340 f;
    r.recogida.Lee(0, f);
    EXPECT_EQ(f.Importe, 0.0);
    r.recogida.Lee(1, f);
    EXPECT_EQ(f.Importe, kInf);
}

TEST(Recogida340, ValoresDeLaTabla) {
    EXPECT_FALSE(std::signbit(DobleAlmacenado(-0.0)));
    EXPECT_EQ(DobleAlmacenado(std::nan("")), 0.0);
    EXPECT_EQ(DobleAlmacenado(-kInf), -kInf);
    EXPECT_EQ(DobleAlmacenado(-2.5), -2.5);
    EXPECT_EQ(FechaAlmacenada(Fecha{2023, 2, 29}), Fecha{});
    EXPECT_EQ(FechaAlmacenada(Fecha{2024, 2, 29, 23, 59, 59}), (Fecha{2024, 2, 29, 23, 59, 59}));
}

// Every column of every row of the scratch table, in the order of insertion.
std::vector<std::string> Tabla(db::Conexion& c) {
    std::string columnas = "rowid";
    for (const std::string& columna : c.Columnas("AuxiliarRegistrosIvaExportacion340"))
        columnas += " || '|' || quote(" + columna + ")";
    std::vector<std::string> filas;
    auto q = c.Selecciona("SELECT " + columnas + " FROM AuxiliarRegistrosIvaExportacion340");
    while (q.Siguiente()) filas.push_back(q.Texto(0));
    return filas;
}

TEST(Exporta340Hilos, ConYSinSegundoHiloElMismoFicheroYLaMismaTabla) {
    Escenario340 e;
    Datos340 datos(e.datos.Ruta());
    LineasIncomodas(datos);
    auto ctx = datos.Contexto();
    const Parametros340 p = e.Parametros(2, "Segundo Trimestre");
    InformeMudo mudo;
    std::string ficheros[2];
    std::vector<std::string> tablas[2];
    for (bool segundo : {false, true}) {
        pruebas::SegundoHilo hilo(segundo);
        ficheros[segundo] = pruebas::LeeFichero(Exporta340(ctx, p, mudo));
        tablas[segundo] = Tabla(*ctx.BaseEmpresa);
    }
    EXPECT_EQ(ficheros[0], ficheros[1]);
    EXPECT_EQ(tablas[0], tablas[1]);
    EXPECT_EQ(tablas[0].size(), 9u);
}

class TablaQueNoSeLlena : public ::testing::TestWithParam<bool> {};

TEST_P(TablaQueNoSeLlena, ElExportNoPoneElFicheroYLaTablaQuedaComoEstaba) {
    pruebas::SegundoHilo hilo(GetParam());
    Escenario340 e;
    Datos340 datos(e.datos.Ruta());
    datos.Cuenta("43000001", "08001");
    datos.Linea(kEmitidas, Linea("000001", 100));
    auto ctx = datos.Contexto();
    const Parametros340 p = e.Parametros(2, "Segundo Trimestre");
    InformeMudo mudo;
    const auto ruta = Exporta340(ctx, p, mudo);
    const std::string anterior = pruebas::LeeFichero(ruta);
    const auto tablaAnterior = Tabla(*ctx.BaseEmpresa);

    // More rows than the store may grow to.
    {
        db::Transaccion t(*ctx.BaseEmpresa);
        for (int n = 2; n < 3000; ++n)
            ctx.BaseEmpresa->Ejecuta(
                "INSERT INTO FacturasEmitidas(registroi, Fecha, Factura, Cuenta_I, Cif, Nombre, "
                "Base1, Iva1, Imp_Iva1, TOTAL, LiqTrimestre, Centro, Diario) VALUES(?, "
                "'2023-05-10', ?, '43000001', 'B12345678', 'Cliente', 100, 21, 21, 121, 2, '01', "
                "'VEN')",
                {std::to_string(n), "F-" + std::to_string(n)});
        t.Confirma();
    }
    const int paginas = ctx.BaseEmpresa->Sqlite().execAndGet("PRAGMA page_count").getInt();
    ctx.BaseEmpresa->Sqlite().exec("PRAGMA max_page_count=" + std::to_string(paginas));
    try {
        Exporta340(ctx, p, mudo);
        FAIL();
    } catch (const Error& error) {
        EXPECT_NE(
            std::string(error.what())
                .find("No se puede añadir una fila a la tabla AuxiliarRegistrosIvaExportacion340"),
            std::string::npos)
            << error.what();
    }
    EXPECT_EQ(pruebas::LeeFichero(ruta), anterior);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(e.salida.Ruta()), {}), 1);
    EXPECT_EQ(Tabla(*ctx.BaseEmpresa), tablaAnterior);
}

INSTANTIATE_TEST_SUITE_P(SegundoHilo, TablaQueNoSeLlena, ::testing::Bool());

}  // namespace
