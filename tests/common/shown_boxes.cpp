/*
 * Collects each box the platform reports into one list that lives for the whole program: the
 * recorder appends, and ClearShownBoxes empties it.
 */
#include "common/shown_boxes.h"

namespace zembo::testing {
namespace {

std::vector<plat::ShownBox>& List() {
    static std::vector<plat::ShownBox> boxes;
    return boxes;
}

}  // namespace

const std::vector<plat::ShownBox>& ShownBoxes() { return List(); }

void ClearShownBoxes() { List().clear(); }

void RecordShownBoxes() {
    plat::SetShownBoxRecorder([](const plat::ShownBox& box) { List().push_back(box); });
}

}  // namespace zembo::testing
