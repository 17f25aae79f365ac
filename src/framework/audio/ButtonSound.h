#pragma once
// Put on a button: a click plays one sound of the sound manager.

#include <string>

#include "engine/core/Component.h"

namespace Tallowcraft {

class ButtonSound : public engine::Component {
public:
    std::string soundId;

    void OnCreate() override;

private:
    void PlaySound();
};

}  // namespace Tallowcraft
