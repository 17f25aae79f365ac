/*
 * Plays the letter wheel by touch and checks its layout, selection, line and shuffle. The fixture
 * listens for words and running selections, and each test sets up a level before it touches any
 * letter. Letters keep their order in the list while their places on the circle are shuffled, so
 * touches are aimed at positions read from the letters and converted to screen pixels. A press and
 * its drags build the selection, and the release reports the word and clears it. Most tests call
 * the wheel's pointer methods directly; the swipe test goes through the scene's input and steps a
 * frame after each event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardScene.h"
#include "framework/audio/SoundManagerTav.h"

using namespace boardtest;
using engine::LayoutRect;
using Lexiweave::LetterUI;
using Lexiweave::LetterWheel;

namespace {

class WheelTest : public ::testing::Test {
protected:
    BoardScene s;
    // Bound to the wheel inside the scene, so the scene must be declared before it.
    LetterWheel& wheel = *s.surface.wheel;
    std::vector<std::string> words;
    std::vector<std::string> updates;

    void SetUp() override {
        // Seeding before the wheel is initialized makes the placement of letters repeat from run
        // to run.
        engine::Random::Seed(3);
        wheel.Initialize();
        wheel.OnWordSelected.Add([this](const std::string& w) { words.push_back(w); });
        wheel.OnSelectedLettersUpdated.Add([this](const std::string& w) { updates.push_back(w); });
        // Played sounds are kept in a static list, so they are cleared here for Clicks to start
        // from zero in each test.
        SoundManagerTav::ClearPlayedIds();
    }
    void SetUpWheel(TestLevel& level) {
        wheel.Setup(level.active);
        s.Step();
    }
    LetterUI& Letter(std::size_t i) { return *wheel.LetterUIs().at(i); }
    Vec2 Local(std::size_t i) { return Letter(i).RectT()->AnchoredPosition(); }
    // Screen pixels of a point given in the wheel's local units.
    Vec2 Screen(Vec2 local) {
        return LayoutRect::WorldToScreenPoint(nullptr, wheel.RectT()->WorldMatrix().Apply(local));
    }
    // One button sound is played for each letter added, so this counts additions to the selection
    // and shows when a touch added nothing.
    int Clicks() const {
        int n = 0;
        for (const auto& id : SoundManagerTav::PlayedIds()) n += id == "button";
        return n;
    }
};

}  // namespace

TEST_F(WheelTest, LettersSitOnTheCircleThatTouchesTheWheel) {
    const std::vector<Vec2> p = wheel.GetLetterPositions(6);
    // The first place is at (0, 200) and each next one turns 60 degrees towards negative x. The
    // second is therefore x = -200 * sin 60 = -173.2 and y = 200 * cos 60 = 100.
    const Vec2 expected[] = {{0, 200}, {-173.2f, 100}, {-173.2f, -100}, {0, -200}, {173.2f, -100}, {173.2f, 100}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 0.05f);
        EXPECT_NEAR(p[i].y, expected[i].y, 0.05f);
    }
    TestLevel level(ListLevelJson("STRONG", {"SON"}));
    SetUpWheel(level);
    ASSERT_EQ(wheel.LetterUIs().size(), 6u);
    std::string shown;
    for (std::size_t i = 0; i < 6; ++i) {
        // Only the distance from the centre is checked for the real letters, since which of the
        // six places a letter gets is random.
        EXPECT_NEAR(Local(i).Length(), 200.0f, 0.01f);
        shown += Letter(i).letterText->Text();
        EXPECT_FALSE(Letter(i).selectedIndicator->Object().ActiveSelf());
        EXPECT_EQ(Letter(i).selectedIndicator->GetColor(), level.pack.color);
    }
    EXPECT_EQ(shown, "STRONG");
    EXPECT_EQ(s.surface.line->GetColor(), level.pack.color);
}

TEST_F(WheelTest, ScaleInfosSizeTheWheelAndItsLetters) {
    // Each entry holds a letter count, a letter scale and a wheel width. Four letters match none
    // of them, and the fallback is the last entry, 0.8 and 500, not the neighbouring 3 or 5.
    wheel.scaleInfos = {{3, 1.2f, 360}, {5, 1.0f, 420}, {7, 0.8f, 500}};
    TestLevel four(ListLevelJson("ABCD", {"AB"}));
    SetUpWheel(four);  // no entry for 4 letters: the last one serves
    EXPECT_FLOAT_EQ(wheel.RectT()->Width(), 500.0f);
    EXPECT_FLOAT_EQ(Letter(0).Object().localScale.x, 0.8f);
    TestLevel three(ListLevelJson("ABC", {"AB"}));
    SetUpWheel(three);
    EXPECT_FLOAT_EQ(wheel.RectT()->Width(), 360.0f);
    // Letters sit at half the wheel's width, 360 / 2 = 180, so the circle follows the new size
    // rather than the 250 of the wheel before.
    EXPECT_NEAR(Local(1).Length(), 180.0f, 0.01f);
    EXPECT_EQ(wheel.LetterUIs().size(), 3u);
}

TEST_F(WheelTest, SwipeSelectsEachLetterOnceAndReportsTheWord) {
    TestLevel level(ListLevelJson("CATS", {"CAT"}));
    SetUpWheel(level);
    const std::size_t c = 0, a = 1, t = 2;
    s.Down(Screen(Local(c)));
    s.Step();
    EXPECT_EQ(wheel.CurrentState(), LetterWheel::State::Selecting);
    s.Move(Screen(Local(a)));
    s.Step();
    // C is the letter before the last one here, so this also shows that swipe-back is off: with it
    // on, the move would take A off again.
    s.Move(Screen(Local(c)));  // back over a selected letter: nothing
    s.Step();
    s.Move(Screen(Local(t)));
    s.Step();
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(updates, (std::vector<std::string>{"C", "CA", "CAT"}));
    EXPECT_EQ(Letter(a).letterText->GetColor(), wheel.selectedTextColor);
    EXPECT_TRUE(Letter(a).selectedIndicator->Object().ActiveSelf());
    EXPECT_EQ(Clicks(), 3);
    EXPECT_EQ(s.surface.line->DrawnPoints().size(), 3u);
    s.Up(Screen(Local(t)));
    s.Step();
    EXPECT_EQ(words, (std::vector<std::string>{"CAT"}));
    EXPECT_EQ(wheel.CurrentState(), LetterWheel::State::Idle);
    EXPECT_EQ(Letter(a).letterText->GetColor(), wheel.normalTextColor);
    EXPECT_FALSE(Letter(a).selectedIndicator->Object().ActiveSelf());
    EXPECT_TRUE(s.surface.line->DrawnPoints().empty());
    EXPECT_EQ(updates.size(), 3u) << "clearing the selection raises no update";
}

TEST_F(WheelTest, ATouchWithinReachOfTwoLettersSelectsBothInWheelOrder) {
    TestLevel level(ListLevelJson("ABCDEF", {"AB"}));
    SetUpWheel(level);
    wheel.selectThreshold = 150;  // neighbours on the circle are 200 apart
    // Places are shuffled, so letter 1 need not be next to letter 0. The search finds a letter one
    // chord away, which for six letters on a radius of 200 is also 200.
    std::size_t j = 1;
    while (std::abs(Vec2::Distance(Local(0), Local(j)) - 200.0f) > 0.5f) ++j;
    // Touch between the last of a pair of neighbours and the first: wheel order still wins.
    const Vec2 between = (Local(j) + Local(0)) * 0.5f;
    // The midpoint is 100 from both letters, inside the threshold of 150, and about 265 from the
    // next nearest, so one touch selects exactly these two. Since j is at least 1, letter 0 comes
    // first.
    wheel.PointerDown(Screen(between));
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1], Letter(0).letterText->Text() + Letter(j).letterText->Text());
    EXPECT_EQ(Clicks(), 2);
    wheel.PointerUp();
}

TEST_F(WheelTest, ReleasingAwayFromEveryLetterReportsNothingAndOneLetterIsAWord) {
    TestLevel level(ListLevelJson("ABCDEF", {"AB"}));
    SetUpWheel(level);
    // The centre is 200 from every letter, and the drag moves only about 22 from it, so neither
    // event reaches one.
    wheel.PointerDown(Screen({0, 0}));
    wheel.Drag(Screen({20, 10}));
    EXPECT_TRUE(s.surface.line->DrawnPoints().empty()) << "no letter, no line, even with the finger down";
    wheel.PointerUp();
    EXPECT_TRUE(words.empty());

    wheel.PointerDown(Screen(Local(2)));
    wheel.PointerUp();
    EXPECT_EQ(words, (std::vector<std::string>{Letter(2).letterText->Text()}));
}

TEST_F(WheelTest, TheLineReachesForTheFingerOnlyBeyondTheHitRadius) {
    TestLevel level(ListLevelJson("ABCDEF", {"AB"}));
    SetUpWheel(level);
    wheel.PointerDown(Screen(Local(0)));
    // The distance is measured from the letter last selected; at 50 the finger is still on it and
    // the line keeps its single point.
    wheel.Drag(Screen(Local(0) + Vec2{0, -50}));  // within the 60-unit radius
    EXPECT_EQ(s.surface.line->DrawnPoints().size(), 1u);
    wheel.Drag(Screen(Local(0) + Vec2{0, -100}));
    ASSERT_EQ(s.surface.line->DrawnPoints().size(), 2u);
    // The second point is the finger itself, turned from screen pixels back into the wheel's
    // units, hence the small tolerance.
    EXPECT_NEAR(s.surface.line->DrawnPoints()[1].y, Local(0).y - 100, 1e-2f);

    wheel.lineFollowsFinger = false;
    wheel.Drag(Screen(Local(0) + Vec2{0, -120}));
    ASSERT_EQ(s.surface.line->DrawnPoints().size(), 2u) << "the line is only redrawn when a letter is added";
    wheel.PointerUp();
}

TEST_F(WheelTest, ShuffleAnimatesForAThirdOfASecondIgnoringInputAndAlwaysMovesTwoLetters) {
    TestLevel two(ListLevelJson("AB", {"AB"}));
    // An ordinary shuffle of two letters leaves them in place about half the time, so twenty seeds
    // would almost surely expose one that permits it.
    for (int round = 0; round < 20; ++round) {
        engine::Random::Seed(100 + round);
        SetUpWheel(two);
        const Vec2 before = Local(0);
        // Without animation the letters are in their new places as soon as the call returns, so no
        // frame is stepped before measuring.
        wheel.Scramble(false);
        EXPECT_GE(Vec2::Distance(Local(0), before), 1.0f);
        // Two letters sit opposite each other, 2 * 200 apart; a smaller distance would mean both
        // had been given one place.
        EXPECT_NEAR(Vec2::Distance(Local(0), Local(1)), 400.0f, 0.01f);
    }

    TestLevel level(ListLevelJson("ABCDE", {"AB"}));
    SetUpWheel(level);
    const Vec2 start = Local(0);
    wheel.Scramble(true);
    EXPECT_TRUE(wheel.IsAnimatingLetters());
    wheel.PointerDown(Screen(Local(1)));
    EXPECT_TRUE(updates.empty()) << "input is ignored while the letters move";
    wheel.PointerUp();
    EXPECT_TRUE(words.empty());
    // The two runs bracket the duration: still moving after 0.2 seconds, finished by 0.4.
    s.Run(0.2);
    EXPECT_TRUE(wheel.IsAnimatingLetters());
    s.Run(0.2);
    EXPECT_FALSE(wheel.IsAnimatingLetters());
    EXPECT_GE(Vec2::Distance(Local(0), start), 1.0f);
    EXPECT_NEAR(Local(0).Length(), 200.0f, 0.05f);

    // A swipe in progress refuses the shuffle.
    wheel.PointerDown(Screen(Local(2)));
    // Taken after the press, so the comparison shows that the refused shuffle moved nothing, not
    // even by a fraction.
    const Vec2 held = Local(2);
    wheel.Scramble(true);
    EXPECT_FALSE(wheel.IsAnimatingLetters());
    EXPECT_EQ(Local(2), held);
    wheel.PointerUp();
}

TEST_F(WheelTest, ALevelSetUpDuringAShuffleOrASwipeStillPlacesEveryLetter) {
    TestLevel five(ListLevelJson("ABCDE", {"AB"}));
    TestLevel three(ListLevelJson("XYZ", {"XY"}));
    // Checks both that every letter is on the circle and that no two share a place. Neighbours are
    // about 346 apart with three letters and 235 with five, so a limit of 100 catches stacked
    // letters with room to spare. The lambda must return void because ASSERT_EQ leaves it by a
    // plain return, and it ends only the lambda, not the test.
    const auto expectOnTheCircle = [&](std::size_t count) {
        ASSERT_EQ(wheel.LetterUIs().size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_NEAR(Local(i).Length(), 200.0f, 0.01f) << "letter " << i;
            for (std::size_t k = 0; k < i; ++k) EXPECT_GT(Vec2::Distance(Local(i), Local(k)), 100.0f);
        }
    };
    SetUpWheel(five);
    wheel.Scramble(true);
    // A tenth of a second is well inside the shuffle, so the letters are between places when the
    // next level arrives.
    s.Step(0.1);
    // The pooled letters were mid-flight: the new level's letters still land on its own circle.
    SetUpWheel(three);
    expectOnTheCircle(3);
    EXPECT_FALSE(wheel.IsAnimatingLetters()) << "the old shuffle ends with the old letters";
    // Runs past the time the old shuffle would have needed, so a leftover animation pulling
    // letters to old places would show in the second check.
    s.Run(0.5);
    expectOnTheCircle(3);

    // A finger held on the wheel (another touch starts the level) does not stack the letters.
    wheel.PointerDown(Screen(Local(0)));
    // The wheel goes from three letters to five while a selection is open; unlike a shuffle, a
    // setup has to place its letters even then.
    SetUpWheel(five);
    wheel.PointerUp();
    expectOnTheCircle(5);
}
