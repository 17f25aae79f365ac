/*
 * Forwards to the static effect player, so it needs no reference.
 */
#include "audio/ButtonSoundScript.h"

#include "audio/SoundManagerTav.h"

void ButtonSoundScript::PlaySFX() { SoundManagerTav::PlaySound("button-low"); }
