#pragma once
// A file system without files that have no name, on request: while the
// environment variable ZEMBO_TESTE_SEM_TMPFILE is set, every open asking
// for such a file (O_TMPFILE) fails as on a file system that does not
// support it, so the program (and the toolkit) fall back to named files. Include
// in exactly one source file of a program: the program's own calls reach
// these first, and each then does the real work.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>

namespace zembo::teste {

inline constexpr char kSemTmpfile[] = "ZEMBO_TESTE_SEM_TMPFILE";

using Abrir = int (*)(int, const char*, int, ...);

inline int AbrirEm(Abrir original, int pasta, const char* caminho, int modo, va_list& resto) {
    const bool criando = (modo & O_CREAT) != 0 || (modo & O_TMPFILE) == O_TMPFILE;
    const mode_t permissoes = criando ? static_cast<mode_t>(va_arg(resto, unsigned)) : 0;
    if ((modo & O_TMPFILE) == O_TMPFILE && std::getenv(kSemTmpfile)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return original(pasta, caminho, modo, permissoes);
}

}  // namespace zembo::teste

extern "C" int open(const char* caminho, int modo, ...) {
    static const auto original = reinterpret_cast<zembo::teste::Abrir>(::dlsym(RTLD_NEXT, "openat"));
    va_list resto;
    va_start(resto, modo);
    const int r = zembo::teste::AbrirEm(original, AT_FDCWD, caminho, modo, resto);
    va_end(resto);
    return r;
}

extern "C" int open64(const char* caminho, int modo, ...) {
    static const auto original = reinterpret_cast<zembo::teste::Abrir>(::dlsym(RTLD_NEXT, "openat64"));
    va_list resto;
    va_start(resto, modo);
    const int r = zembo::teste::AbrirEm(original, AT_FDCWD, caminho, modo, resto);
    va_end(resto);
    return r;
}

extern "C" int openat(int pasta, const char* caminho, int modo, ...) {
    va_list resto;
    va_start(resto, modo);
    static const auto original = reinterpret_cast<zembo::teste::Abrir>(::dlsym(RTLD_NEXT, "openat"));
    const int r = zembo::teste::AbrirEm(original, pasta, caminho, modo, resto);
    va_end(resto);
    return r;
}

extern "C" int openat64(int pasta, const char* caminho, int modo, ...) {
    va_list resto;
    va_start(resto, modo);
    static const auto original = reinterpret_cast<zembo::teste::Abrir>(::dlsym(RTLD_NEXT, "openat64"));
    const int r = zembo::teste::AbrirEm(original, pasta, caminho, modo, resto);
    va_end(resto);
    return r;
}
