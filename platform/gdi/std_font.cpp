/*
 * Turns stored font properties into a QFont, and on demand into a GDI font handle that the
 * destructor deletes if one was made.
 */
#include "platform/gdi/std_font.h"

#include "platform/fonts.h"

#include <algorithm>

namespace plat::gdi {

StdFont::StdFont(FontProperties properties) : properties_(std::move(properties)) {}

StdFont::~StdFont() {
    if (handle_) DeleteObject(handle_);
}

QFont StdFont::ToQFont() const {
    QFont font = plat::MakeFont(QString::fromStdString(properties_.Name), properties_.Size);
    // Weight is clamped to 1..1000, so 1200 becomes 1000.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(properties_.Weight, 1, 1000)));
    font.setItalic(properties_.Italic);
    font.setUnderline(properties_.Underline);
    font.setStrikeOut(properties_.Strikethrough);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

HFONT StdFont::hFont() {
    if (!handle_) handle_ = CreateFontFromQFont(ToQFont());
    return handle_;
}

}  // namespace plat::gdi
