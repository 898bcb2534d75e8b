#pragma once
// The toolkit's standard font object: a font described the way the stored
// window designs describe it, which yields a GDI font handle for drawing.
// Controls hold it by shared reference, as the toolkit's objects are held.

#include "platform/gdi/gdi.h"

#include <QFont>
#include <string>

namespace plat::gdi {

struct FontProperties {
    std::string Name = "MS Sans Serif";
    double Size = 8.25;  // points
    int Weight = 400;
    int Charset = 0;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    bool operator==(const FontProperties&) const = default;
};

class StdFont {
public:
    StdFont() = default;  // the toolkit's default font
    explicit StdFont(FontProperties properties);
    ~StdFont();
    StdFont(const StdFont&) = delete;
    StdFont& operator=(const StdFont&) = delete;

    const FontProperties& Properties() const { return properties_; }

    // The Qt font it draws with: the original face mapped to an installed
    // one, without smoothing, as the original desktop drew small text.
    QFont ToQFont() const;

    // Made on first use and deleted with the object.
    HFONT hFont();

private:
    FontProperties properties_;
    HFONT handle_;
};

}  // namespace plat::gdi
