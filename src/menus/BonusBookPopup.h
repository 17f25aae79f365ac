#pragma once
// The bonus-word book's popup, opened from the extra-words widget: a tab with the bonus words of
// the level being played, in the order they were found, and a tab with every bonus word ever
// found, alphabetical, each with the number of levels it was found in. A word's row opens its
// definition card.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Forward.h"
#include "framework/ui/Popup.h"

namespace engine {
class ScrollView;
}

namespace Lexiweave {

class BonusBookPopup : public Tallowcraft::Popup {
public:
    static constexpr const char* kPopupId = "bonus_words";
    enum class Tab { ThisLevel = 0, AllWords = 1 };

    struct Entry {
        std::string word;
        int count = 0;  // levels it was found in; 0 on the level's own tab
        bool operator==(const Entry&) const = default;
    };

    // The two tab buttons, with the plate and caption each tints to show the open tab.
    engine::Ref<engine::Button> levelTab;
    engine::Ref<engine::Button> allTab;
    engine::Ref<engine::Graphic> levelTabFace;
    engine::Ref<engine::Graphic> allTabFace;
    engine::Ref<engine::TextLabel> levelTabText;
    engine::Ref<engine::TextLabel> allTabText;
    engine::Color tabOnColor{1, 1, 1, 1};
    engine::Color tabOffColor{1, 1, 1, 1};
    engine::Color tabOnTextColor{0, 0, 0, 1};
    engine::Color tabOffTextColor{0, 0, 0, 1};
    engine::Ref<engine::TextLabel> summaryText;
    // Shown instead of the list when the tab has no word.
    engine::Ref<engine::TextLabel> emptyText;
    // Where the rows go (a layout inside the scroll view's content).
    engine::Ref<engine::SceneObject> list;
    engine::Ref<engine::ScrollView> scroll;
    // A row to copy: a button with a "Word" and a "Count" text label among its children.
    engine::Ref<engine::SceneObject> rowTemplate;
    // Opens a word's definition card (over this popup).
    std::function<void(const std::string&)> openDefinition;

    void ShowTab(Tab tab);
    Tab CurrentTab() const { return tab; }
    const std::vector<Entry>& Entries() const { return entries; }
    // The row objects of the open tab, in order (keyboard and tests walk them).
    std::vector<engine::SceneObject*> RowObjects() const;

    void Initialize() override;
    void OnShowing(const std::optional<Tallowcraft::PopupValues>& inData) override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    std::vector<Entry> EntriesFor(Tab tab) const;

    Tab tab = Tab::ThisLevel;
    std::vector<Entry> entries;
    std::vector<engine::Ref<engine::SceneObject>> rowObjects;
};

}  // namespace Lexiweave
