#pragma once
// The two routines through which the game reads and writes its stored texts.
// Each tries the registry under the root given, then once more under
// HKEY_CURRENT_USER, then turns to the per-application settings store
// (application: the product title; section: the key path; key: the value
// name). Neither reports an error.
//
// The settings store holds only what the registry could not take, so what it
// holds is newer than the registry's copy: a read lays it over the registry's
// values, and the next save that the registry takes folds it back in and
// empties it. Whatever a save stored, in either store, the next read shows.
// The store as an earlier version kept it is read too: over the registry when
// it was written after the registry's file, else only where the registry
// holds nothing; the next save retires it.

#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"

#include <QString>

#include <memory>
#include <vector>

namespace zembo {

// The stored text when one is found and not empty, else padrao (a padrao of
// "true" in any letter case counts as "1"). raiz becomes CurrentUser whenever
// the first attempt fails. A REG_DWORD reads as its decimal text; other types
// than REG_SZ read as the default. Opens the key for reading only. A text the
// settings store holds stands in for the registry's, with the same limits
// (cut at a zero byte; 1024 bytes or more read as missing).
QString GetValorReg(plat::reg::Root& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao);
QString GetValorReg(plat::reg::Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao);

// Stores dados as REG_SZ, creating every missing level of caminho. True when
// the registry took it, or when the settings store's copy reads back equal;
// false when the registry refused and the value already held dados, or when
// nothing took it. raiz may become CurrentUser as with GetValorReg.
// Inside a save (LoteReg Gravacao) the text is kept when the save ends, and
// the save tells whether it was.
bool GravaValorReg(plat::reg::Root& raiz, const QString& caminho, const QString& nomevalor, const QString& dados);
bool GravaValorReg(plat::reg::Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& dados);

// Makes the calls above, while it lives, one reading (Leitura) or one save
// (Gravacao) of HKEY_CURRENT_USER and of the settings store: they read each
// once, and the changes are written when it ends (or at Conclui), each store
// in one replacement of its file. For Gravacao both are read under the locks
// of their writers (the registry's first), held to the end, so that what
// another game saved before is seen and kept, and nothing can be saved in
// between.
// A LoteReg begun while another lives joins it, except a Gravacao inside a
// Leitura: that one is a save of its own, read afresh under the locks.
class LoteReg {
public:
    enum class Uso { Leitura, Gravacao };
    explicit LoteReg(Uso uso);
    ~LoteReg();
    LoteReg(const LoteReg&) = delete;
    LoteReg& operator=(const LoteReg&) = delete;

    // Ends the save: the registry takes what was written, with what the
    // settings store held; what the registry cannot take (refused at once,
    // or its file could not be replaced) goes to the settings store. True
    // when every text written is kept in one of them (or nothing was
    // written, or this LoteReg only reads or joined another); false when some
    // text was stored nowhere.
    bool Conclui();

    struct Estado;

private:
    plat::reg::Transaction registro_;
    plat::SettingsBatch ajustes_;
    std::unique_ptr<Estado> estado_;  // null when joined to another
};

}  // namespace zembo
