#pragma once
// Every message and input box asked for while a test program runs, in order:
// the test entry point installs the recorder, a test clears the list.

#include "platform/msgbox.h"

#include <vector>

namespace zembo::testing {

const std::vector<plat::ShownBox>& ShownBoxes();
void ClearShownBoxes();
void RecordShownBoxes();  // from now on every box asked for joins the list

}  // namespace zembo::testing
