#include "cli/procesos.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>

extern char** environ;

namespace modelos {

namespace {

struct Hijo {
    size_t indice;
    pid_t pid;
    int lectura;  // our end of its output pipe
    std::string salida;
};

// Starts one child with its standard output and error on a new pipe; the pipe
// is closed on exec so that no other child inherits it and every reader sees
// end-of-file when its own child is gone.
bool Lanza(const std::string& programa, const std::vector<std::string>& args, Hijo& hijo) {
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programa.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDERR_FILENO);
    int r = ::posix_spawn(&hijo.pid, programa.c_str(), &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    ::close(tubo[1]);
    if (r != 0) {
        ::close(tubo[0]);
        return false;
    }
    hijo.lectura = tubo[0];
    return true;
}

ProcesoTerminado Espera(Hijo& hijo) {
    ::close(hijo.lectura);
    int st = 0;
    while (::waitpid(hijo.pid, &st, 0) < 0 && errno == EINTR) {
    }
    ProcesoTerminado t;
    t.indice = hijo.indice;
    t.salida = std::move(hijo.salida);
    if (WIFEXITED(st)) t.estado = WEXITSTATUS(st);
    if (WIFSIGNALED(st)) t.senal = WTERMSIG(st);
    return t;
}

// Reads what is ready from each child; true when the child closed its output.
bool Lee(Hijo& hijo) {
    char buf[8192];
    ssize_t n = ::read(hijo.lectura, buf, sizeof buf);
    if (n > 0) {
        hijo.salida.append(buf, static_cast<size_t>(n));
        return false;
    }
    return n == 0 || (errno != EINTR && errno != EAGAIN);
}

}  // namespace

void EjecutaProcesos(const std::string& programa,
                     const std::vector<std::vector<std::string>>& argumentos, int paralelos,
                     const std::function<void(const ProcesoTerminado&)>& terminado) {
    if (paralelos < 1) paralelos = 1;
    std::vector<Hijo> activos;
    size_t siguiente = 0;
    while (siguiente < argumentos.size() || !activos.empty()) {
        while (siguiente < argumentos.size() && static_cast<int>(activos.size()) < paralelos) {
            Hijo h{siguiente, 0, -1, {}};
            if (Lanza(programa, argumentos[siguiente], h)) {
                activos.push_back(std::move(h));
            } else {
                ProcesoTerminado t;
                t.indice = siguiente;
                t.estado = 127;
                t.salida = "No se puede iniciar " + programa + ".\n";
                terminado(t);
            }
            ++siguiente;
        }
        if (activos.empty()) continue;
        std::vector<pollfd> fds;
        for (const auto& h : activos) fds.push_back({h.lectura, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            // Nothing sensible is left to wait on: let the children finish and report them.
            for (auto& h : activos) terminado(Espera(h));
            return;
        }
        for (size_t i = activos.size(); i-- > 0;) {
            if (!fds[i].revents) continue;
            if (!Lee(activos[i])) continue;
            terminado(Espera(activos[i]));
            activos.erase(activos.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace modelos
