#pragma once
// A tiny reference model of the stores' rule (platform/registry/current_user.h)
// for the game's two keys, the options and the hall of fame: each file holds
// a copy of a key with the number of the save that wrote it, a load shows the
// copy with the highest (one that cannot be read the highest of all, the
// registry's on a tie), and a save writes into one file the key it changes,
// under the next number, with every key whose newest copy lay elsewhere.
// Copies of earlier versions carry no number; between those alone, the INI
// counts over the registry where it is the newer, and the settings store
// over both while it names the registry's generation.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

namespace storesmodel {

enum class Group { Options, Hall };
inline constexpr Group kGroups[] = {Group::Options, Group::Hall};

inline const QString kDefaultOptions = "0 5 1";
inline const QString kEmptyHall = QString(".|0;").repeated(9) + ".|0";

struct Copy {
    std::uint64_t number = 0;  // 0: written by an earlier version
    bool unknown = false;      // a number that cannot be read
    QString value;             // "B T S", or the ten ranks "name|score;..."
    bool operator==(const Copy&) const = default;
};

struct File {
    std::map<Group, Copy> copies;
    std::uint64_t generation = 0;  // an earlier version's count
    bool generationUnknown = false;
    bool operator==(const File&) const = default;
};

enum class Place { Registry, Store };

struct Files {
    File registry;
    File store;
    File ini;  // the earlier version's INI: no numbers
    bool operator==(const Files&) const = default;
};

// The copy a load shows of a key, and what a save needs to know of it.
struct Newest {
    enum class In { Nowhere, Registry, Store, Ini, Layered } in = In::Nowhere;
    Copy copy;
    std::uint64_t highest = 0;  // of the numbers that can be read
    bool unknownInRegistry = false;
    bool unknownInStore = false;
};

inline bool Numbered(const Copy& c) { return c.number > 0 || c.unknown; }

inline const Copy* Find(const File& f, Group g) {
    const auto found = f.copies.find(g);
    return found == f.copies.end() ? nullptr : &found->second;
}

// iniNewer: the INI file's time is later than the registry file's (or there
// is no registry file).
inline Newest NewestOf(const Files& f, Group g, bool iniNewer) {
    const Copy* r = Find(f.registry, g);
    const Copy* t = Find(f.store, g);
    const Copy* i = Find(f.ini, g);
    const bool storeCounts = f.store.generation == f.registry.generation || f.store.generationUnknown ||
                             f.registry.generationUnknown;
    if (t && !Numbered(*t) && !storeCounts) t = nullptr;
    Newest n;
    for (const Copy* c : {r, t}) {
        if (!c) continue;
        if (c->unknown) (c == r ? n.unknownInRegistry : n.unknownInStore) = true;
        else n.highest = std::max(n.highest, c->number);
    }
    if (!(r && Numbered(*r)) && !(t && Numbered(*t))) {
        const int held = (r ? 1 : 0) + (t ? 1 : 0) + (i ? 1 : 0);
        if (held == 0) return n;
        n.copy.value = r ? r->value : QString();
        if (i && (iniNewer || !r)) n.copy.value = i->value;
        if (t) n.copy.value = t->value;
        n.in = held > 1 ? Newest::In::Layered : r ? Newest::In::Registry : t ? Newest::In::Store : Newest::In::Ini;
        return n;
    }
    const auto rank = [](const Copy* c) { return !c ? 0 : c->unknown ? UINT64_MAX : c->number; };
    const bool registry = rank(r) >= rank(t);
    n.in = registry ? Newest::In::Registry : Newest::In::Store;
    n.copy = registry ? *r : *t;
    return n;
}

// What a load shows of the key; the default when nothing is stored, and for
// every key when the registry cannot be read.
inline QString Shown(const Files& f, Group g, bool iniNewer, bool registryReadable) {
    const Newest n = NewestOf(f, g, iniNewer);
    if (!registryReadable || n.in == Newest::In::Nowhere) return g == Group::Options ? kDefaultOptions : kEmptyHall;
    return n.copy.value;
}

// What a save finds stored of the key; nullopt when nothing is.
inline std::optional<QString> Stored(const Files& f, Group g, bool iniNewer) {
    const Newest n = NewestOf(f, g, iniNewer);
    if (n.in == Newest::In::Nowhere) return std::nullopt;
    return n.copy.value;
}

inline QString Loaded(const Files& f, bool iniNewer, bool registryReadable) {
    return Shown(f, Group::Options, iniNewer, registryReadable) + ";" + Shown(f, Group::Hall, iniNewer, registryReadable);
}

// Whether a copy with a number that cannot be read would outlast a save of g
// at place and hide it: the registry's always, the store's unless the save
// goes to the registry and the store is retired.
inline bool UnknownStays(const Files& f, Group g, Place place, bool storeRetired, bool iniNewer) {
    const Newest n = NewestOf(f, g, iniNewer);
    if (place == Place::Store && n.unknownInRegistry) return true;
    return n.unknownInStore && !(place == Place::Registry && storeRetired);
}

// The files after a save of g, with value, into place; the store and the
// INI retired or not as the disk shows.
inline Files Saved(const Files& f, Group g, const QString& value, Place place, bool iniNewer) {
    Files out = f;
    File& into = place == Place::Registry ? out.registry : out.store;
    const Newest::In own = place == Place::Registry ? Newest::In::Registry : Newest::In::Store;
    if (place == Place::Store) into = File{};
    for (const Group h : kGroups) {
        const Newest n = NewestOf(f, h, iniNewer);
        if (h == g) {
            into.copies[h] = Copy{n.highest + 1, false, value};
            continue;
        }
        if (n.in == Newest::In::Nowhere) continue;
        const bool numbered = Numbered(n.copy);
        if (n.in == own && (numbered || place == Place::Registry)) {
            if (place == Place::Store) into.copies[h] = n.copy;
            continue;
        }
        if (place == Place::Store && n.in == Newest::In::Registry) continue;
        into.copies[h] = Copy{numbered && !n.copy.unknown ? n.copy.number : n.highest + 1, false, n.copy.value};
    }
    return out;
}

// The hall's ranks as a list of "name|score", the empty ones left out.
inline QStringList Ranks(const QString& hall) {
    QStringList ranks;
    for (const QString& r : hall.split(';')) {
        if (r != ".|0" && !r.isEmpty()) ranks << r;
    }
    return ranks;
}

inline int Score(const QString& rank) { return rank.section('|', 1).toInt(); }

// The ten best of both, by score (the scores are all different).
inline QStringList Best(QStringList a, const QStringList& b) {
    for (const QString& e : b) {
        if (!a.contains(e)) a << e;
    }
    std::sort(a.begin(), a.end(), [](const QString& x, const QString& y) { return Score(x) > Score(y); });
    return a.mid(0, 10);
}

inline QString HallValue(const QStringList& ranks) {
    QStringList all = ranks;
    while (all.size() < 10) all << ".|0";
    return all.join(';');
}

}  // namespace storesmodel
