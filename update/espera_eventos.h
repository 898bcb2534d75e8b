#pragma once
// A blocking wait that keeps the program's windows alive without burning the
// processor: each pass handles the events that are waiting, or sleeps until
// one arrives or the next tick comes (so the caller can look at its clock).

#include <QTimer>

namespace zembo {

class EsperaDeEventos {
public:
    explicit EsperaDeEventos(int tickMs = 100);
    EsperaDeEventos(const EsperaDeEventos&) = delete;
    EsperaDeEventos& operator=(const EsperaDeEventos&) = delete;

    void Passo();

private:
    QTimer m_tick;
};

}  // namespace zembo
