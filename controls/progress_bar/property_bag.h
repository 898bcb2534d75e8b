#pragma once
// A control's stored design: values kept by name, in the order they were
// written. A value equal to the default it is written with is left out, and
// reading a name that is not there gives back the default the reader passes.

#include "platform/gdi/std_font.h"
#include "platform/gdi/std_picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zembo {

class PropertyBag {
public:
    // A font is stored by its description; a picture by reference (none: null).
    using Value = std::variant<std::int32_t, bool, plat::gdi::FontProperties, std::shared_ptr<plat::gdi::StdPicture>>;

    // Always stored.
    void WriteProperty(const std::string& name, const Value& value);
    // Left out (and any earlier entry of that name dropped) when equal to defaultValue.
    void WriteProperty(const std::string& name, const Value& value, const Value& defaultValue);
    Value ReadProperty(const std::string& name, const Value& defaultValue) const;

    bool Contains(const std::string& name) const;
    std::vector<std::string> Names() const;  // in the order written

private:
    std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace zembo
