/*
 * Remembers the value each environment variable had before a test first changed it, and puts every
 * one back, or removes it again, on Restore or destruction.
 */
#pragma once
// Environment variables changed for one test and put back afterwards.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <map>
#include <optional>
#include <string>

namespace zembo::testing {

class ScopedEnv {
public:
    ScopedEnv() = default;
    ~ScopedEnv() { Restore(); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    void Set(const char* name, const QString& value) {
        Remember(name);
        qputenv(name, value.toUtf8());
    }
    // The user's folders (settings, data, cache) under one test folder.
    void SetUserFolders(const QString& home) {
        Set("XDG_CONFIG_HOME", home + "/config");
        Set("XDG_DATA_HOME", home + "/data");
        Set("XDG_CACHE_HOME", home + "/cache");
    }
    void Unset(const char* name) {
        Remember(name);
        qunsetenv(name);
    }
    // Clearing the saved values after restoring makes a second call, such as the destructor's, do
    // nothing.
    void Restore() {
        for (const auto& [name, value] : saved_) {
            if (value) qputenv(name.c_str(), *value);
            else qunsetenv(name.c_str());
        }
        saved_.clear();
    }

private:
    // Only a name's first change is remembered, so setting it twice still restores the value from
    // before the test; an absent variable is saved as nullopt.
    void Remember(const char* name) {
        if (!saved_.count(name)) {
            saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
        }
    }

    std::map<std::string, std::optional<QByteArray>> saved_;
};

}  // namespace zembo::testing
