#pragma once
// Keeps a label on one line inside its own rect: when the text, the rect or the player's text size
// changes, the font shrinks from its full size until the text fits at 100 % (down to a floor), and
// grows back for a shorter text. A larger text size grows it as far as the rect has room; with
// maxLinesWhenGrown above 1 the grown text may take that many lines where the rect is tall enough
// (the framework's fitting rule, FitTextToWidth).

#include <string>

#include "engine/core/Component.h"

namespace Lexiweave {

class OneLineText : public engine::Component {
public:
    int fullFontSize = 40;
    int minFontSize = 18;
    int maxLinesWhenGrown = 1;

    // Applies the rule now.
    void Fit();

    void OnEnable() override { Fit(); }
    void OnLateUpdate() override;

private:
    std::string fittedText;
    float fittedWidth = -1.0f;
    float fittedHeight = -1.0f;
    float fittedScale = 0.0f;
};

}  // namespace Lexiweave
