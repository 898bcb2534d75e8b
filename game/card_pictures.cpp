/*
 * Maps card and back numbers to picture names and loads each picture once into a process-wide map,
 * converted to RGB32. Arguments out of range get a static null image. Returned references stay
 * valid because map nodes never move.
 */
#include "game/card_pictures.h"

#include "assets/names.h"
#include "platform/app_paths.h"

#include <array>
#include <map>

namespace zembo {
namespace {

const QImage& Load(const QString& name) {
    static std::map<QString, QImage> cache;
    auto it = cache.find(name);
    // A picture that fails to load is cached as a null image, so it is not retried.
    if (it == cache.end()) {
        QImage img(plat::PicturePath(name));
        if (!img.isNull()) img = img.convertToFormat(QImage::Format_RGB32);
        it = cache.emplace(name, img).first;
    }
    return it->second;
}

}  // namespace

const QImage& FacePicture(int valor, int naipe) {
    static const QImage none;
    // Values 2..13 in suits 1..4 give 48 faces; any other pair returns the null image.
    if (naipe < 1 || naipe > 4 || valor < 2 || valor > 13) return none;
    return Load(assets::CardFace(naipe, valor));
}

const QImage& BackPicture(int design) {
    static const QImage none;
    if (design < 1 || design > 8) return none;
    return Load(assets::CardBack(design));
}

}  // namespace zembo
