#pragma once
// A row of a recycling list. One row object shows many data objects over its life: Initialize
// runs once when the pool makes it, Setup each time it is put into a row, Removed each time it
// goes back to the pool.

#include "framework/ui/ClickableListItem.h"

namespace Tallowcraft {

template <class T>
class RecyclableListItem : public ClickableListItem {
public:
    virtual void Initialize(const T& dataObject) = 0;
    virtual void Setup(const T& dataObject) = 0;
    virtual void Removed() = 0;

protected:
    RecyclableListItem() = default;
    RecyclableListItem(const RecyclableListItem&) = default;
};

}  // namespace Tallowcraft
