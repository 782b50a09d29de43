// The walk of a register takes the same lines whatever kind of value a native
// store holds in the period and mark columns: the query leaves out only whole
// numbers that fail, and every other value is read as the returns read it.
#include <gtest/gtest.h>

#include "comun.h"
#include "db/conexion.h"
#include "models/comun/registro_iva.h"
#include "support/informe.h"

namespace {

using namespace modelos;

class CuentaAvance : public Informe {
  public:
    void Avanza(long long pasos) override { total += pasos; }
    long long total = 0;
};

constexpr const char* kColumnas[] = {"registroi"};

std::vector<std::string> Tomadas(db::Conexion& con, const FiltroRegistro& f, OrdenRegistro orden,
                                 CuentaAvance& avance) {
    RecorridoRegistro r(con, "FacturasEmitidas", kColumnas, f, orden, &avance);
    std::vector<std::string> tomadas;
    while (r.Siguiente()) tomadas.push_back(r.Linea().Texto(0));
    return tomadas;
}

TEST(RecorridoRegistro, PeriodAndMarkOfEveryKindOfValue) {
    pruebas::DirTemporal dir;
    auto con = db::Conexion::CreaNativa(dir.Ruta() / "001-2023.MDB");
    // BLOB columns keep each value's own kind.
    con->Ejecuta(
        "CREATE TABLE FacturasEmitidas(registroi BLOB, LiqTrimestre BLOB, OperaTerceros BLOB)");
    con->Ejecuta(
        "INSERT INTO FacturasEmitidas VALUES"
        "('01', 1, 1), ('02', 2, 1), ('03', 1.0, 1), ('04', 0.6, 1), ('05', '1', 1),"
        "('06', ' 1 ', 1), ('07', NULL, 1), ('08', '2', 1), ('09', 'uno', 1), ('10', 1, 0),"
        "('11', 1, '0'), ('12', 1, 'Falso'), ('13', 1, 'Sí'), ('14', 1, NULL), ('15', 1, 0.5),"
        "('16', 1, -1), ('17', 1, x'01'), ('18', 1.4, 1)");

    FiltroRegistro f;
    f.Periodo = 1;
    f.Marca = "OperaTerceros";
    CuentaAvance avance;
    EXPECT_EQ(
        Tomadas(*con, f, OrdenRegistro::Natural, avance),
        (std::vector<std::string>{"01", "03", "04", "05", "06", "13", "15", "16", "17", "18"}));
    // The gauge still counts every row, also those the query left out.
    EXPECT_EQ(avance.total, 18);

    FiltroRegistro todas;
    CuentaAvance otro;
    EXPECT_EQ(Tomadas(*con, todas, OrdenRegistro::Natural, otro).size(), 18u);
    EXPECT_EQ(otro.total, 18);
}

}  // namespace
