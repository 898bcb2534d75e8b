#pragma once
// The folder that holds every file a test run makes. It lies in memory where
// the system offers a writable tmpfs (/dev/shm), so that the program's syncs
// to disk cost nothing there, else in the usual temporary folder. TMPDIR
// points into it for the whole run, so every QTemporaryDir of the tests and
// every child process they start lands there; it goes when the run ends, and
// what a run that crashed left behind goes at the start of a later one.

#include <QString>

namespace zembo::testing {

class RunFolder {
public:
    RunFolder();
    ~RunFolder();  // removes the folder and everything in it
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // Empty when no folder could be made.
    const QString& path() const { return path_; }

private:
    QString path_;
};

}  // namespace zembo::testing
