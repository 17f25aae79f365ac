#include "framework/ui/UnderlineText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace Lexiweave {

void UnderlineText::Follow() {
    engine::TextLabel* text = label.Get();
    engine::LayoutRect* rect = engine::LayoutRect::Of(Object());
    const engine::LayoutRect* textRect = text ? engine::LayoutRect::Of(text->Object()) : nullptr;
    if (!text || !rect || !textRect) return;
    // The size the text is drawn at; its line is centred on the label's rect.
    const engine::TextLabel::Laid laid = text->LayOut(text->FittingFontSize(), -1.0f);
    const engine::Vec2 size{laid.width, rect->SizeDelta().y};
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
    const float y = textRect->AnchoredPosition().y - laid.height * 0.5f - gap;
    if (rect->AnchoredPosition().y != y) rect->SetAnchoredPositionY(y);
}

}  // namespace Lexiweave
