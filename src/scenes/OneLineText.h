#pragma once
// Keeps a label on one line inside its own rect: when the text or the rect's width changes, the
// font shrinks from its full size until the text fits (down to a floor), and grows back for a
// shorter text.

#include <string>

#include "engine/core/Component.h"

namespace Lexiweave {

class OneLineText : public engine::Component {
public:
    int fullFontSize = 40;
    int minFontSize = 18;

    // Applies the rule now.
    void Fit();

    void OnEnable() override { Fit(); }
    void OnLateUpdate() override;

private:
    std::string fittedText;
    float fittedWidth = -1.0f;
};

}  // namespace Lexiweave
