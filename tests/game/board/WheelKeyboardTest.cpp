// The wheel played with the keyboard, and swipe-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardScene.h"
#include "engine/anim/Motion.h"
#include "framework/audio/SoundManagerTav.h"

using namespace boardtest;
using engine::LayoutRect;
using Lexiweave::LetterUI;
using Lexiweave::LetterWheel;

namespace {

// Records what the wheel reports through its four events, so a test can compare words, running
// selections, cancellations and refusals with the keys and swipes it sent. The records are not
// reset within a test, which is why later checks look at the last entry or at a running total.
class WheelKeyboardTest : public ::testing::Test {
protected:
    BoardScene s;
    // Bound to the wheel inside the scene, so the scene must be declared before it.
    LetterWheel& wheel = *s.surface.wheel;
    std::vector<std::string> words;
    std::vector<std::string> updates;
    int cancels = 0;
    std::string refused;

    void SetUp() override {
        // Seeding comes before the wheel is initialized, so its random choices repeat from run to
        // run.
        engine::Random::Seed(5);
        wheel.Initialize();
        wheel.OnWordSelected.Add([this](const std::string& w) { words.push_back(w); });
        wheel.OnSelectedLettersUpdated.Add([this](const std::string& w) { updates.push_back(w); });
        wheel.OnSelectionCancelled.Add([this] { ++cancels; });
        wheel.OnLetterRefused.Add([this](char c) { refused += c; });
        // The list of played sounds is static and outlives a test; without clearing it, the counts
        // from Played would include sounds of earlier tests.
        SoundManagerTav::ClearPlayedIds();
    }
    void SetUpWheel(TestLevel& level) {
        // The wheel can be set up again with another level or the same one; the listeners added in
        // SetUp stay attached.
        wheel.Setup(level.active);
        s.Step();
    }
    LetterUI& Letter(std::size_t i) { return *wheel.LetterUIs().at(i); }
    Vec2 Local(std::size_t i) { return Letter(i).RectT()->AnchoredPosition(); }
    // The reverse of what the wheel does with a touch: a position in the wheel's own units goes
    // through its world matrix to screen pixels, which is what PointerDown and Drag take.
    Vec2 Screen(Vec2 local) {
        return LayoutRect::WorldToScreenPoint(nullptr, wheel.RectT()->WorldMatrix().Apply(local));
    }
    // Which letters of the wheel are selected, by their place in the wheel's order.
    std::vector<std::size_t> Selected() {
        std::vector<std::size_t> out;
        // Selected letters come in the order they were picked, and each is looked up in the full
        // list. Indices rather than characters tell two copies of the same letter apart.
        for (const auto& ref : wheel.SelectedLetterUIs()) {
            const auto& all = wheel.LetterUIs();
            out.push_back(static_cast<std::size_t>(std::find(all.begin(), all.end(), ref) - all.begin()));
        }
        return out;
    }
    int Played(const std::string& id) {
        const auto& ids = SoundManagerTav::PlayedIds();
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
};

}  // namespace

TEST_F(WheelKeyboardTest, TypedLettersSelectInOrderTakingTheNextUnusedCopyOfARepeatedLetter) {
    TestLevel level(ListLevelJson("LETTER", {"LET"}));
    SetUpWheel(level);
    // LETTER has T at 2 and 3 and E at 1 and 4. The first t takes 2, the second takes 3 because 2
    // is in use, and e takes 1, the earlier of its two copies. Case does not matter, and the
    // updates report capitals.
    for (char c : std::string("tTe")) EXPECT_TRUE(wheel.TypeLetter(c)) << c;
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{2, 3, 1}));
    EXPECT_EQ(updates, (std::vector<std::string>{"T", "TT", "TTE"}));
    EXPECT_EQ(Played("button"), 3);
    EXPECT_EQ(s.surface.line->DrawnPoints().size(), 3u) << "the line joins the typed letters";
    EXPECT_TRUE(Letter(3).selectedIndicator->Object().ActiveSelf());
    EXPECT_EQ(wheel.CurrentState(), LetterWheel::State::Selecting) << "a typed selection refuses a shuffle too";

    // Enter is the release: the word, then a clear wheel.
    EXPECT_TRUE(wheel.SubmitSelection());
    EXPECT_EQ(words, (std::vector<std::string>{"TTE"}));
    EXPECT_TRUE(wheel.SelectedLetterUIs().empty());
    EXPECT_TRUE(s.surface.line->DrawnPoints().empty());
    EXPECT_EQ(wheel.CurrentState(), LetterWheel::State::Idle);
    EXPECT_FALSE(wheel.SubmitSelection()) << "nothing selected: Enter does nothing";
    EXPECT_EQ(words.size(), 1u);
}

TEST_F(WheelKeyboardTest, ALetterTheWheelCannotAddIsRefusedWithAShake) {
    TestLevel level(ListLevelJson("LETTER", {"LET"}));
    SetUpWheel(level);
    const float rest = wheel.RectT()->AnchoredPosition().x;
    for (char c : std::string("TTT")) wheel.TypeLetter(c);  // the wheel has two Ts
    // Q is not on the wheel at all, while the third T above ran out of copies; both go the same
    // way, with the event, the sound and the shake, and leave the selection as it was.
    EXPECT_FALSE(wheel.TypeLetter('Q'));
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(refused, "TQ");
    EXPECT_EQ(Played("shake"), 2);
    EXPECT_EQ(updates.size(), 2u);
    ASSERT_TRUE(wheel.IsShaking());
    float furthest = 0;
    // Thirty steps of 0.01 make 0.3 seconds, long enough for the whole shake. Sampling every step
    // finds the peak of about 10 units, and the wheel must then be back exactly where it rested,
    // or repeated refusals would make it drift.
    for (int i = 0; i < 30; ++i) {
        s.Step(0.01);
        furthest = std::max(furthest, std::abs(wheel.RectT()->AnchoredPosition().x - rest));
    }
    EXPECT_NEAR(furthest, 10.0f, 1.0f);
    EXPECT_FALSE(wheel.IsShaking());
    EXPECT_FLOAT_EQ(wheel.RectT()->AnchoredPosition().x, rest);

    // With reduced motion the refusal still sounds, and the wheel stays put.
    engine::ScopedReducedMotion still(true);
    EXPECT_FALSE(wheel.TypeLetter('Z'));
    for (int i = 0; i < 30; ++i) {
        s.Step(0.01);
        EXPECT_FLOAT_EQ(wheel.RectT()->AnchoredPosition().x, rest);
    }
    EXPECT_EQ(Played("shake"), 3);
}

TEST_F(WheelKeyboardTest, BackspaceTakesTheLastLetterOffAndDoesNothingAtEmpty) {
    TestLevel level(ListLevelJson("CATS", {"CAT"}));
    SetUpWheel(level);
    // With nothing selected there is nothing to end, so the call returns false and raises no
    // cancellation.
    EXPECT_FALSE(wheel.RemoveLastLetter());
    EXPECT_EQ(cancels, 0);
    wheel.TypeLetter('c');
    wheel.TypeLetter('a');
    EXPECT_TRUE(wheel.RemoveLastLetter());
    EXPECT_EQ(updates.back(), "C");
    EXPECT_FALSE(Letter(1).selectedIndicator->Object().ActiveSelf());
    EXPECT_EQ(Letter(1).letterText->GetColor(), wheel.normalTextColor);
    // Typing it again takes the same letter: it is unused once more.
    wheel.TypeLetter('a');
    EXPECT_EQ(Selected(), (std::vector<std::size_t>{0, 1}));
    // This leaves C alone, so the next removal is the one that empties the selection.
    wheel.RemoveLastLetter();
    EXPECT_TRUE(wheel.RemoveLastLetter());
    EXPECT_TRUE(wheel.SelectedLetterUIs().empty());
    EXPECT_EQ(cancels, 1) << "the last letter taken off ends the selection";
    EXPECT_EQ(wheel.CurrentState(), LetterWheel::State::Idle);
    EXPECT_FALSE(wheel.RemoveLastLetter());
    EXPECT_EQ(cancels, 1);
    // Emptying the selection by Backspace counts as a cancellation and never as a submitted word.
    EXPECT_TRUE(words.empty());
}

TEST_F(WheelKeyboardTest, CancellingEndsATypedSelectionOrASwipeWithoutAWord) {
    TestLevel level(ListLevelJson("CATS", {"CAT"}));
    SetUpWheel(level);
    wheel.TypeLetter('s');
    // The first cancel has a letter to drop and returns true; the second finds an empty selection,
    // returns false and raises no further event.
    EXPECT_TRUE(wheel.CancelSelection());
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(wheel.CancelSelection());

    // A swipe cancelled mid-way selects nothing more until the finger is lifted, and the release
    // reports nothing; the next swipe is a swipe again.
    wheel.PointerDown(Screen(Local(0)));
    wheel.Drag(Screen(Local(1)));
    EXPECT_FALSE(wheel.TypeLetter('t')) << "keys wait while a finger spells";
    EXPECT_TRUE(wheel.CancelSelection());
    // The finger is still down and now over T, but the cancelled swipe must not start a new
    // selection under it.
    wheel.Drag(Screen(Local(2)));
    EXPECT_TRUE(wheel.SelectedLetterUIs().empty());
    wheel.PointerUp();
    EXPECT_TRUE(words.empty());
    wheel.PointerDown(Screen(Local(2)));
    wheel.Drag(Screen(Local(1)));
    wheel.PointerUp();
    EXPECT_EQ(words, (std::vector<std::string>{"TA"}));
}

TEST_F(WheelKeyboardTest, SwipeBackOnAndOffOverTheSamePathGiveTwoWords) {
    TestLevel level(ListLevelJson("CATS", {"CAT"}));
    // Out to the third letter and back to the second before letting go.
    auto swipe = [&](bool swipeBack) {
        // The option is switched before each setup, and both runs use the same path, so the option
        // alone accounts for the different words.
        wheel.swipeBack = swipeBack;
        SetUpWheel(level);
        const std::vector<Vec2> path = {Local(0), Local(1), Local(2), Local(1)};
        wheel.PointerDown(Screen(path[0]));
        for (std::size_t k = 1; k < path.size(); ++k) {
            // Ten small drags for each leg pass over the points between letters as a finger would,
            // and the tenth lands exactly on the next letter.
            for (int i = 1; i <= 10; ++i) wheel.Drag(Screen(Vec2::Lerp(path[k - 1], path[k], i / 10.0f)));
        }
        wheel.PointerUp();
        return words.back();
    };
    EXPECT_EQ(swipe(false), "CAT");
    // Returning to A, the letter before the last one, takes T off again: C, CA, CAT, then CA. With
    // the option off, A is already selected and going back over it changes nothing.
    EXPECT_EQ(swipe(true), "CA");
    EXPECT_EQ(updates.back(), "CA") << "the bubble follows the letter taken off";
}
