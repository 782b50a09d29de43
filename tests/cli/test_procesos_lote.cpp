// How the batch runs its workers and reads what they say, including workers
// that die on the way.
#include <gtest/gtest.h>

#include <csignal>
#include <set>

#include "cli/lote_protocolo.h"
#include "cli/procesos.h"

using modelos::ProcesoTerminado;
using modelos::ResultadoModelo;

namespace {

// Runs each script as /bin/sh -c through EjecutaProcesos and files every report under its indice,
// so results come back in script order whatever order the children end in.
std::vector<ProcesoTerminado> Corre(const std::vector<std::string>& guiones, int paralelos) {
    std::vector<std::vector<std::string>> args;
    for (const auto& g : guiones) args.push_back({"-c", g});
    std::vector<ProcesoTerminado> r(guiones.size());
    std::set<size_t> vistos;
    modelos::EjecutaProcesos("/bin/sh", args, paralelos, [&](const ProcesoTerminado& t) {
        // A duplicate report fails this insert, and the size check after the run catches a missing
        // one.
        EXPECT_TRUE(vistos.insert(t.indice).second);
        r[t.indice] = t;
    });
    EXPECT_EQ(vistos.size(), guiones.size());
    return r;
}

TEST(ProcesosLote, EachChildIsReportedWithItsOutputAndHowItEnded) {
    // printf pads 0 to width 65536, so the last child writes exactly 65536 bytes.
    auto r = Corre({"echo uno; echo dos >&2", "exit 3", "kill -SEGV $$", "printf '%065536d' 0"}, 2);
    EXPECT_EQ(r[0].salida, "uno\ndos\n");
    EXPECT_EQ(r[0].estado, 0);
    EXPECT_EQ(r[1].estado, 3);
    EXPECT_EQ(r[2].senal, SIGSEGV);
    // A child killed by a signal reports estado -1, with the signal in senal.
    EXPECT_EQ(r[2].estado, -1);
    EXPECT_EQ(r[3].salida.size(), 65536u);  // more than a pipe holds at once
}

TEST(ProcesosLote, ReturnsAWorkerNeverReportedFailWithTheWayItEnded) {
    ResultadoModelo escrito;
    escrito.modelo = "347";
    escrito.fichero = "007-2023/OP2023.347";
    escrito.registros = 12;
    escrito.estado = modelos::kEscrito;
    escrito.avisos = {"La línea 3\tno cabe", "Otra\r\nmás"};
    ProcesoTerminado t;
    // Stray output, one whole result line for 347, then a 303 line cut short before the crash.
    t.salida = "libmdb: aviso\n" + modelos::LineaResultado(escrito) + "=\t303\tcort";
    t.senal = SIGSEGV;
    auto filas = modelos::ResultadosDeTrabajador(t, 7, {"347", "303"});
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].empresa, 7);
    EXPECT_EQ(filas[0].estado, modelos::kEscrito);
    EXPECT_EQ(filas[0].fichero, escrito.fichero);
    EXPECT_EQ(filas[0].registros, 12);
    // Each tab becomes one space and CR LF becomes two, so a warning stays within its line.
    EXPECT_EQ(filas[0].avisos, (std::vector<std::string>{"La línea 3 no cabe", "Otra  más"}));
    // The 303 never got a whole line, so it fails, and its message carries the signal and the
    // worker's output.
    EXPECT_EQ(filas[1].estado, modelos::kFallido);
    EXPECT_EQ(filas[1].errores, 1);
    EXPECT_NE(filas[1].mensaje.find("señal 11"), std::string::npos) << filas[1].mensaje;
    EXPECT_NE(filas[1].mensaje.find("libmdb: aviso"), std::string::npos) << filas[1].mensaje;
}

}  // namespace
