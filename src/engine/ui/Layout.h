#pragma once
// Layout rebuilds. Layout groups and content-size fitters mark their rects dirty when something
// they depend on changes; once per frame every dirty layout is rebuilt from its root (the
// topmost rect of an unbroken chain of layout groups). Layout::Rebuild does it at once, for code
// that reads a size right after building a subtree.
//
// A rebuild runs four passes over the subtree: sizes wanted along x (children first), sizes set
// along x (parents first), then the same along y, so heights can depend on widths (wrapped text).

#include <vector>

namespace engine {

class LayoutRect;
class LayoutGroup;

class Layout {
public:
    static void MarkDirty(LayoutRect& rect);
    static void Rebuild(LayoutRect& rect);
    static void RebuildDirty();
    static bool IsRebuilding();
    static std::size_t PendingCount();
    static void ClearPending();

    // The combined layout properties of the components of a rect's object: the highest layout
    // priority wins, and among equal priorities the largest value; negative values are "unset".
    static float MinSize(const LayoutRect& rect, int axis);
    static float PreferredSize(const LayoutRect& rect, int axis);  // never below the min size
    static float FlexibleSize(const LayoutRect& rect, int axis);

    // Every enabled layout group, so the UI system can notice children added or removed.
    static void RegisterGroup(LayoutGroup* group);
    static void UnregisterGroup(LayoutGroup* group);
    static void CheckGroupsForChanges();
};

// What a component tells the layout about its object's size. Values below 0 are "unset".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
    // True when the object does not take part in its parent's layout at all.
    virtual bool IgnoreLayout() const { return false; }
};

// A component that sets rect sizes during the rebuild: layout groups set their children, the
// content-size fitter its own rect.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace engine
