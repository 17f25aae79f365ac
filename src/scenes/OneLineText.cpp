/*
 * Each fit starts again from the full size and steps down one point at a time, and the late update
 * repeats it only when the text or width differs from the recorded pair.
 */
#include "scenes/OneLineText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"

namespace Lexiweave {

void OneLineText::Fit() {
    auto* label = Object().GetComponent<engine::TextLabel>();
    const engine::LayoutRect* rect = engine::LayoutRect::Of(Object());
    if (!label || !rect) return;
    fittedText = label->Text();
    fittedWidth = rect->Width();
    int size = fullFontSize;
    label->SetFontSize(size);
    while (size > minFontSize && label->PreferredWidth() > fittedWidth) label->SetFontSize(--size);
}

void OneLineText::OnLateUpdate() {
    const auto* label = Object().GetComponent<engine::TextLabel>();
    const engine::LayoutRect* rect = engine::LayoutRect::Of(Object());
    if (!label || !rect) return;
    if (label->Text() != fittedText || rect->Width() != fittedWidth) Fit();
}

}  // namespace Lexiweave
