#pragma once
// The card-back chooser: eight designs with a frame that follows the mouse.
// A click on design k sets module1().tipot = k and closes; Esc closes and
// keeps the back. Make one per showing with the table as owner and show it
// with exec(); the table redraws afterwards when tipot changed.

#include "game/dialogs/dialog_frame.h"

#include <array>
#include <optional>

namespace zembo {

class DragBand;

// Places on the chooser, in twips.
struct TwipsPoint {
    int left = 0;
    int top = 0;
    friend bool operator==(const TwipsPoint&, const TwipsPoint&) = default;
};

inline constexpr int kBackDesigns = 8;

// Top-left of design k (1..8): two rows of four.
TwipsPoint TipoPlace(int k);

// Where the frame goes when the mouse is over design k: 40 twips left of and
// above it; nothing when it already stands there.
std::optional<TwipsPoint> SombraTarget(TwipsPoint sombra, int k);

// The frame's stored place, around design 1.
inline constexpr TwipsPoint kSombraStart{165, 600};

class frmtipos : public PictureDialog {
    Q_OBJECT
public:
    explicit frmtipos(QWidget* owner = nullptr);

    QLabel* tipo(int k) const;  // design k, 1..8
    QLabel* sombra;             // the frame behind the designs
    DragBand* Image1;           // drag band along the top edge

    // The handlers of the designs and of the keys.
    void TipoMouseMove(int k);
    void TipoClick(int k);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int IndexOf(QObject* watched) const;

    std::array<QLabel*, kBackDesigns + 1> tipos_{};  // 1..8, slot 0 unused
    TwipsPoint sombraPlace_ = kSombraStart;
};

}  // namespace zembo
