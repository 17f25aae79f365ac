#pragma once
// A recycling list in which one row at a time can grow taller. The row's placeholder animates to
// its new height while the list scrolls the row to the middle of the viewport; scrolling by hand
// is off until the animation ends, and further expand or collapse requests are ignored until
// then. See ListHandlerBase for the layout the screen provides.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/foundation/RoutineStarter.h"
#include "framework/ui/ExpandableListItem.h"
#include "framework/ui/ListHandlerBase.h"
#include "framework/ui/UIAnimation.h"

namespace Tallowcraft {

template <class T>
class ExpandableListHandler : public ListHandlerBase<T, ExpandableListItem<T>> {
    using Base = ListHandlerBase<T, ExpandableListItem<T>>;

public:
    using Item = ExpandableListItem<T>;

    float expandAnimDuration = 0.0f;  // seconds
    // Raised with each row object the pool makes, after its Initialize.
    std::function<void(Item&)> OnItemCreated;

    ExpandableListHandler(std::vector<T> dataObjects, Item& listItemTemplate, engine::LayoutRect& listContainer,
                          engine::ScrollView& listScrollView)
        : Base(std::move(dataObjects), listItemTemplate, listContainer, listScrollView) {}

    bool IsExpandingOrCollapsing() const { return isExpandingOrCollapsing; }
    int ExpandedItemIndex() const { return expandedItemIndex; }
    float ExpandedHeight() const { return expandedHeight; }

    void Setup() {
        this->SubscribeToScrollView();
        // The placeholders are made once, for the data the list was given.
        if (this->listItemPlaceholders.empty()) {
            for (int i = 0; i < this->Count(); ++i) this->CreatePlaceholder();
        }
        this->RebuildLayout();
        Reset();
    }

    void Reset() {
        if (engine::LayoutRect* container = this->listContainer.Get()) container->SetAnchoredPosition({0, 0});
        this->RemoveAllListItems();
        expandedItemIndex = -1;
        this->RebuildLayout();
        this->Update(true);
    }

    // Makes row index extraHeight taller than the template, collapsing the expanded row if it is
    // another one.
    void ExpandListItem(int index, float extraHeight) {
        if (isExpandingOrCollapsing) return;
        if (expandedItemIndex != -1 && expandedItemIndex != index) CollapseListItem(expandedItemIndex, true);
        isExpandingOrCollapsing = true;
        const float height = TemplateHeight() + extraHeight;
        engine::LayoutRect& placeholder = this->Placeholder(index);
        ScrollToMiddle(placeholder, height, index);
        expandedHeight = height;
        expandedItemIndex = index;
        HoldScrolling();
        std::weak_ptr<int> token = this->alive;
        AnimateHeight(placeholder, height, [this, token] {
            if (token.expired()) return;
            ReleaseScrolling();
        });
        StartFollowUp();
        if (Item* item = this->ItemAt(index)) item->SetIsExpanded(true);
    }

    // Brings the expanded row back to the template's height; inFavourOfAnother when another row
    // is expanding at the same moment and takes care of the scrolling.
    void CollapseListItem(int index, bool inFavourOfAnother) {
        if (isExpandingOrCollapsing || index != expandedItemIndex) return;
        isExpandingOrCollapsing = true;
        engine::LayoutRect& placeholder = this->Placeholder(index);
        if (!inFavourOfAnother) {
            ScrollToMiddle(placeholder, TemplateHeight(), index);
            expandedItemIndex = -1;
            HoldScrolling();
            StartFollowUp();
        }
        std::weak_ptr<int> token = this->alive;
        AnimateHeight(placeholder, TemplateHeight(), [this, token, index, inFavourOfAnother] {
            if (token.expired()) return;
            // Whatever row object holds the row by now: rows may have been recycled meanwhile.
            if (Item* item = this->ItemAt(index)) item->Collapsed();
            if (!inFavourOfAnother) ReleaseScrolling();
        });
        if (Item* item = this->ItemAt(index)) item->SetIsExpanded(false);
    }

protected:
    void AddListItem(int i, bool onTop) override {
        engine::LayoutRect& placeholder = this->Placeholder(i);
        const float height = i == expandedItemIndex ? expandedHeight : TemplateHeight();
        if (onTop) {
            // The rows already in view stay where they are on screen.
            if (engine::LayoutRect* container = this->listContainer.Get()) {
                container->SetAnchoredPositionY(container->AnchoredPosition().y + height - placeholder.Height());
            }
        }
        placeholder.SetSizeDelta({placeholder.SizeDelta().x, height});

        bool instantiated = false;
        engine::SceneObject* obj = this->listItemPool->GetObject(placeholder.Object(), instantiated);
        if (engine::LayoutRect* rect = engine::LayoutRect::Of(*obj)) rect->Stretch();
        Item* item = obj->template GetComponent<Item>();
        const T& data = this->dataObjects[i];
        if (instantiated) {
            item->Initialize(data);
            if (OnItemCreated) OnItemCreated(*item);
        }
        item->SetIndex(i);
        item->SetHandler(this, this->alive);
        item->SetIsExpanded(i == expandedItemIndex);
        item->Setup(data, i == expandedItemIndex);
    }

private:
    float TemplateHeight() const { return this->TemplateSize().y; }

    void HoldScrolling() {
        if (engine::ScrollView* scroll = this->listScrollView.Get()) {
            scroll->StopMovement();
            scroll->SetEnabled(false);
        }
    }

    void ReleaseScrolling() {
        if (engine::ScrollView* scroll = this->listScrollView.Get()) scroll->SetEnabled(true);
        isExpandingOrCollapsing = false;
    }

    void AnimateHeight(engine::LayoutRect& placeholder, float height, std::function<void()> done) {
        UIAnimation* anim = UIAnimation::Height(placeholder, height, expandAnimDuration);
        anim->style = UIAnimation::Style::EaseOut;
        anim->startOnFirstFrame = true;
        anim->SetOnAnimationFinished([done = std::move(done)](engine::SceneObject&) { done(); });
        anim->Play();
    }

    // Scrolls so that the row, at its new height, sits in the middle of the viewport, its top
    // kept in view and the list kept inside its content.
    void ScrollToMiddle(engine::LayoutRect& placeholder, float newHeight, int index) {
        engine::LayoutRect* container = this->listContainer.Get();
        if (!container) return;
        const float c0 = container->AnchoredPosition().y;
        const float v = this->ViewportHeight();
        const float p = placeholder.AnchoredPosition().y;
        const float h = placeholder.Height();
        const float t = TemplateHeight();

        float centre = newHeight / 2 - (p + h / 2);
        if (expandedItemIndex != -1 && expandedItemIndex < index) centre -= expandedHeight - t;
        float a = centre - (c0 + v / 2);
        const float e = centre - newHeight / 2 - a;
        if (e < c0) a -= c0 - e;
        if (a > 0) {
            const float content = expandedItemIndex == -1 ? container->Height() + newHeight - t : container->Height();
            a = std::min(a, content - c0 - v);
        }
        if (a < 0 && std::fabs(a) > c0) a = -c0;

        UIAnimation* anim = UIAnimation::PositionY(*container, c0 + a, expandAnimDuration);
        anim->style = UIAnimation::Style::EaseOut;
        anim->startOnFirstFrame = true;
        anim->Play();
    }

    // While the scroll view is held the list does not hear it move, so this keeps the rows in
    // line with the animation: relayout, then update once the frame is done.
    void StartFollowUp() { RoutineStarter::Start(FollowUp(this, this->alive)); }

    static engine::Routine FollowUp(ExpandableListHandler* self, std::weak_ptr<int> token) {
        for (;;) {
            if (token.expired() || !self->isExpandingOrCollapsing) co_return;
            if (engine::LayoutRect* container = self->listContainer.Get()) engine::Layout::MarkDirty(*container);
            co_await engine::EndOfFrame();
            if (token.expired()) co_return;
            self->Update(false);
        }
    }

    int expandedItemIndex = -1;
    float expandedHeight = 0.0f;
    bool isExpandingOrCollapsing = false;
};

}  // namespace Tallowcraft
