#pragma once
// The two routines through which the game reads and writes its stored texts.
// Each tries the registry under the root given, then once more under
// HKEY_CURRENT_USER, then turns to the per-application settings store.
// Neither reports an error.
//
// Under HKEY_CURRENT_USER the registry and the settings store are one set of
// values, kept by the rule of platform/registry/current_user.h: a read shows
// what the newest save stored, in either of them. Both routines work inside
// the reading or save (plat::reg::CurrentUser) this thread has begun, or in
// one of their own.

#include "platform/registry/registry.h"

#include <QString>

namespace zembo {

// The stored text when one is found and not empty, else padrao (a padrao of
// "true" in any letter case counts as "1"). raiz becomes CurrentUser whenever
// the first attempt fails. A REG_DWORD reads as its decimal text; other types
// than REG_SZ read as the default; a value of 1024 bytes or more reads as
// missing. Opens the key for reading only.
QString GetValorReg(plat::reg::Root& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao);
QString GetValorReg(plat::reg::Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& padrao);

// Stores dados as REG_SZ, creating every missing level of caminho. True when
// it is stored (in the registry, or in the settings store when the registry
// refuses it); false when the registry refused and the value already held
// dados, or when nothing took it. raiz may become CurrentUser as with
// GetValorReg. Inside a save begun by the caller, the text is stored when
// that save commits, and the save tells whether it was.
bool GravaValorReg(plat::reg::Root& raiz, const QString& caminho, const QString& nomevalor, const QString& dados);
bool GravaValorReg(plat::reg::Root&& raiz, const QString& caminho, const QString& nomevalor, const QString& dados);

}  // namespace zembo
