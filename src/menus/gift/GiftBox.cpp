/*
 * Plays a gift box's opening and puts the box back as it was before. Opening fades the lid, then
 * raises the gift container while the base fades, which leaves lid and base inactive. The first
 * Restore that finds the needed parts records the original placement through Remember, so it has
 * to run before anything moves the box; later calls return to that record, even after the box was
 * given another parent.
 */
#include "menus/gift/GiftBox.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/UIAnimation.h"

namespace Tallowcraft {

namespace {

constexpr float kStepSeconds = 0.5f;

// Sets the easing and hands the same animation back, so that Play can be chained after it.
UIAnimation* Opening(UIAnimation* animation) {
    animation->style = UIAnimation::Style::EaseOut;
    return animation;
}

// Fades the object out and takes it away when the fade ends.
engine::Ref<UIAnimation> FadeAway(engine::SceneObject& obj) {
    UIAnimation* fade = Opening(UIAnimation::Alpha(obj, 0.0f, kStepSeconds));
    fade->SetOnAnimationFinished([](engine::SceneObject& o) { o.SetActive(false); });
    fade->Play();
    return fade;
}

// An empty reference counts as finished, so a routine does not wait for an animation that is gone.
bool Over(const engine::Ref<UIAnimation>& animation) { return !animation || !animation->IsPlaying(); }

// Adds the alpha component when the object has none, so a part that was never faded can be set
// too.
void SetAlpha(engine::SceneObject& obj, float alpha) {
    engine::GroupAlpha* group = obj.GetComponent<engine::GroupAlpha>();
    if (group == nullptr) group = obj.AddComponent<engine::GroupAlpha>();
    group->alpha = alpha;
}

}  // namespace

engine::LayoutRect* GiftBox::CoinMarker() const {
    engine::Image* image = giftImage.Get();
    return image ? engine::LayoutRect::Of(image->Object()) : nullptr;
}

engine::Button* GiftBox::BoxButton() const { return GetComponent<engine::Button>(); }

void GiftBox::VisitRefs(engine::RefVisitor& v) {
    UIComponentBase::VisitRefs(v);
    v(giftBase)(giftTop)(giftContainer)(giftImage)(giftAmountText)(placement.parent);
}

// Takes about 1.15 s: 0.5 for the lid, 0.15 of the rise alone, then 0.5 for the base. Picture and
// label may be unset, but lid, container and base are dereferenced and must be there.
engine::Routine GiftBox::PlayOpenAnimation(std::shared_ptr<const engine::Picture> giftSprite, int giftAmount) {
    if (engine::Image* image = giftImage.Get()) image->SetPicture(giftSprite);
    if (engine::TextLabel* text = giftAmountText.Get()) text->SetText("+" + std::to_string(giftAmount));

    // The lid lifts off and fades away.
    engine::LayoutRect& top = *giftTop;
    Opening(UIAnimation::PositionY(top, 100.0f, kStepSeconds))->Play();
    const engine::Ref<UIAnimation> lidFade = FadeAway(top.Object());
    auto lidGone = [lidFade] { return Over(lidFade); };
    co_await engine::WaitUntil(lidGone);

    // The gift rises out of the box while the box fades under it.
    engine::LayoutRect& holder = *giftContainer;
    Opening(UIAnimation::PositionY(holder, 300.0f, kStepSeconds))->Play();
    Opening(UIAnimation::Alpha(holder.Object(), 0.0f, 1.0f, kStepSeconds))->Play();
    // The gift's rise is not waited for: it ends at 0.5 s, before the base fade ends at 0.65 s.
    co_await engine::Wait(0.15f);
    const engine::Ref<UIAnimation> baseFade = FadeAway(giftBase->Object());
    auto baseGone = [baseFade] { return Over(baseFade); };
    co_await engine::WaitUntil(baseGone);
}

void GiftBox::Remember() {
    // Only the first placement is kept; recording again after an opening would store the moved
    // parts as the resting ones.
    if (placement.kept) return;
    engine::LayoutRect* rect = RectT();
    if (rect == nullptr || !giftTop || !giftContainer) return;
    placement.kept = true;
    placement.parent = Object().Parent();
    placement.siblingIndex = Object().SiblingIndex();
    placement.position = rect->AnchoredPosition();
    placement.scale = Object().localScale;
    placement.topPosition = giftTop->AnchoredPosition();
    placement.containerPosition = giftContainer->AnchoredPosition();
}

void GiftBox::Restore() {
    Remember();
    if (!placement.kept) return;
    // Routines stop before the animations are destroyed; otherwise an opening started on this box
    // could take its lid fade as over and go on to raise the gift.
    StopAllRoutines();
    for (engine::SceneObject* part : {&Object(), &giftBase->Object(), &giftTop->Object(), &giftContainer->Object()}) {
        // A fade left running would go on changing the alpha set below and switch its part off at
        // the end.
        UIAnimation::DestroyAllAnimations(*part);
    }
    engine::LayoutRect& rect = *RectT();
    // The anchored position is relative to the parent, so the parent is put back before the
    // position is written.
    if (engine::SceneObject* parent = placement.parent.Get(); parent && Object().Parent() != parent) {
        rect.SetParent(parent, false);
        Object().SetSiblingIndex(placement.siblingIndex);
    }
    rect.SetAnchoredPosition(placement.position);
    Object().localScale = placement.scale;
    SetAlpha(Object(), 1.0f);

    giftTop->SetAnchoredPosition(placement.topPosition);
    // The opening's fades switched lid and base off at their end, so each needs both activating
    // and full alpha.
    giftTop->Object().SetActive(true);
    SetAlpha(giftTop->Object(), 1.0f);
    giftBase->Object().SetActive(true);
    SetAlpha(giftBase->Object(), 1.0f);
    giftContainer->SetAnchoredPosition(placement.containerPosition);
    // The container stays transparent until the next opening fades it in.
    SetAlpha(giftContainer->Object(), 0.0f);
}

}  // namespace Tallowcraft
