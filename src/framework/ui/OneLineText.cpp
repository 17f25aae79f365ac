/*
 * Refits a label when something its fit depends on has changed: Fit records the text, rect size
 * and text scale it worked with, and OnLateUpdate compares them with the current ones.
 */
#include "framework/ui/OneLineText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/FitTextToWidth.h"

namespace Lexiweave {

void OneLineText::Fit() {
    auto* label = Object().GetComponent<engine::TextLabel>();
    const engine::LayoutRect* rect = engine::LayoutRect::Of(Object());
    if (!label || !rect) return;
    Tallowcraft::FitTextToWidth::FitLabel(*label, *rect, fullFontSize, minFontSize, maxLinesWhenGrown);
    // Read back after the fit, so a text changed by FitLabel would not count as new next time.
    fittedText = label->Text();
    fittedWidth = rect->Width();
    fittedHeight = rect->Height();
    fittedScale = engine::TextLabel::TextScale();
}

void OneLineText::OnLateUpdate() {
    const auto* label = Object().GetComponent<engine::TextLabel>();
    const engine::LayoutRect* rect = engine::LayoutRect::Of(Object());
    if (!label || !rect) return;
    if (label->Text() != fittedText || rect->Width() != fittedWidth || rect->Height() != fittedHeight ||
        engine::TextLabel::TextScale() != fittedScale) {
        Fit();
    }
}

}  // namespace Lexiweave
