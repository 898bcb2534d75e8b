/*
 * Records each fsync and fdatasync the program makes once ObservarSincronias has named a path: the
 * synced file's device, its inode, whether it is a folder, and the inode found at that path at
 * that moment. ObservarSincronias also clears earlier records, and Sincronias returns a copy of
 * them. One mutex guards all three globals.
 */
#include "sincronia.h"

#include <QByteArray>
#include <QFile>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace zembo::teste {
namespace {

std::mutex g_mutex;
QByteArray g_caminho;
std::vector<Sincronia> g_vistas;

void Registrar(int fd) {
    std::lock_guard lock(g_mutex);
    // Until a path is named, syncs go unrecorded.
    if (g_caminho.isEmpty()) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return;
    Sincronia s{st.st_dev, st.st_ino, S_ISDIR(st.st_mode), 0};
    struct stat alvo {};
    // noCaminho stays 0 when nothing is at the path. Otherwise a test can compare it with the
    // synced inode.
    if (::stat(g_caminho.constData(), &alvo) == 0) s.noCaminho = alvo.st_ino;
    g_vistas.push_back(s);
}

template <typename F>
F Original(const char* nome) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nome));
}

}  // namespace

void ObservarSincronias(const QString& caminho) {
    std::lock_guard lock(g_mutex);
    g_caminho = QFile::encodeName(caminho);
    g_vistas.clear();
}

std::vector<Sincronia> Sincronias() {
    std::lock_guard lock(g_mutex);
    return g_vistas;
}

}  // namespace zembo::teste

// The program's own calls reach these first; each then does the real work.
extern "C" int fsync(int fd) {
    static const auto original = zembo::teste::Original<int (*)(int)>("fsync");
    zembo::teste::Registrar(fd);
    return original(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto original = zembo::teste::Original<int (*)(int)>("fdatasync");
    zembo::teste::Registrar(fd);
    return original(fd);
}
