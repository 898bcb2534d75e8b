#pragma once
// Names for the cases of parameterised suites: GoogleTest and CTest accept
// only letters, digits and "_", and a name must not change between builds.

#include <QString>

#include <string>
#include <string_view>

namespace zembo::testing {

// The text with every run of other characters turned into one "_" and none
// left at either end: "menu_hl_1.png" gives "menu_hl_1_png", "Você perdeu"
// gives "Voc_perdeu". A text with no letter or digit gives "Empty".
inline std::string TestNameFrom(std::string_view text) {
    std::string name;
    bool gap = false;
    for (const char ch : text) {
        const bool kept = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (!kept) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        gap = false;
        name += ch;
    }
    return name.empty() ? std::string("Empty") : name;
}

inline std::string TestNameFrom(const QString& text) { return TestNameFrom(text.toStdString()); }

}  // namespace zembo::testing
