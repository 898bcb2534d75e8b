#pragma once
#include <functional>

namespace plat {

// Ends the process at once with the exit code, wherever the program stands;
// nothing after it runs. Output streams are flushed first.
[[noreturn]] void ExitProcess(int code);

// For tests: called in place of ending the process (it must not return
// normally; throwing is fine).
void SetExitProcessHook(std::function<void(int)> hook);

}  // namespace plat
