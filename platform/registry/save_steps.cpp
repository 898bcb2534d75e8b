/*
 * Keeps one process-wide hook, set by SetSaveStepHook and called by AtSaveStep at each step of a
 * save; with no hook set, a step only tests an empty std::function.
 */
#include "platform/registry/save_steps.h"

namespace plat::reg {
namespace {

// A function-local static, so the hook is constructed on first use, even from another file's
// static initialisation.
std::function<void(SaveStep, const QString&)>& Hook() {
    static std::function<void(SaveStep, const QString&)> hook;
    return hook;
}

}  // namespace

const char* SaveStepName(SaveStep step) {
    switch (step) {
    case SaveStep::Lock: return "lock";
    case SaveStep::Wait: return "wait";
    case SaveStep::Read: return "read";
    case SaveStep::Write: return "write";
    case SaveStep::Rename: return "rename";
    case SaveStep::KeepAside: return "keep-aside";
    case SaveStep::Remove: return "remove";
    case SaveStep::Value: return "value";
    }
    return "?";
}

void SetSaveStepHook(std::function<void(SaveStep, const QString&)> hook) { Hook() = std::move(hook); }

void AtSaveStep(SaveStep step, const QString& path) {
    if (Hook()) Hook()(step, path);
}

}  // namespace plat::reg
