#pragma once
// A hook for buttons and animations: PlaySFX plays "button-low".

#include "engine/core/Component.h"

class ButtonSoundScript : public engine::Component {
public:
    void PlaySFX();
};
