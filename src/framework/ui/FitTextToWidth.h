#pragma once
// Keeps a one-line text label inside its rectangle's width: whenever the text, the rect or the
// player's text size changes, the font shrinks from its full size, one step at a time, until the
// line fits (or the smallest size is reached). That is the label's own size; a larger text size
// grows it as far as the rect has room, and where the rect is tall enough for more lines
// (maxLinesWhenGrown) the grown text may wrap onto them rather than keep the shrunk size. The coin
// counter uses it so any balance it can hold stays readable.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class LayoutRect;
class TextLabel;
}  // namespace engine

namespace Tallowcraft {

class FitTextToWidth : public engine::Component {
public:
    int fullFontSize = 46;
    int minFontSize = 16;
    // Lines the text may take when the player's text size grows it past one line's room.
    int maxLinesWhenGrown = 1;

    void OnStart() override { Fit(); }
    void OnLateUpdate() override;
    // Fits now (the label's text was just set).
    void Fit();

    // The rule itself, for a label and its rect.
    static void FitLabel(engine::TextLabel& label, const engine::LayoutRect& rect, int fullFontSize, int minFontSize,
                         int maxLinesWhenGrown);

private:
    std::string fittedText;
    float fittedWidth = -1.0f;
    float fittedHeight = -1.0f;
    float fittedScale = 0.0f;
};

}  // namespace Tallowcraft
