/*
 * Plays the "flair-text" sound through the sound manager when PlaySFX is called.
 */
#include "game/board/FlairTextContainer.h"

#include "framework/audio/SoundManagerTav.h"

namespace Lexiweave {

void FlairTextContainer::PlaySFX() { SoundManagerTav::PlaySound("flair-text"); }

}  // namespace Lexiweave
