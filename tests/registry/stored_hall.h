#pragma once
// Arranges a stored hall of fame: the ten ranks of a Module1 as they are,
// written through the registry routines in one save, as the game that set
// them would have left them.

#include "game/support/config.h"
#include "game/support/module1.h"
#include "game/support/registro.h"
#include "platform/registry/current_user.h"

namespace regtest {

inline bool StoreHall(const zembo::Module1& m) {
    plat::reg::CurrentUser save(plat::reg::Purpose::Write);
    const QString hall = zembo::ChaveHallDaFama();
    for (int k = 1; k <= zembo::kHallSize; ++k) {
        zembo::GravaValorReg(plat::reg::Root::CurrentUser, hall, "n" + QString::number(k), m.recnomes[k]);
        zembo::GravaValorReg(plat::reg::Root::CurrentUser, hall, "p" + QString::number(k),
                             QString::number(m.recpontos[k]));
    }
    return save.Commit();
}

}  // namespace regtest
