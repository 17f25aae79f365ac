/*
 * Holds no state; the shared effect player decides whether anything sounds.
 */
#include "audio/CoinSounds.h"

#include "audio/SoundManagerTav.h"

void CoinSounds::PlaySFX() { SoundManagerTav::PlaySound("coin"); }
