#include "platform/registry/newest_copies.h"

#include <limits>

namespace plat::reg {
namespace {

// One file's copy of a key.
struct Held {
    Source source;
    file::SaveNumber number;
    const std::vector<file::Value>* values;
};

struct Gathered {
    QStringList path;
    std::vector<Held> held;  // the registry's first, then the store's, then the INI's
};

bool Numbered(const file::SaveNumber& n) { return n.value > 0 || n.unreadable; }

// A number that cannot be read counts as higher than any that can.
std::uint64_t Rank(const file::SaveNumber& n) {
    return n.unreadable ? std::numeric_limits<std::uint64_t>::max() : n.value;
}

// The settings store of the earlier version counted while it named the
// registry's "@generation"; a line that cannot be read does not make it older.
bool EarlierStoreCounts(const file::Contents& registry, const file::Contents& store) {
    return store.generation == registry.generation || store.generationUnreadable || registry.generationUnreadable;
}

// The earlier versions' rules, value by value: the registry's, the INI's over
// them where it is the newer or they lack the value, the store's over both.
std::vector<file::Value> Layered(const std::vector<Held>& held, bool legacyOverRegistry) {
    const std::vector<file::Value>* registry = nullptr;
    for (const Held& h : held) {
        if (h.source == Source::Registry) registry = h.values;
    }
    std::vector<file::Value> values = registry ? *registry : std::vector<file::Value>{};
    for (const Held& h : held) {
        if (h.source != Source::Legacy) continue;
        for (const file::Value& v : *h.values) {
            if (legacyOverRegistry || !registry || !file::FindValue(*registry, v.name)) file::PutValue(values, v);
        }
    }
    for (const Held& h : held) {
        if (h.source != Source::Store) continue;
        for (const file::Value& v : *h.values) file::PutValue(values, v);
    }
    return values;
}

Newest Decide(const Gathered& g, bool legacyOverRegistry) {
    Newest n;
    n.path = g.path;
    bool numbered = false;
    for (const Held& h : g.held) {
        numbered = numbered || Numbered(h.number);
        if (h.number.unreadable) {
            (h.source == Source::Registry ? n.unreadableInRegistry : n.unreadableInStore) = true;
        } else {
            n.highest = std::max(n.highest, h.number.value);
        }
    }
    if (!numbered && g.held.size() > 1) {
        n.source = Source::Layered;
        n.values = Layered(g.held, legacyOverRegistry);
        return n;
    }
    const Held* best = &g.held.front();
    for (const Held& h : g.held) {
        if (Rank(h.number) > Rank(best->number)) best = &h;  // a tie stays with the earlier: the registry
    }
    n.source = best->source;
    n.number = best->number;
    n.values = *best->values;
    return n;
}

}  // namespace

QString FoldedPath(const QStringList& path) { return path.join('\\').toCaseFolded(); }

NewestCopies::NewestCopies(const ReadCopies& read) {
    std::vector<Gathered> gathered;
    QHash<QString, std::size_t> at;
    const auto add = [&](const QStringList& path, const Held& held) {
        const QString folded = FoldedPath(path);
        auto found = at.constFind(folded);
        if (found == at.constEnd()) {
            found = at.insert(folded, gathered.size());
            gathered.push_back(Gathered{path, {}});
        }
        gathered[*found].held.push_back(held);
    };
    const auto addFile = [&](const file::Contents& contents, Source source, bool unnumberedCount) {
        for (const file::Key& key : contents.keys) {
            if (!Numbered(key.save) && (key.values.empty() || !unnumberedCount)) continue;
            add(key.path, Held{source, key.save, &key.values});
        }
    };
    if (read.registry) addFile(*read.registry, Source::Registry, true);
    if (read.store) addFile(*read.store, Source::Store, read.registry && EarlierStoreCounts(*read.registry, *read.store));

    // The INI's values, gathered by key.
    std::vector<std::pair<QStringList, std::vector<file::Value>>> legacyKeys;
    if (read.legacy) {
        QHash<QString, std::size_t> legacyAt;
        for (const Setting& s : read.legacy->settings) {
            const QStringList path = s.section.split('\\', Qt::SkipEmptyParts);
            const QString folded = FoldedPath(path);
            auto found = legacyAt.constFind(folded);
            if (found == legacyAt.constEnd()) {
                found = legacyAt.insert(folded, legacyKeys.size());
                legacyKeys.emplace_back(path, std::vector<file::Value>{});
            }
            file::PutValue(legacyKeys[*found].second, file::Value{s.key, kRegSz, s.value.toUtf8() + QByteArray(1, '\0')});
        }
    }
    for (const auto& [path, values] : legacyKeys) add(path, Held{Source::Legacy, {}, &values});

    keys_.reserve(gathered.size());
    for (const Gathered& g : gathered) {
        index_.insert(FoldedPath(g.path), keys_.size());
        keys_.push_back(Decide(g, read.legacyOverRegistry));
    }
}

const Newest* NewestCopies::Find(const QStringList& path) const {
    const auto found = index_.constFind(FoldedPath(path));
    return found == index_.constEnd() ? nullptr : &keys_[*found];
}

}  // namespace plat::reg
