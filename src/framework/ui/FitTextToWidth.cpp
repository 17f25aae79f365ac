#include "framework/ui/FitTextToWidth.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"

namespace Tallowcraft {

void FitTextToWidth::OnLateUpdate() {
    const engine::TextLabel* label = GetComponent<engine::TextLabel>();
    const engine::LayoutRect* rect = engine::LayoutRect::Of(Object());
    if (!label || !rect) return;
    if (label->Text() != fittedText || rect->Width() != fittedWidth) Fit();
}

void FitTextToWidth::Fit() {
    engine::TextLabel* label = GetComponent<engine::TextLabel>();
    const engine::LayoutRect* rect = engine::LayoutRect::Of(Object());
    if (!label || !rect) return;
    int size = fullFontSize;
    label->SetFontSize(size);
    while (size > minFontSize && label->PreferredWidth() > rect->Width()) label->SetFontSize(--size);
    fittedText = label->Text();
    fittedWidth = rect->Width();
}

}  // namespace Tallowcraft
