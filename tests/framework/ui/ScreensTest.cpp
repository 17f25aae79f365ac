/*
 * Checks moving between screens, from the ScreenManager down to the animations and taps the player
 * meets. The manager keeps the current id and a back stack: Show pushes the screen being left,
 * while Back, BackTo and Home unwind the stack, and the two events report each change. Each Screen
 * then swipes or fades by its own transition settings. The back key goes to an open popup first,
 * then to the back stack, and quits the application on the home screen. The last tests cover the
 * back button and the fitting of a rectangle to the safe area.
 */
#include <gtest/gtest.h>

#include "engine/anim/Motion.h"

#include <string>
#include <utility>
#include <vector>

#include "UiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "framework/ui/AdjustRectTransformForSafeArea.h"
#include "framework/ui/Popup.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/Screen.h"
#include "framework/ui/ScreenBackButton.h"
#include "framework/ui/ScreenManager.h"
#include "framework/ui/UIAnimation.h"

using namespace uitest;
using Tallowcraft::Popup;
using Tallowcraft::PopupManager;
using Tallowcraft::Screen;
using Tallowcraft::ScreenManager;
using Tallowcraft::UIAnimation;

namespace {

// Sets up four screens and records the manager's events in order, so tests can compare the whole
// sequence and not just the final state.
struct ScreensTest : ::testing::Test {
    UiWorld w;
    ScreenManager* screens = nullptr;
    std::vector<std::pair<std::string, std::string>> switches;
    std::vector<std::string> shown;

    // Gives both directions the same animation of 0.3 seconds, the figure that the waiting times
    // in the tests are chosen against. The order of the calls matters, because the first screen
    // added is the one the tests expect as home.
    Screen* Add(const std::string& id, bool swipe = true) {
        auto* s = w.Stretched("Screen_" + id)->AddComponent<Screen>();
        s->id = id;
        for (auto* info : {&s->showTransition, &s->hideTransition}) {
            info->animate = true;
            info->animationType = swipe ? Screen::TransitionInfo::Type::Swipe : Screen::TransitionInfo::Type::Fade;
            info->animationDuration = 0.3f;
        }
        screens->screens.emplace_back(s);
        return s;
    }
    void SetUp() override {
        screens = w.Scene().CreateObject("Screens")->AddComponent<ScreenManager>();
        for (const char* id : {"main", "pack", "level", "game"}) Add(id);
        // The listeners are attached before the first frame, since that frame already raises the
        // event for showing the home screen.
        screens->OnSwitchingScreens.AddListener([this](std::string a, std::string b) { switches.emplace_back(a, b); });
        screens->OnShowingScreen.AddListener([this](std::string id) { shown.push_back(id); });
        w.Step();
    }
    Screen* Get(const std::string& id) {
        for (auto& s : screens->screens) {
            if (s->Id() == id) return s.Get();
        }
        // Alpha uses the result without a check, so it may be called with registered ids only.
        return nullptr;
    }
    float Alpha(const std::string& id) { return Get(id)->Object().GetComponent<engine::GroupAlpha>()->alpha; }
};

}  // namespace

TEST_F(ScreensTest, TheFirstFrameShowsTheHomeScreenAndHidesTheOthers) {
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_TRUE(screens->BackStack().empty());
    EXPECT_FLOAT_EQ(Alpha("main"), 1.0f);
    for (const char* id : {"pack", "level", "game"}) {
        EXPECT_FLOAT_EQ(Alpha(id), 0.0f) << id;
        // An invisible screen must also stop blocking input, or it would catch taps meant for the
        // screen on view.
        EXPECT_FALSE(Get(id)->Object().GetComponent<engine::GroupAlpha>()->blocksInput) << id;
    }
    EXPECT_EQ(shown, std::vector<std::string>{"main"});
    // The first screen has no predecessor, so it is reported as shown but not as a switch.
    EXPECT_TRUE(switches.empty());
}

TEST_F(ScreensTest, ForwardAndBackKeepTheStackAndRaiseTheEvents) {
    screens->Show("main");
    EXPECT_TRUE(switches.empty()) << "showing the current screen does nothing";
    screens->Show("pack");
    screens->Show("level");
    EXPECT_EQ(screens->BackStack(), (std::vector<std::string>{"main", "pack"}));
    screens->Back();
    EXPECT_EQ(screens->CurrentScreenId(), "pack");
    EXPECT_EQ(screens->BackStack(), std::vector<std::string>{"main"}) << "going back pushes nothing";
    EXPECT_EQ(switches, (std::vector<std::pair<std::string, std::string>>{
                            {"main", "pack"}, {"pack", "level"}, {"level", "pack"}}));
    EXPECT_EQ(shown, (std::vector<std::string>{"main", "pack", "level", "pack"}));

    // Going back mirrors the swipe: the shown screen comes in from the left.
    auto* in = UIAnimation::GetAnimation(Get("pack")->Object(), UIAnimation::Type::PositionX);
    ASSERT_NE(in, nullptr);
    // The mirrored range for a show going back is -1 to 0. Times the view width of 1080 this gives
    // a start at -1080 and an end at 0.
    EXPECT_FLOAT_EQ(in->fromValue, -1080.0f);
    EXPECT_FLOAT_EQ(in->toValue, 0.0f);
    w.Run(0.5);
    EXPECT_FLOAT_EQ(Alpha("level"), 0.0f) << "the hidden screen turns invisible when its swipe ends";
    EXPECT_FLOAT_EQ(Alpha("pack"), 1.0f);
}

TEST_F(ScreensTest, SwipesComeInFromTheRightGoingForwardAndMirrorGoingBack) {
    struct Case {
        bool show, back;
        float from, to;
    };
    // The numbers are in screen widths, with 1 to the right and -1 to the left. Going forward, the
    // new screen runs from 1 to 0 while the old one runs from 0 to -1, so both move left together.
    // Going back flips the signs.
    const Case cases[] = {{true, false, 1, 0}, {true, true, -1, 0}, {false, false, 0, -1}, {false, true, 0, 1}};
    for (const Case& c : cases) {
        const Vec2 r = Screen::SwipeRange(c.show, c.back);
        EXPECT_EQ(r.x, c.from) << c.show << c.back;
        EXPECT_EQ(r.y, c.to) << c.show << c.back;
    }
}

TEST_F(ScreensTest, WithReducedMotionSwipesBecomeFadesInPlace) {
    // A swipe first, so the screen that leaves waits beside the view.
    screens->Show("pack");
    // A single frame of 0.5 seconds outlasts the 0.3 second swipe, so the main screen is now
    // parked off to one side.
    w.Step(0.5);
    EXPECT_NE(Get("main")->RectT()->AnchoredPosition().x, 0.0f);
    // Switched on only after that swipe, so the coming fade must also put the parked screen back
    // to 0 instead of just leaving positions alone.
    engine::ScopedReducedMotion still(true);
    screens->Back();
    for (int i = 0; i < 3; ++i) {
        w.Step(0.1);
        EXPECT_FLOAT_EQ(Get("main")->RectT()->AnchoredPosition().x, 0.0f) << "no slide in";
        EXPECT_FLOAT_EQ(Get("pack")->RectT()->AnchoredPosition().x, 0.0f) << "no slide out";
    }
    EXPECT_FLOAT_EQ(Alpha("main"), 1.0f);
    // The leaving screen is checked one frame later than the arriving one, which reached full
    // alpha after three frames of 0.1 seconds.
    w.Step(0.1);
    EXPECT_FLOAT_EQ(Alpha("pack"), 0.0f);
}

TEST_F(ScreensTest, BackToAndHomeClearTheStack) {
    screens->Show("pack");
    screens->Show("level");
    screens->Show("game");
    // The stack holds main, pack and level at this point. Going back to pack removes pack and what
    // lies above it, which leaves main alone.
    screens->BackTo("pack");
    EXPECT_EQ(screens->CurrentScreenId(), "pack");
    EXPECT_EQ(screens->BackStack(), std::vector<std::string>{"main"});

    screens->Show("level");
    // An id that is not on the stack unwinds it completely and ends on the home screen.
    screens->BackTo("game");  // not on the stack
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_TRUE(screens->BackStack().empty());

    screens->Show("pack");
    screens->Home();
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_TRUE(screens->BackStack().empty());
    const std::size_t before = switches.size();
    screens->Home();
    EXPECT_EQ(switches.size(), before) << "home on the home screen does nothing";
}

TEST_F(ScreensTest, AnUnknownScreenChangesNothingAndAnEmptyStackOnlyWarns) {
    screens->Show("pack");
    w.log->Clear();
    const std::size_t events = switches.size();
    // Two parts report the unknown id, each with its own message. Neither the stack nor the
    // current screen may change, and no event may be raised, because listeners would then follow a
    // switch that did not happen.
    screens->Show("shop");
    EXPECT_TRUE(w.log->Contains("[ScreenTransitionController] No Screen exists with the id shop"));
    EXPECT_TRUE(w.log->Contains("[ScreenController] Could not find screen with the given screenId: shop"));
    EXPECT_EQ(screens->CurrentScreenId(), "pack");
    EXPECT_EQ(screens->BackStack(), std::vector<std::string>{"main"});
    EXPECT_EQ(switches.size(), events);

    // Home empties the stack, which sets up the Back call on an empty one.
    screens->Home();
    w.log->Clear();
    screens->Back();
    EXPECT_TRUE(w.log->Contains("[ScreenController] There is no screen on the back stack to go back to."));
    EXPECT_EQ(screens->CurrentScreenId(), "main");
}

TEST_F(ScreensTest, AHideWithoutAnimationOrImmediateIsInvisibleAtOnceAndAShowCancelsAHide) {
    Screen* level = Get("level");
    // Only the hide is not animated; the show keeps its swipe. Showing game then makes level
    // invisible within the call, with no frame needed.
    level->hideTransition.animate = false;
    screens->Show("level");
    screens->Show("game");
    EXPECT_FLOAT_EQ(Alpha("level"), 0.0f);

    // The second argument asks for an immediate change, which overrides the animated transition
    // this screen is set up with.
    Get("game")->Hide(false, true);
    EXPECT_FLOAT_EQ(Alpha("game"), 0.0f);
    Get("game")->Show(false, true);

    // A fading hide that a show of the same screen interrupts leaves the screen visible.
    Screen* pack = Get("pack");
    pack->hideTransition.animationType = Screen::TransitionInfo::Type::Fade;
    pack->showTransition.animationType = Screen::TransitionInfo::Type::Fade;
    pack->Show(false, false);
    w.Run(0.4);
    // The hide gets 0.1 of its 0.3 seconds before the show cuts in. The 0.6 seconds that follow
    // outlast both, so an ending left over from the hide would have turned the screen invisible by
    // the final check.
    pack->Hide(false, false);
    w.Run(0.1);
    pack->Show(false, false);
    w.Run(0.6);
    EXPECT_FLOAT_EQ(Alpha("pack"), 1.0f);
}

TEST_F(ScreensTest, AScreenOnItsWayOutTakesNoTapsAndTheScreenComingInGetsThem) {
    // A button on each of two screens that fade, so both are seen at once; the new screen has
    // nothing over the old one's button, as the game screen has nothing over the play button.
    int homeClicks = 0, packClicks = 0;
    w.Run(0.1);
    // Switches one screen to fading, puts a counting button on it and returns the point to press.
    // The counter is passed as a pointer because the click listener outlives this call.
    auto addButton = [&](const char* id, Vec2 pos, int* clicks) {
        Screen* s = Get(id);
        s->showTransition.animationType = s->hideTransition.animationType = Screen::TransitionInfo::Type::Fade;
        LayoutRect::Of(s->Object())->SetAnchoredPositionX(0.0f);  // where the first frame's swipe left it
        SceneObject* obj = w.Rect(std::string(id) + "Button", &s->Object(), {300, 120}, pos);
        obj->AddComponent<engine::Image>();
        obj->AddComponent<engine::Button>()->onClick.AddListener([clicks] { ++*clicks; });
        return UiWorld::ScreenOf(*obj);
    };
    const Vec2 play = addButton("main", {0, 0}, &homeClicks);
    // The buttons are 120 high and their centres 400 apart, so they do not overlap and a press can
    // hit one at most.
    const Vec2 next = addButton("pack", {0, 400}, &packClicks);
    w.Press(play);
    ASSERT_EQ(homeClicks, 1);
    screens->Show("pack");
    // One frame starts the fades but leaves the old screen mostly visible, which is the moment
    // when a second tap could still reach its button.
    w.Step();
    ASSERT_GT(Alpha("main"), 0.5f) << "the home screen is still fading out";
    w.Press(play);
    EXPECT_EQ(homeClicks, 1) << "the leaving screen's button does not act again";
    w.Press(next);
    EXPECT_EQ(packClicks, 1) << "the screen coming in takes taps at once";

    // Going back, the leaving screen lies on top: it lets the taps through to the one below, which
    // takes them again although its fade-out had begun.
    screens->Back();
    w.Step();
    // The count stays at 1 because pack is now the screen on its way out, although its button can
    // still be seen.
    w.Press(next);
    EXPECT_EQ(packClicks, 1);
    w.Press(play);
    EXPECT_EQ(homeClicks, 2);
    w.Run(0.4);
    EXPECT_FLOAT_EQ(Alpha("pack"), 0.0f);
    EXPECT_FALSE(Get("pack")->Object().GetComponent<engine::GroupAlpha>()->blocksInput);
}

TEST_F(ScreensTest, WhileTheWayBackIsHeldTheBackKeyOnlyClosesPopups) {
    auto* popups = w.Scene().CreateObject("Popups")->AddComponent<PopupManager>();
    auto* popup = w.Stretched("Popup")->AddComponent<Popup>();
    popups->popupInfos = {{"settings", popup}};
    screens->Show("pack");
    screens->Show("game");
    {
        // The hold belongs to the returned object and lasts until that object is released or
        // destroyed.
        ScreenManager::BackHold hold = screens->HoldBack();
        // After the move the hold must count once: the emptied object may not let go of it, nor
        // may releasing the new owner leave it in force.
        ScreenManager::BackHold moved = std::move(hold);  // the hold goes where its owner keeps it
        EXPECT_TRUE(screens->BackHeld());
        popups->Show("settings");
        w.BackKey();
        EXPECT_FALSE(popup->IsShowing()) << "a popup still closes";
        // With the popup closed, this key press would normally leave the game screen. The direct
        // Back call is held off too, so the hold covers more than the key.
        w.BackKey();
        screens->Back();
        EXPECT_EQ(screens->CurrentScreenId(), "game");
        EXPECT_EQ(screens->BackStack(), (std::vector<std::string>{"main", "pack"}));
        moved.Release();
        EXPECT_FALSE(screens->BackHeld());
        moved.Release();  // a second release changes nothing
        // Deliberately not released by hand: the end of the block has to do it.
        ScreenManager::BackHold other = screens->HoldBack();
        EXPECT_TRUE(screens->BackHeld());
    }
    EXPECT_FALSE(screens->BackHeld()) << "a hold that goes away lets go";
    w.BackKey();
    EXPECT_EQ(screens->CurrentScreenId(), "pack");
    // A key press during the hold must not fall through to the step that quits the application.
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(ScreensTest, TheBackKeyClosesThePopupThenGoesBackThenQuitsOnTheHomeScreen) {
    SceneObject* popupsObj = w.Scene().CreateObject("Popups");
    auto* popups = popupsObj->AddComponent<PopupManager>();
    auto* popup = w.Stretched("Popup")->AddComponent<Popup>();
    popups->popupInfos = {{"settings", popup}};
    bool cancelled = false;
    // Starts as an empty list rather than as no value, so the check below can tell that the
    // receiver really overwrote it.
    std::optional<Tallowcraft::PopupValues> result = Tallowcraft::PopupValues{};
    screens->Show("pack");
    popups->Show("settings", std::nullopt, [&](bool c, const std::optional<Tallowcraft::PopupValues>& out) {
        cancelled = c;
        result = out;
    });
    w.BackKey();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(result.has_value()) << "the back key closes with no result values";
    EXPECT_EQ(screens->CurrentScreenId(), "pack");
    w.BackKey();
    EXPECT_EQ(screens->CurrentScreenId(), "main");
    EXPECT_FALSE(engine::Application::QuitRequested());
    // The stack is empty and no popup is open, so quitting is what remains for the key.
    w.BackKey();
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(engine::Application::ExitCode(), 0);
}

TEST_F(ScreensTest, TheBackButtonFadesInAwayFromHomeAndGoesBackWhenClicked) {
    SceneObject* buttonObj = w.Rect("Back", nullptr, {100, 100}, {-400, 800});
    auto* image = buttonObj->AddComponent<engine::Image>();
    (void)image;
    buttonObj->AddComponent<engine::Button>();
    buttonObj->AddComponent<Tallowcraft::ScreenBackButton>()->fadeDuration = 0.2f;
    w.Step();
    // No GroupAlpha was added by this test; the back button component provides the one it fades.
    auto* group = buttonObj->GetComponent<engine::GroupAlpha>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    screens->Show("pack");
    w.Run(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    screens->Show("level");
    // 0.3 seconds outlast the button's fade of 0.2 seconds, so a fade wrongly started between
    // these screens would have changed the alpha.
    w.Run(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "between two inner screens it stays";
    w.Press(UiWorld::ScreenOf(*buttonObj));
    EXPECT_EQ(screens->CurrentScreenId(), "pack");
    screens->Home();
    w.Run(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST(SafeArea, TheEdgesMoveInByTheInsetsOverTheCanvasScale) {
    struct Case {
        engine::Rect safe;
        float height, scale, bottom, top;
    };
    const Case cases[] = {
        {{0, 0, 1080, 1920}, 1920, 1, 0, 0},
        {{0, 60, 1080, 1740}, 1920, 1, 60, -120},  // 120 px notch at the top, 60 px bar at the bottom
        {{0, 60, 1080, 1740}, 1920, 2, 30, -60},
    };
    // The bottom offset is the lower edge over the scale, the top offset minus the space left
    // above. In the second row 1920 - (60 + 1740) leaves 120, hence -120; a scale of 2 halves both
    // offsets.
    for (const Case& c : cases) {
        const Vec2 e = Tallowcraft::AdjustRectTransformForSafeArea::EdgeOffsets(c.safe, c.height, c.scale);
        EXPECT_FLOAT_EQ(e.x, c.bottom);
        EXPECT_FLOAT_EQ(e.y, c.top);
    }
}

TEST(SafeArea, AFittedRectFollowsTheSafeAreaOnItsFirstFrameAndWhenTheAdsAreRemoved) {
    UiWorld w;
    engine::Screen::SetSafeArea({0, 40, 1080, 1800});
    SceneObject* obj = w.Stretched("Fitted");
    obj->AddComponent<Tallowcraft::AdjustRectTransformForSafeArea>();
    w.Step();
    LayoutRect* rt = LayoutRect::Of(*obj);
    // The area starts at 40 and ends at 1840 of 1920, so the top edge moves in by 80.
    EXPECT_FLOAT_EQ(rt->OffsetMin().y, 40.0f);
    EXPECT_FLOAT_EQ(rt->OffsetMax().y, -80.0f);
    EXPECT_FLOAT_EQ(rt->OffsetMin().x, 0.0f) << "the sides stay";

    engine::Screen::SetSafeArea({0, 0, 1080, 1920});
    // No frame runs between this event and the checks, so the refit has to happen inside the event
    // itself.
    Tallowcraft::AdsSignals::AdsRemovedEvent().Invoke();
    EXPECT_FLOAT_EQ(rt->OffsetMin().y, 0.0f);
    EXPECT_FLOAT_EQ(rt->OffsetMax().y, 0.0f);
}
