/*
 * Ends the process with _exit after flushing every C stdio stream; a hook stored here runs first,
 * for tests.
 */
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace plat {
namespace {
std::function<void(int)> g_hook;
}

void ExitProcess(int code) {
    if (g_hook) g_hook(code);
    std::fflush(nullptr);
    ::_exit(code);
}

void SetExitProcessHook(std::function<void(int)> hook) { g_hook = std::move(hook); }

}  // namespace plat
