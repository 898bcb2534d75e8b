#pragma once
// The two routines through which the game reads and writes its stored texts.
// Each tries the registry under the root given, then once more under
// HKEY_CURRENT_USER, then turns to the per-application settings store
// (application: the product title; section: the key path; key: the value
// name). Neither reports an error.

#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"

#include <QString>

namespace zembo {

// The stored text when one is found and not empty, else padrao (a padrao of
// "true" in any letter case counts as "1"). raiz becomes CurrentUser whenever
// the first attempt fails. A REG_DWORD reads as its decimal text; other types
// than REG_SZ read as the default. Opens the key for reading only.
QString GetValorReg(plat::reg::Root& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao);
QString GetValorReg(plat::reg::Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao);

// Stores dados as REG_SZ, creating every missing level of caminho. True when
// the registry took it, or when the settings store's copy reads back equal;
// false when the registry refused and the value already held dados, or when
// nothing took it. raiz may become CurrentUser as with GetValorReg.
bool GravaValorReg(plat::reg::Root& raiz, const QString& caminho, const QString& nomevalor, const QString& dados);
bool GravaValorReg(plat::reg::Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& dados);

// Makes the calls above, while it lives, one reading (Leitura) or one save
// (Gravacao) of HKEY_CURRENT_USER and of the settings store: they read each
// once, and the changes are written when it ends (or at Conclui), each store
// in one replacement of its file. For Gravacao the registry is read under the
// lock of its writers, held to the end, so that what another game saved
// before is seen and kept, and nothing can be saved in between. A write that
// a store refuses is lost quietly, as with GravaValorReg.
class LoteReg {
public:
    enum class Uso { Leitura, Gravacao };
    explicit LoteReg(Uso uso);
    ~LoteReg();
    LoteReg(const LoteReg&) = delete;
    LoteReg& operator=(const LoteReg&) = delete;

    void Conclui();

private:
    plat::reg::Transaction registro_;
    plat::SettingsBatch ajustes_;
};

}  // namespace zembo
