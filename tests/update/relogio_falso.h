#pragma once
// The downloader counts its time-outs on the program's clock (plat::Clock,
// the system's monotonic clock). Tests move that clock forward instead of
// waiting: for the thread that calls AvancarRelogio only (the window's), so
// the local server's own pacing keeps the real time. The clock never goes
// back; the window thread's timers that fall due in the jump fire at once.

namespace zembo::teste {

void AvancarRelogio(double segundos);

}  // namespace zembo::teste
