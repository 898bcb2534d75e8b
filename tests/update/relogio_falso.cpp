#include "relogio_falso.h"

#include <dlfcn.h>
#include <time.h>

#include <cmath>

namespace zembo::teste {
namespace {

// Nanoseconds added to this thread's monotonic clocks.
thread_local long long t_adiantado = 0;

}  // namespace

void AvancarRelogio(double segundos) {
    if (segundos > 0) t_adiantado += static_cast<long long>(std::llround(segundos * 1e9));
}

}  // namespace zembo::teste

// Every reading of the clock in this program reaches this first (the
// standard library's steady clock and Qt's timers alike), then the real one.
extern "C" int clock_gettime(clockid_t relogio, struct timespec* agora) {
    static const auto original = reinterpret_cast<int (*)(clockid_t, struct timespec*)>(::dlsym(RTLD_NEXT, "clock_gettime"));
    const int r = original(relogio, agora);
    const long long adiantado = zembo::teste::t_adiantado;
    if (r != 0 || adiantado == 0) return r;
    switch (relogio) {
        case CLOCK_MONOTONIC:
        case CLOCK_MONOTONIC_RAW:
        case CLOCK_MONOTONIC_COARSE:
        case CLOCK_BOOTTIME: {
            const long long ns = agora->tv_nsec + adiantado % 1000000000LL;
            agora->tv_sec += static_cast<time_t>(adiantado / 1000000000LL + ns / 1000000000LL);
            agora->tv_nsec = static_cast<long>(ns % 1000000000LL);
            break;
        }
        default: break;
    }
    return r;
}
