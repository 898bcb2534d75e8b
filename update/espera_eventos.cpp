#include "update/espera_eventos.h"

#include "platform/timing.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

namespace zembo {

EsperaDeEventos::EsperaDeEventos(int tickMs) {
    // The tick only wakes the dispatcher; it has nothing to do itself.
    m_tick.setTimerType(Qt::CoarseTimer);
    m_tick.start(tickMs);
}

void EsperaDeEventos::Passo() {
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
        plat::DoEvents();
    }
}

}  // namespace zembo
