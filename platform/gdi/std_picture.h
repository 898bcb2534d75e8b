#pragma once
// The toolkit's picture object: a loaded picture that yields the handle of a
// bitmap holding its pixels. Held by shared reference.

#include "platform/gdi/gdi.h"

class QImage;

namespace plat::gdi {

class StdPicture {
public:
    explicit StdPicture(const QImage& image);
    ~StdPicture();
    StdPicture(const StdPicture&) = delete;
    StdPicture& operator=(const StdPicture&) = delete;

    // 0 for an empty picture.
    HBITMAP Handle() const { return handle_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    HBITMAP handle_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace plat::gdi
