#pragma once
// A row of an expandable list: it can ask its list to grow it taller (only one row is expanded at
// a time) or to shrink it back. Initialize runs once when the pool makes the row object, Setup
// each time it is put into a row, Collapsed when a collapse it was part of has finished, Removed
// each time it goes back to the pool.

#include <memory>

#include "framework/ui/UIComponentBase.h"

namespace Tallowcraft {

template <class T>
class ExpandableListHandler;

template <class T>
class ExpandableListItem : public ::UIComponentBase {
public:
    virtual void Initialize(const T& dataObject) = 0;
    virtual void Setup(const T& dataObject, bool isExpanded) = 0;
    virtual void Collapsed() = 0;
    virtual void Removed() = 0;

    int Index() const { return index; }
    void SetIndex(int i) { index = i; }
    bool IsExpanded() const { return isExpanded; }
    void SetIsExpanded(bool expanded) { isExpanded = expanded; }
    // The list this row belongs to, or none once that list is gone.
    ExpandableListHandler<T>* Handler() const { return handlerAlive.expired() ? nullptr : handler; }
    void SetHandler(ExpandableListHandler<T>* h, std::weak_ptr<int> alive) {
        handler = h;
        handlerAlive = std::move(alive);
    }

    // Asks the list to make this row extraHeight taller than the template.
    void Expand(float extraHeight) {
        if (ExpandableListHandler<T>* h = Handler()) h->ExpandListItem(index, extraHeight);
    }
    // Asks the list to bring this row back to the template's height.
    void Collapse() {
        if (ExpandableListHandler<T>* h = Handler()) h->CollapseListItem(index, false);
    }

protected:
    ExpandableListItem() = default;
    ExpandableListItem(const ExpandableListItem&) = default;

private:
    int index = 0;
    bool isExpanded = false;
    ExpandableListHandler<T>* handler = nullptr;
    std::weak_ptr<int> handlerAlive;
};

}  // namespace Tallowcraft
