/*
 * Stays silent until a SoundManagerTav has started, since PlaySound ignores earlier calls.
 */
#include "framework/audio/CoinSounds.h"

#include "framework/audio/SoundManagerTav.h"

void CoinSounds::PlaySFX() { SoundManagerTav::PlaySound("coin"); }
