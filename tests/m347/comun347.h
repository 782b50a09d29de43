#pragma once
// What the model 347 tests share: the page's values for a calendar year, a
// report that keeps what it is told, and readers of the scratch table and file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "comun.h"
#include "empresa/empresa.h"
#include "models/347/disenos347.h"
#include "models/347/exporta347.h"
#include "support/informe.h"
#include "support/registro.h"
#include "support/texto.h"

namespace pruebas {

inline modelos::Parametros347 Parametros2023(const std::filesystem::path& salida) {
    modelos::Parametros347 p;
    p.DFecha = {2023, 1, 1};
    p.HFecha = {2023, 12, 31};
    p.Ejercicio = "2023";
    p.DirExportacion = salida;
    return p;
}

class InformeAnota : public modelos::Informe {
  public:
    void Inicia(long long maximo) override {
        this->maximo = maximo;
        avance = 0;
    }
    void Avanza(long long pasos) override { avance += pasos; }
    void Aviso(const std::string& m) override { avisos.push_back(m); }
    long long maximo = -1, avance = 0;
    std::vector<std::string> avisos;
};

// The records of a return file, without their CR LF; fails the test when a
// record is not 500 positions followed by CR LF.
inline std::vector<std::string> Registros347(const std::filesystem::path& fichero) {
    const std::string todo = LeeFichero(fichero);
    std::vector<std::string> r;
    EXPECT_EQ(todo.size() % 502, 0u) << "tamaño " << todo.size();
    for (std::size_t i = 0; i + 502 <= todo.size(); i += 502) {
        EXPECT_EQ(todo.substr(i + 500, 2), "\r\n") << "registro " << r.size() + 1;
        r.push_back(todo.substr(i, 500));
    }
    return r;
}

// The fields of a declared-party record, as UTF-8 text.
inline std::map<std::string, std::string> Campos(const std::string& registro) {
    std::map<std::string, std::string> r;
    for (auto& [nombre, bytes] : modelos::LeeRegistro(modelos::DisenoDeclarado347(), registro))
        r[nombre] = modelos::Cp1252AUtf8(bytes);
    return r;
}

// Checks that the declarant record (the first) counts the declared-party
// records that follow and sums their yearly amounts as they are written.
inline void TotalesCuadran(const std::vector<std::string>& registros) {
    ASSERT_FALSE(registros.empty());
    long long centimos = 0;
    for (std::size_t i = 1; i < registros.size(); ++i) {
        const long long importe = std::stoll(registros[i].substr(83, 15));
        centimos += registros[i][82] == 'N' ? -importe : importe;
    }
    char esperado[32];
    std::snprintf(esperado, sizeof esperado, "%09zu%c%015lld", registros.size() - 1,
                  centimos < 0 ? 'N' : ' ', centimos < 0 ? -centimos : centimos);
    EXPECT_EQ(registros[0].substr(135, 25), esperado);
}

// The declared-party record of a key and NIF; empty when the file has none.
inline std::string RegistroDe(const std::vector<std::string>& registros, const std::string& clave,
                              const std::string& nif) {
    for (const auto& r : registros)
        if (r[0] == '2' && r.substr(81, 1) == clave && modelos::Recorta(r.substr(17, 9)) == nif)
            return r;
    return {};
}

// One scratch row, each column as text: "<null>" for null, amounts with 15
// significant digits; empty when there is no such row.
inline std::map<std::string, std::string> FilaAuxiliar(modelos::db::Conexion& con,
                                                       const std::string& clave,
                                                       const std::string& nif) {
    auto q = con.Selecciona(
        "SELECT * FROM AuxiliarRegistrosIvaExportacion WHERE CLAVECODIGO = ? AND NIFDECLARADO = ?",
        {clave, nif});
    std::map<std::string, std::string> r;
    if (!q.Siguiente()) return r;
    for (int i = 0; i < q.NumColumnas(); ++i) {
        if (q.EsNulo(i)) {
            r[q.NombreColumna(i)] = "<null>";
            continue;
        }
        auto v = q.Lee(i);
        if (auto* d = std::get_if<double>(&v)) {
            char texto[64];
            std::snprintf(texto, sizeof texto, "%.15g", *d);
            r[q.NombreColumna(i)] = texto;
        } else {
            r[q.NombreColumna(i)] = q.Texto(i);
        }
    }
    return r;
}

}  // namespace pruebas
