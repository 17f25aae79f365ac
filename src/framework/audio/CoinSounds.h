#pragma once
// A hook for coin animations: PlaySFX plays "coin".

#include "engine/core/Component.h"

class CoinSounds : public engine::Component {
public:
    void PlaySFX();
};
