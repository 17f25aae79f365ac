/*
 * Checks how a PopupManager opens popups by id, keeps the open ones in a list with the newest at
 * the back, and hands each result to the receiver given to Show. A hide takes the popup off that
 * list and calls its receiver at once, while the fade plays on and deactivates the object later.
 * The fixture registers two popups whose counters show how often they were set up and opened. The
 * last test needs no scene: it checks how a PopupAnswer is packed into popup values and read back.
 */
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiWorld.h"
#include "engine/ui/GroupAlpha.h"
#include "framework/ui/Popup.h"
#include "framework/ui/PopupAnswer.h"
#include "framework/ui/PopupManager.h"

using namespace uitest;
using Tallowcraft::Popup;
using Tallowcraft::PopupManager;
using Tallowcraft::PopupValues;

namespace {

// Counts its openings, as a popup of the game would set itself up in OnShowing.
class CountingPopup : public Popup {
public:
    int showings = 0;
    int initialized = 0;
    void Initialize() override { ++initialized; }
    void OnShowing(const std::optional<PopupValues>&) override { ++showings; }
};

// Records what a popup reports on closing. The calls counter tells a receiver that never ran from
// one that ran with default-looking values.
struct Closed {
    int calls = 0;
    bool cancelled = false;
    std::optional<PopupValues> values;
    // The returned function captures this, so the Closed object must stay in place and outlive any
    // popup that may still call it.
    Popup::PopupClosed Receiver() {
        return [this](bool c, const std::optional<PopupValues>& v) {
            ++calls;
            cancelled = c;
            values = v;
        };
    }
};

struct PopupsTest : ::testing::Test {
    UiWorld w;
    PopupManager* manager = nullptr;
    CountingPopup* popup = nullptr;
    CountingPopup* other = nullptr;

    void SetUp() override {
        SceneObject* obj = w.Scene().CreateObject("Popups");
        // The manager must not wake before popupInfos is filled: it initialises the listed popups
        // when its object becomes active, and would find an empty list here.
        obj->SetActive(false);
        manager = obj->AddComponent<PopupManager>();
        popup = w.Stretched("LevelComplete")->AddComponent<CountingPopup>();
        other = w.Stretched("Settings")->AddComponent<CountingPopup>();
        // Popups start inactive, so a test that finds one active knows that Show did it.
        popup->Object().SetActive(false);
        other->Object().SetActive(false);
        manager->popupInfos = {{"level_complete", popup}, {"settings", other}};
        obj->SetActive(true);
    }
    float Alpha(Popup* p) { return p->Object().GetComponent<engine::GroupAlpha>()->alpha; }
};

}  // namespace

TEST_F(PopupsTest, TheManagerInitialisesItsPopupsAndOpensThemById) {
    EXPECT_EQ(popup->initialized, 1);
    EXPECT_EQ(other->initialized, 1);
    // The value travels as std::any, so reading it back needs the exact type that was put in, here
    // int.
    manager->Show("level_complete", PopupValues{std::any(7)});
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->Object().ActiveSelf());
    EXPECT_EQ(std::any_cast<int>(popup->InData()->at(0)), 7);
    ASSERT_EQ(manager->ActivePopups().size(), 1u);

    w.log->Clear();
    manager->Show("daily_gift");
    EXPECT_TRUE(w.log->Contains("[PopupController] Popup with id daily_gift does not exist"));
    EXPECT_EQ(manager->ActivePopups().size(), 1u);
}

TEST_F(PopupsTest, OpeningAnOpenPopupOnlyTakesOverTheReceiverAndKeepsItsOneEntry) {
    Closed first, second;
    // Opened first so that it lies below level_complete and can receive a back key once the upper
    // popup has gone.
    manager->Show("settings");
    manager->Show("level_complete", std::nullopt, first.Receiver());
    manager->Show("level_complete", std::nullopt, second.Receiver());
    // The second Show neither runs OnShowing again nor adds an entry. It replaces the first
    // receiver, which is then never called.
    EXPECT_EQ(popup->showings, 1);
    ASSERT_EQ(manager->ActivePopups().size(), 2u) << "one entry per open popup";
    EXPECT_EQ(manager->ActivePopups().back().Get(), popup);
    popup->HideWithAction("play_next");
    EXPECT_EQ(first.calls, 0);
    ASSERT_EQ(second.calls, 1);
    EXPECT_FALSE(second.cancelled);
    ASSERT_TRUE(second.values.has_value());
    ASSERT_EQ(second.values->size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(second.values->at(0)), "play_next");
    popup->Hide(true);
    EXPECT_EQ(second.calls, 1) << "a second hide calls nobody";

    // No stale entry is left to swallow the back key: it reaches the popup below, then nothing.
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_FALSE(other->IsShowing());
    EXPECT_FALSE(manager->CloseActivePopup());
}

TEST_F(PopupsTest, AReceiverThatOpensItsPopupAgainLeavesItOpenWithOneEntry) {
    // Runs while Hide is still in progress. The closing popup must already be off the list and
    // count as hidden by then, or this Show would be taken for one on an open popup and the hide
    // would win. The nested Show passes no receiver, so the reopening does not repeat itself.
    Popup::PopupClosed reopen = [this](bool, const std::optional<PopupValues>&) { manager->Show("level_complete"); };
    manager->Show("level_complete", std::nullopt, reopen);
    popup->Hide(false);
    EXPECT_TRUE(popup->IsShowing());
    ASSERT_EQ(manager->ActivePopups().size(), 1u);
    EXPECT_EQ(manager->ActivePopups().back().Get(), popup);
}

TEST_F(PopupsTest, TheBackKeyClosesTheTopPopupUnlessItForbidsIt) {
    Closed closed;
    manager->Show("settings", std::nullopt, closed.Receiver());
    manager->Show("level_complete");
    // A popup that forbids the back key still uses it up, so the key reaches neither the popup
    // below nor a screen.
    popup->canAndroidBackClosePopup = false;
    EXPECT_TRUE(manager->CloseActivePopup()) << "the key is swallowed";
    EXPECT_TRUE(popup->IsShowing());
    popup->canAndroidBackClosePopup = true;
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_EQ(closed.calls, 1);
    EXPECT_TRUE(closed.cancelled);
    EXPECT_FALSE(closed.values.has_value());
    EXPECT_FALSE(manager->CloseActivePopup()) << "nothing open";
}

TEST_F(PopupsTest, HidingLeavesTheListAtOnceAndDeactivatesWhenTheFadeEnds) {
    popup->animDuration = 0.2f;
    manager->Show("level_complete");
    // One frame lets the opening animation begin, so the hide has to take over from a show that is
    // still running.
    w.Step();
    popup->Hide(false);
    EXPECT_TRUE(manager->ActivePopups().empty());
    EXPECT_TRUE(popup->Object().ActiveSelf());
    // 0.3 seconds outlast the 0.2 second fade, after which the object may be switched off.
    w.Run(0.3);
    EXPECT_FALSE(popup->Object().ActiveSelf());

    const std::size_t before = manager->ActivePopups().size();
    // This popup was never opened, so the manager has to cope with a hide notice for something it
    // does not list.
    manager->OnPopupHiding(*other);
    EXPECT_EQ(manager->ActivePopups().size(), before) << "a popup not in the list changes nothing";
}

TEST_F(PopupsTest, AZeroLengthPopupIsFullyShownAndHiddenOnTheFirstFrame) {
    popup->animDuration = 0.0f;
    manager->Show("level_complete");
    // Checked before any frame has run: with no duration the end value is written inside Show
    // itself, and likewise inside Hide below. Deactivation still waits for a frame.
    EXPECT_FLOAT_EQ(Alpha(popup), 1.0f);
    w.Step();
    popup->Hide(false);
    EXPECT_FLOAT_EQ(Alpha(popup), 0.0f);
    w.Step();
    EXPECT_FALSE(popup->Object().ActiveSelf());
}

TEST_F(PopupsTest, AZoomScalesTheContainerFromNothingAlongItsCurve) {
    SceneObject* card = w.Rect("Card", &popup->Object(), {400, 300});
    popup->animType = Popup::AnimType::Zoom;
    popup->animDuration = 0.3f;
    popup->animCurve = engine::Curve({{0, 0}, {1, 1}}).MakeLinear();
    popup->animContainer = LayoutRect::Of(*card);
    manager->Show("level_complete");
    EXPECT_FLOAT_EQ(card->localScale.x, 0.0f);
    w.Run(0.15);
    // Half of the 0.3 seconds on a linear curve gives a scale of 0.5. The tolerance leaves room
    // for where the frames fall around that moment.
    EXPECT_NEAR(card->localScale.x, 0.5f, 0.06f);
    w.Run(0.3);
    EXPECT_FLOAT_EQ(card->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(card->localScale.y, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(popup), 1.0f);
}

TEST(PopupAnswer, AnAnswerIsOneTextAndAnythingElseIsNone) {
    using Tallowcraft::PopupAnswer;
    EXPECT_EQ(PopupAnswer{"back"}.Pack().size(), 1u);
    EXPECT_EQ(PopupAnswer::Unpack(false, PopupAnswer{"back"}.Pack())->action, "back");
    struct Case {
        const char* what;
        bool cancelled;
        std::optional<PopupValues> values;
    };
    // In each row one condition for an answer fails: the popup was cancelled, the values are
    // absent, or their number is not one. A cancelled popup gives no answer even when it carries a
    // valid text.
    const Case none[] = {{"cancelled", true, PopupAnswer{"play_next"}.Pack()},
                         {"no values", false, std::nullopt},
                         {"no answer", false, PopupValues{}},
                         {"two answers", false, PopupValues{std::any(std::string("a")), std::any(std::string("b"))}}};
    for (const Case& c : none) EXPECT_FALSE(PopupAnswer::Unpack(c.cancelled, c.values).has_value()) << c.what;
    // No popup answers with anything but a text; one that did is a mistake, not an empty answer.
    EXPECT_THROW(PopupAnswer::Unpack(false, PopupValues{std::any(7)}), std::invalid_argument);
    // A string literal in std::any is stored as const char*, not std::string, so it counts as a
    // wrong type. Callers must wrap the text in std::string.
    EXPECT_THROW(PopupAnswer::Unpack(false, PopupValues{std::any("play_next")}), std::invalid_argument);
}
