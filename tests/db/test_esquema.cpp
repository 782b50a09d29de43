// The scratch-table builder: statement texts and their effect on a store.
#include <gtest/gtest.h>

#include "comun.h"
#include "db/conexion.h"
#include "db/esquema.h"
#include "support/informe.h"

using modelos::db::Conexion;

namespace {

// Collects each warning passed to Aviso, so the test can compare them with the expected text.
struct Recoge : modelos::Informe {
    void Aviso(const std::string& m) override { avisos.push_back(m); }
    std::vector<std::string> avisos;
};

TEST(Esquema, StatementTexts) {
    auto sql = modelos::SentenciaCreaTabla(
        "AuxiliarRegistrosIvaExportacion", {"ID", "TIPO", "RESTO", "Op_Suj_Pas"},
        {"AUTOINCREMENT", "VARCHAR", "VARCHAR", "BIT"}, {0, 1, 230, 0});
    // Columns are joined with a comma and CRLF; only the VARCHAR columns carry their length in
    // parentheses, and the 0 lengths of the others add nothing.
    EXPECT_EQ(sql,
              "Create Table AuxiliarRegistrosIvaExportacion(\r\nID AUTOINCREMENT,\r\nTIPO "
              "VARCHAR(1),\r\nRESTO VARCHAR(230),\r\nOp_Suj_Pas BIT)");
    EXPECT_EQ(modelos::SentenciaCreaTabla("T", {"A"}, {"DOUBLE"}, {0}),
              "Create Table T(\r\nA DOUBLE)");
    EXPECT_EQ(modelos::SentenciaCreaIndice("AuxiliarRegistrosIvaExportacion", "Indice",
                                           "CLAVECODIGO,NIFDECLARADO", true, true),
              "Create Unique Index [Indice] on [AuxiliarRegistrosIvaExportacion] "
              "(CLAVECODIGO,NIFDECLARADO) With Primary");
    // With both flags false the Unique and With Primary words are left out but their spaces stay:
    // two spaces before Index and one at the end.
    EXPECT_EQ(modelos::SentenciaCreaIndice("T", "I", "A", false, false),
              "Create  Index [I] on [T] (A) ");
}

TEST(Esquema, DropFlagAndCaseOfExistingTables) {
    pruebas::DirTemporal dir;
    auto con = Conexion::CreaNativa(dir.Ruta() / "E.MDB");
    Recoge informe;
    modelos::CreaTabla(*con, "Aux", {"A"}, {"INTEGER"}, {0}, true, informe);
    con->Ejecuta("INSERT INTO Aux VALUES(1)");
    // With the drop flag false an existing table, matched without regard to case, is left as it
    // was, row included.
    modelos::CreaTabla(*con, "AUX", {"B"}, {"INTEGER"}, {0}, false, informe);
    EXPECT_EQ(con->CuentaFilas("Aux"), 1);  // left untouched
    // With the flag true it is replaced, and the stored name takes the new spelling, aux.
    modelos::CreaTabla(*con, "aux", {"B", "C"}, {"VARCHAR", "DATE"}, {5, 0}, true, informe);
    EXPECT_EQ(con->CuentaFilas("aux"), 0);
    EXPECT_TRUE(con->TieneColumna("aux", "C"));
    EXPECT_EQ(con->Tablas(), std::vector<std::string>{"aux"});
    EXPECT_TRUE(informe.avisos.empty());

    // Two names against one type: a warning is reported and no table is created.
    modelos::CreaTabla(*con, "Otra", {"A", "B"}, {"INTEGER"}, {0, 0}, true, informe);
    EXPECT_EQ(informe.avisos,
              std::vector<std::string>{"la longitud de los parámetros de los campos es diferente"});
    EXPECT_FALSE(con->NombreTabla("Otra"));
}

}  // namespace
