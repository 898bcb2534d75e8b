#pragma once
// The stored design of the update window's progress bar, ProgressBarXP1:
// 290 x 13 pixels at (9, 53), XPBlocks, horizontal, no text, from 0 percent,
// in the colour &H00C56A31 with the "MS Sans Serif" 8.25 point font.

#include "controls/progress_bar/property_bag.h"

namespace zembo {

class ProgressBarXP;

PropertyBag ProgressBarXP1Design();

// Names the bar "ProgressBarXP1", places it and loads the design above.
void ApplyProgressBarXP1Design(ProgressBarXP& bar);

}  // namespace zembo
