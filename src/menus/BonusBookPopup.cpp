/*
 * Fills the bonus-word popup for one of two tabs. Both the opening of the popup and the tab
 * buttons go through ShowTab, which takes a fresh list of entries, tints the tabs, writes the
 * summary and rebuilds the rows from the template. The entries are a snapshot: words found later
 * appear at the next ShowTab. Each row passes its word to the openDefinition callback when
 * clicked.
 */
#include "menus/BonusBookPopup.h"

#include <cctype>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "game/puzzle/GameController.h"
#include "menus/BonusWordBook.h"
#include "menus/internal/PopupRows.h"

namespace Lexiweave {

namespace {

std::string Upper(const std::string& s) {
    std::string out(s);
    // The cast matters: toupper is undefined for negative char values other than EOF. Bytes are
    // converted singly, so multi-byte letters are not handled as letters.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

void BonusBookPopup::VisitRefs(engine::RefVisitor& v) {
    Popup::VisitRefs(v);
    v(levelTab)(allTab)(
        levelTabFace)(allTabFace)(levelTabText)(allTabText)(summaryText)(emptyText)(list)(scroll)(rowTemplate);
    for (auto& r : rowObjects) v(r);
}

void BonusBookPopup::Initialize() {
    // The listeners hold a Ref and test it at click time, rather than relying on a bare this
    // pointer.
    engine::Ref<BonusBookPopup> self(this);
    if (engine::Button* b = levelTab.Get()) {
        b->onClick.AddListener([self] {
            if (self) self->ShowTab(Tab::ThisLevel);
        });
    }
    if (engine::Button* b = allTab.Get()) {
        b->onClick.AddListener([self] {
            if (self) self->ShowTab(Tab::AllWords);
        });
    }
}

void BonusBookPopup::OnShowing(const std::optional<Tallowcraft::PopupValues>&) { ShowTab(Tab::ThisLevel); }

std::vector<BonusBookPopup::Entry> BonusBookPopup::EntriesFor(Tab which) const {
    std::vector<Entry> out;
    if (which == Tab::ThisLevel) {
        if (const GameController* game = GameController::Instance()) {
            // The zero count keeps the row's "Count" label hidden, as it shows only above 1.
            for (const std::string& w : BonusWordBook::CurrentLevelWords(*game)) out.push_back({w, 0});
        }
    } else if (BonusWordBook* book = BonusWordBook::Instance()) {
        for (const auto& [w, n] : book->Words()) out.push_back({w, n});
    }
    return out;
}

std::vector<engine::SceneObject*> BonusBookPopup::RowObjects() const {
    std::vector<engine::SceneObject*> out;
    for (const auto& r : rowObjects) {
        // References that no longer resolve are skipped, so the result can be shorter than
        // rowObjects.
        if (engine::SceneObject* o = r.Get()) out.push_back(o);
    }
    return out;
}

void BonusBookPopup::ShowTab(Tab which) {
    tab = which;
    entries = EntriesFor(which);
    const bool onLevel = which == Tab::ThisLevel;
    if (levelTabFace) levelTabFace->SetColor(onLevel ? tabOnColor : tabOffColor);
    if (allTabFace) allTabFace->SetColor(onLevel ? tabOffColor : tabOnColor);
    if (levelTabText) levelTabText->SetColor(onLevel ? tabOnTextColor : tabOffTextColor);
    if (allTabText) allTabText->SetColor(onLevel ? tabOffTextColor : tabOnTextColor);

    if (summaryText) {
        if (onLevel) {
            summaryText->SetText(Plural(static_cast<int>(entries.size()), "bonus word", "bonus words") +
                                 " in this level");
        } else {
            // Sums levels over words: one word found in 3 levels and another in 1 read "2 words,
            // found 4 times in all".
            int total = 0;
            for (const Entry& e : entries) total += e.count;
            summaryText->SetText(Plural(static_cast<int>(entries.size()), "word", "words") + ", found " +
                                 Plural(total, "time", "times") + " in all");
        }
    }
    if (emptyText) {
        emptyText->Object().SetActive(entries.empty());
        emptyText->SetText(onLevel ? "No bonus words in this level yet. Spell words that are not on the board!"
                                   : "No bonus words yet. Spell words that are not on the board to collect them.");
    }

    // The previous tab's rows go first, since the new ones are added to the same list.
    PopupRows::Clear(rowObjects);
    engine::SceneObject* parent = list.Get();
    engine::SceneObject* source = rowTemplate.Get();
    if (parent && source) {
        engine::Ref<BonusBookPopup> self(this);
        for (const Entry& e : entries) {
            engine::SceneObject* row = GetScene().Copy(*source, parent, false);
            // Activated explicitly, so the template itself can stay inactive.
            row->SetActive(true);
            if (engine::SceneObject* w = row->FindChild("Word")) {
                if (auto* label = w->GetComponent<engine::TextLabel>()) label->SetText(Upper(e.word));
            }
            if (engine::SceneObject* c = row->FindChild("Count")) {
                c->SetActive(e.count > 1);
                if (auto* label = c->GetComponent<engine::TextLabel>())
                    label->SetText("\u00D7" + std::to_string(e.count));
            }
            if (auto* button = row->GetComponent<engine::Button>()) {
                // Copied for the listener, because e refers into entries, which the next ShowTab
                // replaces. The callback is read at click time, so it may be set after the rows
                // are built.
                const std::string word = e.word;
                button->onClick.AddListener([self, word] {
                    if (self && self->openDefinition) self->openDefinition(word);
                });
            }
            rowObjects.emplace_back(row);
        }
        // Laid out before the scroll position is set, so that position is applied to the new rows
        // rather than the old content.
        if (engine::LayoutRect* rect = engine::LayoutRect::Of(*parent)) engine::Layout::Rebuild(*rect);
    }
    if (engine::ScrollView* s = scroll.Get()) {
        // Leftover motion from the previous tab must not carry on into this one.
        s->StopMovement();
        s->SetNormalizedPosition({0.0f, 1.0f});
    }
}

}  // namespace Lexiweave
