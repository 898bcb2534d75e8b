/*
 * Builds a widget mask from a picture minus one colour, and applies it between two passes of
 * pending events.
 */
#include "game/support/window_shape.h"

#include "platform/timing.h"

#include <QWidget>

namespace zembo {

QRegion GetRegiaoPic(const QImage& figura, QRgb cor) {
    if (figura.isNull()) return {};
    const QImage img = figura.format() == QImage::Format_RGB32 || figura.format() == QImage::Format_ARGB32
                           ? figura
                           : figura.convertToFormat(QImage::Format_RGB32);
    const int w = img.width();
    const int h = img.height();
    // Alpha is masked off on both sides, so pixels match by red, green and blue alone.
    const QRgb alvo = cor & 0x00FFFFFF;
    QRegion regiao(0, 0, w, h);
    for (int y = 0; y < h; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int x = 0;
        while (x < w) {
            while (x < w && (linha[x] & 0x00FFFFFF) != alvo) ++x;
            const int inicio = x;
            while (x < w && (linha[x] & 0x00FFFFFF) == alvo) ++x;
            // Each row alternates runs: it skips pixels of other colours, then cuts the run of
            // cor, one pixel tall, from the region.
            if (inicio < x) regiao -= QRegion(inicio, y, x - inicio, 1);
        }
    }
    return regiao;
}

void AplicaRegiao(QWidget* controle, const QImage& figura, QRgb cor) {
    plat::DoEvents();
    const QRegion r = GetRegiaoPic(figura, cor);
    if (r.isEmpty()) controle->clearMask();
    else controle->setMask(r);
    plat::DoEvents();
}

}  // namespace zembo
