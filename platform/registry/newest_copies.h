#pragma once
// Which copy of each key a load shows, by the rule of current_user.h, from
// the files as they were read. Plain data in, plain data out: no file is
// touched here.

#include "platform/registry/app_settings.h"
#include "platform/registry/registry_file.h"

#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

namespace plat::reg {

// Where a key's shown copy lies. Layered: copies of earlier versions, which
// carry no number, laid over each other value by value.
enum class Source { Registry, Store, Legacy, Layered };

struct Newest {
    QStringList path;
    Source source = Source::Registry;
    file::SaveNumber number;          // the shown copy's
    std::uint64_t highest = 0;        // the highest number of any copy that can be read
    bool unreadableInRegistry = false;  // a copy whose number cannot be read lies there
    bool unreadableInStore = false;
    std::vector<file::Value> values;  // the key whole, as a load shows it
};

// What a batch read. A file that could not be read is left out (null).
struct ReadCopies {
    const file::Contents* registry = nullptr;
    const file::Contents* store = nullptr;
    const LegacySettings* legacy = nullptr;
    bool legacyOverRegistry = false;  // the INI was written after the registry's file
};

class NewestCopies {
public:
    NewestCopies() = default;
    explicit NewestCopies(const ReadCopies& read);

    const std::vector<Newest>& All() const { return keys_; }
    const Newest* Find(const QStringList& path) const;

private:
    std::vector<Newest> keys_;
    QHash<QString, std::size_t> index_;  // by path, letter case folded
};

QString FoldedPath(const QStringList& path);

}  // namespace plat::reg
