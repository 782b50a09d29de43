/*
 * Sends standard error to a temporary file while any AvisosMdb lives, through one process-wide
 * capture guarded by a mutex and counted by its users. The first constructor starts the capture,
 * the last destructor flushes and puts the saved descriptor back, and Texto reads what the file
 * holds so far and turns it into one trimmed line.
 */
#include "db/avisos_mdb.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace modelos::db {
namespace {

// Texto gathers at most about 4 × 300 = 1200 raw bytes, then keeps 300 characters of the joined
// line.
constexpr std::size_t kMaximo = 300;

// The capture every live AvisosMdb shares.
struct Captura {
    std::mutex mutex;
    int usuarios = 0;
    int original = -1;             // standard error as it was, while captured
    std::FILE* fichero = nullptr;  // where it goes meanwhile
};

Captura& Compartida() {
    static Captura c;
    return c;
}

void Empieza(Captura& c) {
    std::fflush(stderr);
    c.fichero = std::tmpfile();
    if (!c.fichero) return;
    // Saves the real standard error on a close-on-exec descriptor; if that or the redirection
    // fails, both are undone and fichero stays null, so nothing is captured.
    c.original = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (c.original < 0 || ::dup2(::fileno(c.fichero), STDERR_FILENO) < 0) {
        if (c.original >= 0) ::close(c.original);
        c.original = -1;
        std::fclose(c.fichero);
        c.fichero = nullptr;
    }
}

void Termina(Captura& c) {
    if (!c.fichero) return;
    std::fflush(stderr);
    ::dup2(c.original, STDERR_FILENO);
    ::close(c.original);
    c.original = -1;
    std::fclose(c.fichero);
    c.fichero = nullptr;
}

// The caught text as one line.
std::string UnaLinea(const std::string& bruto) {
    std::string r;
    bool separa = false;
    for (char ch : bruto) {
        if (ch == '\n' || ch == '\r') {
            // A run of line breaks gives one "; ", and leading ones none: "a\r\n\nb\n" becomes "a;
            // b".
            separa = !r.empty();
            continue;
        }
        if (separa) r += "; ";
        separa = false;
        r += ch;
    }
    while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.pop_back();
    if (r.size() > kMaximo) r = r.substr(0, kMaximo) + "...";
    return r;
}

}  // namespace

AvisosMdb::AvisosMdb() {
    Captura& c = Compartida();
    std::lock_guard<std::mutex> bloqueo(c.mutex);
    if (c.usuarios++ == 0) Empieza(c);
}

AvisosMdb::~AvisosMdb() {
    Captura& c = Compartida();
    std::lock_guard<std::mutex> bloqueo(c.mutex);
    if (--c.usuarios == 0) Termina(c);
}

std::string AvisosMdb::Texto() const {
    Captura& c = Compartida();
    std::lock_guard<std::mutex> bloqueo(c.mutex);
    if (!c.fichero) return {};
    std::fflush(stderr);
    const int fd = ::fileno(c.fichero);
    std::string bruto;
    char trozo[512];
    for (off_t desde = 0; bruto.size() < 4 * kMaximo;) {
        // pread takes its own offset, so the write position that standard error keeps in the file
        // does not move.
        const ssize_t n = ::pread(fd, trozo, sizeof trozo, desde);
        if (n <= 0) break;
        bruto.append(trozo, static_cast<std::size_t>(n));
        desde += n;
    }
    return UnaLinea(bruto);
}

}  // namespace modelos::db
