/*
 * Passes the praise animation's call on to the sound manager.
 */
#include "board/FlairTextContainer.h"

#include "audio/SoundManagerTav.h"

namespace Lexiweave {

void FlairTextContainer::PlaySFX() { SoundManagerTav::PlaySound("flair-text"); }

}  // namespace Lexiweave
