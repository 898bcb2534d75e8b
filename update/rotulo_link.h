#pragma once
// A label that acts as a link: clicked when the left button is released over it.

#include "platform/click_label.h"

namespace zembo {

using RotuloLink = plat::ClickLabel;

}  // namespace zembo
