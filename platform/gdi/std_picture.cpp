/*
 * Makes a bitmap from the image once at construction and deletes it on destruction.
 */
#include "platform/gdi/std_picture.h"

#include <QImage>

namespace plat::gdi {

StdPicture::StdPicture(const QImage& image)
    : handle_(CreateBitmapFromImage(image)), width_(image.width()), height_(image.height()) {}

StdPicture::~StdPicture() {
    if (handle_) DeleteObject(handle_);
}

}  // namespace plat::gdi
