/*
 * Reaches the player through a static call, so it holds no reference.
 */
#include "framework/audio/ButtonSoundScript.h"

#include "framework/audio/SoundManagerTav.h"

void ButtonSoundScript::PlaySFX() { SoundManagerTav::PlaySound("button-low"); }
