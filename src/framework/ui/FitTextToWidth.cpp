#include "framework/ui/FitTextToWidth.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"

namespace Tallowcraft {

void FitTextToWidth::OnLateUpdate() {
    const engine::TextLabel* label = GetComponent<engine::TextLabel>();
    const engine::LayoutRect* rect = engine::LayoutRect::Of(Object());
    if (!label || !rect) return;
    if (label->Text() != fittedText || rect->Width() != fittedWidth || rect->Height() != fittedHeight ||
        engine::TextLabel::TextScale() != fittedScale) {
        Fit();
    }
}

void FitTextToWidth::Fit() {
    engine::TextLabel* label = GetComponent<engine::TextLabel>();
    const engine::LayoutRect* rect = engine::LayoutRect::Of(Object());
    if (!label || !rect) return;
    FitLabel(*label, *rect, fullFontSize, minFontSize, maxLinesWhenGrown);
    fittedText = label->Text();
    fittedWidth = rect->Width();
    fittedHeight = rect->Height();
    fittedScale = engine::TextLabel::TextScale();
}

void FitTextToWidth::FitLabel(engine::TextLabel& label, const engine::LayoutRect& rect, int fullFontSize,
                              int minFontSize, int maxLinesWhenGrown) {
    const float width = rect.Width(), height = rect.Height();
    // The own size is what fits at the player's 100 %, whatever the text size now: a label
    // fitted while the text was large comes back to its size with it.
    int own = fullFontSize;
    while (own > minFontSize && label.LayOut(own, -1.0f).width > width) --own;
    label.SetHorizontalOverflow(engine::HorizontalWrap::Overflow);
    label.SetFontSize(own);

    const float scale = engine::TextLabel::TextScale();
    if (maxLinesWhenGrown < 2 || scale <= 1.0f || !label.scalesWithTextSize) return;
    auto grown = [scale](int size) { return static_cast<int>(std::lround(static_cast<double>(size) * scale)); };
    auto fits = [&](int size, bool wrap) {
        const engine::TextLabel::Laid laid = label.LayOut(size, wrap ? width : -1.0f);
        return laid.lineCount <= (wrap ? maxLinesWhenGrown : 1) && laid.width <= width + 0.5f &&
               laid.height <= height + 0.5f;
    };
    // What one line lets the label grow to (as the label grows itself).
    int oneLine = own;
    for (int size = grown(own); size > own; --size) {
        if (fits(size, false)) {
            oneLine = size;
            break;
        }
    }
    // A shrunk label that one line keeps small may grow on more lines, where the rect is tall
    // enough: the largest size whose text fits them, reached from an own size the text size grows
    // to it (the label grows no further than that, so no word runs past the rect).
    for (int drawn = grown(fullFontSize); drawn > oneLine; --drawn) {
        if (!fits(drawn, true)) continue;
        int size = drawn;
        while (size > 1 && grown(size) > drawn) --size;
        label.SetHorizontalOverflow(engine::HorizontalWrap::Wrap);
        label.SetFontSize(size);
        return;
    }
}

}  // namespace Tallowcraft
