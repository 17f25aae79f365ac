/*
 * Chooses the caption from the row count at enable time, so rows must be filled beforehand.
 */
#include "game/claw/RewardCaption.h"

#include "engine/ui/TextLabel.h"

namespace Lexiweave {

void RewardCaption::OnEnable() {
    if (!caption) return;
    const bool any = rows && rows->ChildCount() > 0;
    caption->SetText(any ? "The claw brought up" : "The claw came up empty this time");
}

}  // namespace Lexiweave
