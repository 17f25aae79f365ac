#pragma once
// What the recycling and the expandable list share: one empty placeholder per data object,
// stacked by the container's vertical layout, and row objects from a pool only in the
// placeholders that overlap the viewport. Rows that scroll out are returned to the pool and the
// ones that scroll in are filled, so a list of any length costs only the rows on screen.
//
// The screen owns the list: the container sits in a scroll view and its vertical layout must
// leave the children's heights alone (child control height off), usually with a content-size
// fitter giving it the rows' total height. The container's pivot and anchors are at its top, so
// its anchored y is the scroll offset. Handlers are plain objects; the screen keeps them.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/ObjectPool.h"

namespace Tallowcraft {

template <class T, class Item>
class ListHandlerBase {
public:
    ListHandlerBase(const ListHandlerBase&) = delete;
    ListHandlerBase& operator=(const ListHandlerBase&) = delete;

    virtual ~ListHandlerBase() {
        if (engine::ScrollView* scroll = listScrollView.Get()) {
            if (scrollListener) scroll->onValueChanged.RemoveListener(scrollListener);
        }
    }

    // Brings the rows in line with the viewport. With reset the window starts at the first row;
    // without, rows that left the viewport are recycled and the window grows to both sides.
    void Update(bool reset) {
        if (reset) {
            topItemIndex = 0;
            bottomItemIndex = Fill(0, +1);
            return;
        }
        Recycle();
        topItemIndex = Fill(topItemIndex, -1);
        bottomItemIndex = Fill(bottomItemIndex, +1);
    }

    const std::vector<T>& DataObjects() const { return dataObjects; }
    int TopItemIndex() const { return topItemIndex; }
    int BottomItemIndex() const { return bottomItemIndex; }
    const std::vector<engine::Ref<engine::LayoutRect>>& Placeholders() const { return listItemPlaceholders; }
    ObjectPool& Pool() { return *listItemPool; }
    // The row object in placeholder i, or none.
    Item* ItemAt(int i) const {
        if (i < 0 || i >= static_cast<int>(listItemPlaceholders.size())) return nullptr;
        const engine::LayoutRect* placeholder = listItemPlaceholders[i].Get();
        if (!placeholder || placeholder->Object().ChildCount() == 0) return nullptr;
        return placeholder->Object().Child(0)->template GetComponent<Item>();
    }
    // Whether row i overlaps the viewport.
    bool IsVisible(int i) const {
        const engine::LayoutRect* placeholder = listItemPlaceholders[i].Get();
        const engine::LayoutRect* container = listContainer.Get();
        if (!placeholder || !container) return false;
        const float p = placeholder->AnchoredPosition().y;
        const float h = placeholder->Height();
        const float c = container->AnchoredPosition().y;
        const float v = ViewportHeight();
        return c < h / 2 - p && -h / 2 - p < c + v;
    }

protected:
    ListHandlerBase(std::vector<T> data, Item& itemTemplate, engine::LayoutRect& container,
                    engine::ScrollView& scrollView)
        : dataObjects(std::move(data)), listItemTemplate(&itemTemplate), listContainer(&container),
          listScrollView(&scrollView) {
        engine::SceneObject* poolContainer = ObjectPool::CreatePoolContainer(container.Object(), "pool_container");
        listItemPool = std::make_unique<ObjectPool>(itemTemplate.Object(), 0, *poolContainer,
                                                    ObjectPool::PoolBehaviour::SceneObject);
    }

    // Puts a row object into placeholder i; onTop when the window grows upwards.
    virtual void AddListItem(int i, bool onTop) = 0;

    int Count() const { return static_cast<int>(dataObjects.size()); }
    bool HasItem(int i) const {
        const engine::LayoutRect* placeholder = listItemPlaceholders[i].Get();
        return placeholder && placeholder->Object().ChildCount() > 0;
    }
    // Throws std::out_of_range for a row the list does not have.
    engine::LayoutRect& Placeholder(int i) const {
        engine::LayoutRect* placeholder = listItemPlaceholders.at(static_cast<std::size_t>(i)).Get();
        if (!placeholder)
            throw std::logic_error("[ListHandler] the placeholder of row " + std::to_string(i) + " is gone");
        return *placeholder;
    }
    engine::Vec2 TemplateSize() const {
        const engine::LayoutRect* rect = engine::LayoutRect::Of(listItemTemplate->Object());
        return rect ? rect->Size() : engine::Vec2{};
    }
    float ViewportHeight() const {
        engine::ScrollView* scroll = listScrollView.Get();
        if (!scroll) return 0.0f;
        if (const engine::LayoutRect* view = scroll->viewport.Get()) return view->Height();
        const engine::LayoutRect* own = engine::LayoutRect::Of(scroll->Object());
        return own ? own->Height() : 0.0f;
    }
    float ContainerY() const { return listContainer ? listContainer->AnchoredPosition().y : 0.0f; }

    // The list follows every move of the scroll view (once, however often Setup runs).
    void SubscribeToScrollView() {
        engine::ScrollView* scroll = listScrollView.Get();
        if (!scroll || scrollListener) return;
        std::weak_ptr<int> token = alive;
        scrollListener = scroll->onValueChanged.AddListener([this, token](engine::Vec2) {
            if (!token.expired()) Update(false);
        });
    }

    engine::LayoutRect& CreatePlaceholder() {
        engine::SceneObject& container = listContainer->Object();
        engine::SceneObject* placeholder = container.GetScene().CreateObject("list_item", &container);
        engine::LayoutRect& rect = engine::LayoutRect::Ensure(*placeholder);
        rect.SetSizeDelta(TemplateSize());
        listItemPlaceholders.emplace_back(&rect);
        return rect;
    }

    void RebuildLayout() {
        if (engine::LayoutRect* container = listContainer.Get()) engine::Layout::Rebuild(*container);
    }

    // Returns row i's object to the pool, then tells the row.
    void RemoveListItem(int i) {
        Item* item = ItemAt(i);
        if (!item) return;
        ObjectPool::ReturnObjectToPool(item->Object());
        item->Removed();
    }

    void RemoveAllListItems() {
        for (int i = 0; i < static_cast<int>(listItemPlaceholders.size()); ++i) RemoveListItem(i);
    }

    // Fills rows from start in steps of step while they are visible; the last row reached.
    int Fill(int start, int step) {
        int last = start;
        for (int i = start; i >= 0 && i < Count() && IsVisible(i); i += step) {
            if (!HasItem(i)) AddListItem(i, step < 0);
            last = i;
        }
        return last;
    }

    void Recycle() {
        const int count = Count();
        while (topItemIndex <= bottomItemIndex && topItemIndex < count && !IsVisible(topItemIndex)) {
            RemoveListItem(topItemIndex);
            ++topItemIndex;
        }
        while (bottomItemIndex >= topItemIndex && bottomItemIndex >= 0 && bottomItemIndex < count &&
               !IsVisible(bottomItemIndex)) {
            RemoveListItem(bottomItemIndex);
            --bottomItemIndex;
        }
        if (bottomItemIndex >= topItemIndex) return;

        // The window jumped past every filled row: find the first visible row from where it was,
        // in the direction the list moved, and grow the window from there.
        const int k = topItemIndex < count ? topItemIndex : bottomItemIndex;
        if (k < 0 || k >= count) return;
        const bool down = ContainerY() > -Placeholder(k).AnchoredPosition().y;
        const int found = down ? FirstVisibleFrom(k) : LastVisibleUpTo(k);
        if (found >= 0) topItemIndex = bottomItemIndex = found;
    }

    // The rows are stacked in order, so those whose bottom edge is below the viewport's top edge
    // are a tail of the list and those whose top edge is above the viewport's bottom edge a head.
    // Binary searches over both find the row a walk from k would stop at, without the walk: after
    // a long fling that walk would cross thousands of rows.
    bool BottomBelowViewTop(int i) const {
        const engine::LayoutRect& placeholder = Placeholder(i);
        return ContainerY() < placeholder.Height() / 2 - placeholder.AnchoredPosition().y;
    }
    bool TopAboveViewBottom(int i) const {
        const engine::LayoutRect& placeholder = Placeholder(i);
        return -placeholder.Height() / 2 - placeholder.AnchoredPosition().y < ContainerY() + ViewportHeight();
    }
    // The first visible row at or after k, or -1.
    int FirstVisibleFrom(int k) const {
        int lo = k, hi = Count();
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (BottomBelowViewTop(mid)) hi = mid;
            else lo = mid + 1;
        }
        return lo < Count() && TopAboveViewBottom(lo) ? lo : -1;
    }
    // The last visible row at or before k, or -1.
    int LastVisibleUpTo(int k) const {
        int lo = -1, hi = k;
        while (lo < hi) {
            const int mid = hi - (hi - lo) / 2;
            if (TopAboveViewBottom(mid)) lo = mid;
            else hi = mid - 1;
        }
        return lo >= 0 && BottomBelowViewTop(lo) ? lo : -1;
    }

    std::vector<T> dataObjects;
    engine::Ref<Item> listItemTemplate;
    engine::Ref<engine::LayoutRect> listContainer;
    engine::Ref<engine::ScrollView> listScrollView;
    std::unique_ptr<ObjectPool> listItemPool;
    std::vector<engine::Ref<engine::LayoutRect>> listItemPlaceholders;
    int topItemIndex = 0;
    int bottomItemIndex = 0;

    // Expires with the handler, so callbacks left on rows and routines can tell it is gone.
    std::shared_ptr<int> alive = std::make_shared<int>(0);

private:
    int scrollListener = 0;
};

}  // namespace Tallowcraft
