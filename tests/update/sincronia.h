#pragma once
// Every fsync and fdatasync of this test program, seen on its way to the
// system while a path is watched: which file or folder was synced and what
// stood at the watched path at that moment. Tells a test whether data
// reached the disk before a rename put them in place.

#include <QString>

#include <sys/types.h>

#include <vector>

namespace zembo::teste {

struct Sincronia {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    bool pasta = false;
    ino_t noCaminho = 0;  // inode at the watched path then (0: nothing there)
};

// Starts recording afresh, watching caminho; an empty path stops it.
void ObservarSincronias(const QString& caminho);
std::vector<Sincronia> Sincronias();

}  // namespace zembo::teste
