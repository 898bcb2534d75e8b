#pragma once
// The steps a save takes, by name, so that a test can stop a save between
// two of them: another program changing a file's rights, or saving, at that
// very moment. Without a hook a step costs one call.

#include <QString>

#include <functional>

namespace plat::reg {

enum class SaveStep {
    Lock,       // before a lock file is opened and locked
    Wait,       // another program holds that lock: the save waits for it
    Read,       // before a stored file is opened for reading
    Write,      // before the next version of a file is written
    Rename,     // before it is put in the file's place
    KeepAside,  // before a damaged file is kept aside
    Remove,     // before a file is removed
    Value,      // a value is taken into the save (the "path" is its name)
};

const char* SaveStepName(SaveStep step);

// The hook runs at every step, on the thread that saves, with the file the
// step is about.
void SetSaveStepHook(std::function<void(SaveStep, const QString& path)> hook);
void AtSaveStep(SaveStep step, const QString& path);

}  // namespace plat::reg
