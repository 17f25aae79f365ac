#pragma once
// Ends the app when the device back key (Escape) is pressed: the behaviour of a root screen.

#include "engine/core/Component.h"

namespace Lexiweave {

class QuitOnBackKey : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
};

}  // namespace Lexiweave
