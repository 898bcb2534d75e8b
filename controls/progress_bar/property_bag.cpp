/*
 * Keeps named values in a vector in insertion order and finds a name by linear search. Rewriting a
 * name replaces its value in place, so its position in Names() stays where it was first written.
 * The defaulted write removes the name instead of storing the value. Reads fall back to the
 * caller's default when the name is absent.
 */
#include "controls/progress_bar/property_bag.h"

#include <algorithm>

namespace zembo {

void PropertyBag::WriteProperty(const std::string& name, const Value& value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    if (it != entries_.end()) it->second = value;
    else entries_.emplace_back(name, value);
}

// std::variant equality needs the same alternative and an equal value. An int32 default therefore
// never matches a bool value. A picture matches only the same pointer, or null against null.
// erase_if removes every entry with the name.
void PropertyBag::WriteProperty(const std::string& name, const Value& value, const Value& defaultValue) {
    if (value == defaultValue) {
        std::erase_if(entries_, [&](const auto& e) { return e.first == name; });
        return;
    }
    WriteProperty(name, value);
}

PropertyBag::Value PropertyBag::ReadProperty(const std::string& name, const Value& defaultValue) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
    // The entry is returned as stored, of whatever alternative, so the caller still has to check
    // its type.
    return it != entries_.end() ? it->second : defaultValue;
}

bool PropertyBag::Contains(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == name; });
}

std::vector<std::string> PropertyBag::Names() const {
    std::vector<std::string> names;
    for (const auto& e : entries_) names.push_back(e.first);
    return names;
}

}  // namespace zembo
