/*
 * Gives list items a shared sound after a click.
 */
#include "menus/ClickableListItem.h"

#include "framework/audio/SoundManagerTav.h"

namespace Lexiweave {

void ClickableListItem::AfterClicked() { SoundManagerTav::PlaySound("button-low"); }

}  // namespace Lexiweave
