#pragma once
// A long vertical list whose row objects exist only for the rows in view; see ListHandlerBase.
//
//   auto list = std::make_unique<RecyclableListHandler<Word>>(words, *rowTemplate, *content, *scroll);
//   list->OnListItemClicked = [](const Word& w) { ... };
//   list->Setup();

#include <any>
#include <functional>
#include <vector>

#include "framework/ui/ListHandlerBase.h"
#include "framework/ui/RecyclableListItem.h"

namespace Tallowcraft {

template <class T>
class RecyclableListHandler : public ListHandlerBase<T, RecyclableListItem<T>> {
    using Base = ListHandlerBase<T, RecyclableListItem<T>>;

public:
    using Item = RecyclableListItem<T>;

    // Raised with each row object the pool makes, before its Initialize.
    std::function<void(Item&)> OnListItemCreated;
    // When set, rows report clicks with their data object.
    std::function<void(const T&)> OnListItemClicked;

    RecyclableListHandler(std::vector<T> dataObjects, Item& listItemTemplate, engine::LayoutRect& listContainer,
                          engine::ScrollView& listScrollView)
        : Base(std::move(dataObjects), listItemTemplate, listContainer, listScrollView) {}

    void Setup() {
        this->SubscribeToScrollView();
        SyncPlaceholders();
        this->RebuildLayout();
        Reset();
    }

    // Back to the top with every row object returned and the first rows filled again.
    void Reset() {
        if (engine::LayoutRect* container = this->listContainer.Get()) container->SetAnchoredPosition({0, 0});
        this->RemoveAllListItems();
        this->RebuildLayout();
        this->Update(true);
    }

    void UpdateDataObjects(std::vector<T> newDataObjects) {
        this->dataObjects = std::move(newDataObjects);
        SyncPlaceholders();
        Reset();
    }

    // Shows the current data again in every row object.
    void Refresh() {
        for (int i = this->topItemIndex; i <= this->bottomItemIndex && i < this->Count(); ++i) {
            if (Item* item = this->ItemAt(i)) item->Setup(this->dataObjects[i]);
        }
    }

protected:
    void AddListItem(int i, bool /*onTop*/) override {
        bool instantiated = false;
        engine::SceneObject* obj = this->listItemPool->GetObject(this->Placeholder(i).Object(), instantiated);
        Item* item = obj->template GetComponent<Item>();
        item->SetIndex(i);
        const T& data = this->dataObjects[i];
        if (OnListItemClicked) {
            item->SetData(std::any(data));
            std::weak_ptr<int> token = this->alive;
            item->SetOnListItemClicked([this, token](int, const std::any& d) {
                if (token.expired() || !OnListItemClicked) return;
                if (const T* clicked = std::any_cast<T>(&d)) OnListItemClicked(*clicked);
            });
        }
        if (instantiated) {
            if (OnListItemCreated) OnListItemCreated(*item);
            item->Initialize(data);
        }
        item->Setup(data);
    }

private:
    // One active placeholder per data object: spare ones are switched off, missing ones made.
    void SyncPlaceholders() {
        const int count = this->Count();
        for (int i = 0; i < count; ++i) {
            if (i < static_cast<int>(this->listItemPlaceholders.size())) {
                if (engine::LayoutRect* placeholder = this->listItemPlaceholders[i].Get()) {
                    placeholder->Object().SetActive(true);
                }
            } else {
                this->CreatePlaceholder();
            }
        }
        for (int i = count; i < static_cast<int>(this->listItemPlaceholders.size()); ++i) {
            if (engine::LayoutRect* placeholder = this->listItemPlaceholders[i].Get()) {
                placeholder->Object().SetActive(false);
            }
        }
    }
};

}  // namespace Tallowcraft
