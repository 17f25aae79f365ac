/*
 * Drives the smaller UI widgets through UiWorld: a sliding switch, a scaler that knows tablet
 * screens, a random pick on entering an animator state, a settings popup, link and dim buttons,
 * and text that shrinks to fit. The tests wire public fields by hand, run a frame where the widget
 * needs one to start, then act through pointer input or direct calls. Functions such as openUrl
 * and setMusicOn are replaced by lambdas that record what they were given. The switch tests share
 * a fixture, and the others make their own world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/DimButton.h"
#include "framework/ui/FitTextToWidth.h"
#include "framework/ui/RandomAnimBehavior.h"
#include "framework/ui/ResolutionScaleMatch.h"
#include "framework/ui/SettingsPopup.h"
#include "framework/ui/ToggleSlider.h"

using namespace uitest;
using Tallowcraft::ToggleSlider;

namespace {

struct ToggleTest : ::testing::Test {
    UiWorld w;
    ToggleSlider* toggle = nullptr;
    SceneObject* handle = nullptr;
    std::vector<bool> changes;

    // The wiring is finished before the first frame, so the switch starts with its rects, colours
    // and callback in place and its first value is recorded too. The slide area is 120 wide, which
    // puts the ends of the handle's travel at -60 and 60, inside a track that reaches from -110 to
    // 110.
    void SetUp() override {
        SceneObject* track = w.Rect("Toggle", nullptr, {220, 88});
        track->AddComponent<engine::Image>();
        toggle = track->AddComponent<ToggleSlider>();
        SceneObject* area = w.Rect("Area", track, {120, 88});
        handle = w.Rect("Handle", area, {76, 76});
        toggle->handle = LayoutRect::Of(*handle);
        toggle->handleSlideArea = LayoutRect::Of(*area);
        toggle->handleOffColor = engine::Color{0.5f, 0.5f, 0.5f, 1};
        toggle->handleOnColor = engine::Color{0, 1, 0, 1};
        toggle->handleColorGraphic = handle->AddComponent<engine::Image>();
        toggle->OnValueChanged = [this](bool on) { changes.push_back(on); };
    }
    float HandleX() const { return LayoutRect::Of(*handle)->AnchoredPosition().x; }
    Vec2 Screen(float localX) { return UiWorld::ScreenOf(toggle->Object(), {localX, 0}); }
};

}  // namespace

TEST_F(ToggleTest, WithoutASlideTimeTheHandleJumpsAndTheValueIsReportedEveryTime) {
    toggle->defaultIsOn = false;
    w.Step();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FLOAT_EQ(HandleX(), -60.0f);
    toggle->Toggle();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(HandleX(), 60.0f) << "handleAnimSpeed 0 jumps";
    EXPECT_EQ(toggle->handleColorGraphic->GetColor().g, 1.0f);
    toggle->SetToggle(true, true);
    // Three reports: the start value false, then Toggle, then a set to the value it already had.
    EXPECT_EQ(changes, (std::vector<bool>{false, true, true})) << "reported even when unchanged";
}

TEST_F(ToggleTest, ATapOnTheOtherHalfSlidesTheHandleOver) {
    // The press takes two frames of 1/60, well inside the 0.2 second slide, so the handle is still
    // under way. After 0.3 seconds more it has arrived.
    toggle->handleAnimSpeed = 0.2f;
    w.Step();
    ASSERT_TRUE(toggle->IsOn());
    w.Press(Screen(-50));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(toggle->isHandleAnimating);
    w.Run(0.3);
    EXPECT_FALSE(toggle->isHandleAnimating);
    EXPECT_FLOAT_EQ(HandleX(), -60.0f);
    EXPECT_FLOAT_EQ(toggle->handleColorGraphic->GetColor().r, 0.5f);
}

TEST_F(ToggleTest, ATapAnywhereOnTheSwitchFlipsItTheHandleToo) {
    // Taps on the handle of an off switch did nothing: the half under the release decided.
    w.Step();
    // -100 and 100 lie beyond the handle's travel but still on the track. Each spot is tried from
    // both states, ten taps in all.
    const float spots[] = {-60, -100, 0, 60, 100};  // the handle when off, the track's ends, the middle
    for (bool startOn : {false, true}) {
        for (float x : spots) {
            toggle->SetToggle(startOn, false);
            w.Press(Screen(x));
            EXPECT_EQ(toggle->IsOn(), !startOn) << "a tap at " << x << " on a switch that was " << startOn;
            EXPECT_FALSE(toggle->isHandleMoving);
        }
    }
}

TEST_F(ToggleTest, ADragSetsTheHalfItIsOverFromTheTrackOrFromTheHandle) {
    w.Step();
    auto& input = engine::InputRouter::Instance();
    // Sends one event per frame: down on the first point, a move for each further one, up on the
    // last. The list must not be empty, and the side of its last number decides the outcome.
    auto drag = [&](std::vector<float> xs) {
        input.QueuePointer({engine::PointerEventType::Down, Screen(xs.front()), 0});
        w.Step();
        for (std::size_t i = 1; i < xs.size(); ++i) {
            input.QueuePointer({engine::PointerEventType::Move, Screen(xs[i]), 0});
            w.Step();
        }
        input.QueuePointer({engine::PointerEventType::Up, Screen(xs.back()), 0});
        w.Step();
    };
    // From the track: over to the off half and back again ends where it began.
    drag({80, 40, -80});
    EXPECT_FALSE(toggle->IsOn());
    // Crosses to the on half and returns. The switch is already off, so taking this for a tap
    // would turn it on.
    drag({-80, 40, -30});
    EXPECT_FALSE(toggle->IsOn()) << "a drag is no tap: it ends on the half it is let go over";

    // From the handle, which keeps the drag from the containers behind it and hands it on.
    handle->AddComponent<Tallowcraft::ToggleSliderHandle>();
    drag({-60, -40, 20, 50});
    EXPECT_TRUE(toggle->IsOn());
    // Let go at 50, yet the handle stands at 60: a change of side sends it to the end of its
    // travel.
    EXPECT_FLOAT_EQ(HandleX(), 60.0f);
    drag({60, 30, -10, 40});
    EXPECT_TRUE(toggle->IsOn()) << "over and back on the handle's own half";
}

TEST_F(ToggleTest, AHandleDraggedAndReleasedOnItsOwnSideStaysWhereItWasLeft) {
    toggle->handleFollowsMouse = true;
    w.Step();
    ASSERT_TRUE(toggle->IsOn());
    auto& input = engine::InputRouter::Instance();
    input.QueuePointer({engine::PointerEventType::Down, Screen(45), 0});
    w.Step();
    EXPECT_FLOAT_EQ(HandleX(), 45.0f);
    input.QueuePointer({engine::PointerEventType::Move, Screen(20), 0});
    w.Step();
    EXPECT_FLOAT_EQ(HandleX(), 20.0f);
    // The value does not change here, so the handle is not sent to 60 but keeps the 20 of the last
    // move.
    input.QueuePointer({engine::PointerEventType::Up, Screen(20), 0});
    w.Step();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(HandleX(), 20.0f);
}

TEST(ResolutionScaleMatch, TabletScreensMatchTheWidthAndPhonesKeepTheScene) {
    struct Case {
        int w, h;
        bool tablet;
    };
    // The first two are portrait with height / width near 1.33, while the phone has 1.78. The last
    // is the first one turned on its side, and it does not count as a tablet.
    for (const Case& c :
         {Case{2048, 2732, true}, Case{1536, 2048, true}, Case{1080, 1920, false}, Case{2732, 2048, false}}) {
        UiWorld world;
        // Comes after the world is made, because its constructor sets the size to 1080 by 1920.
        engine::Screen::SetSize(c.w, c.h);
        auto* scaler = world.canvas->GetComponent<engine::CanvasScaler>();
        scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
        // The tablet rule sets neither this number nor the mode above, so a scaler left alone can
        // be told from one that was changed.
        scaler->matchWidthOrHeight = 0.7f;
        auto* match = world.canvas->AddComponent<Tallowcraft::ResolutionScaleMatch>();
        world.Step();
        EXPECT_EQ(match->ScreenResolutionX, c.w);
        EXPECT_EQ(scaler->screenMatchMode == engine::ScreenMatchMode::MatchWidthOrHeight, c.tablet)
            << c.w << "x" << c.h;
        EXPECT_EQ(scaler->matchWidthOrHeight == 0.0f, c.tablet);
    }
    engine::Screen::SetSize(1080, 1920);
}

TEST(RandomAnimBehavior, EachEntryPicksAnIdFromTheListOrZero) {
    UiWorld w;
    auto* animator = w.Rect("Flair", nullptr, {10, 10})->AddComponent<engine::Animator>();
    auto& state =
        animator->AddState("FlairText", engine::AnimationClip("FlairText").Key("", engine::AnimProperty::Alpha, 0, 1));
    Tallowcraft::RandomAnimBehavior pick;
    pick.m_stateIDArray = {3, 5};
    int seenOwnHook = 0;
    // Set before AttachTo, which has to add to this hook and not replace it; the count below
    // checks that.
    state.onEnter = [&](engine::Animator&) { ++seenOwnHook; };
    Tallowcraft::RandomAnimBehavior::AttachTo(state, pick);
    std::vector<int> ids;
    // With even odds, the chance that one of the two ids is missing after 40 entries is 2 / 2^40,
    // so the checks that both turn up will hardly fail by bad luck.
    for (int i = 0; i < 40; ++i) {
        animator->Play("FlairText");
        w.Step();
        ids.push_back(animator->GetInteger("FlairAnimID"));
    }
    EXPECT_GT(seenOwnHook, 0);
    for (int id : ids) EXPECT_TRUE(id == 3 || id == 5) << id;
    EXPECT_NE(std::count(ids.begin(), ids.end(), 3), 0);
    EXPECT_NE(std::count(ids.begin(), ids.end(), 5), 0);

    Tallowcraft::RandomAnimBehavior none;
    none.m_stateIDArray.clear();
    none.m_parameterName = "Other";
    // Starts from a value other than 0, so the 0 below proves that an empty list still writes the
    // parameter.
    animator->SetInteger("Other", 9);
    none.OnStateMachineEnter(*animator);
    EXPECT_EQ(animator->GetInteger("Other"), 0);
}

TEST(SettingsPopup, TheSwitchesStartAtTheSoundManagerAndDriveIt) {
    UiWorld w;
    SceneObject* root = w.Stretched("Settings");
    // Kept inactive while the popup gets its switches and functions; Show comes once they are in
    // place.
    root->SetActive(false);
    auto* popup = root->AddComponent<Tallowcraft::SettingsPopup>();
    auto makeToggle = [&](const std::string& name) {
        SceneObject* t = w.Rect(name, root, {220, 88});
        auto* toggle = t->AddComponent<ToggleSlider>();
        SceneObject* area = w.Rect("Area", t, {120, 88});
        toggle->handleSlideArea = LayoutRect::Of(*area);
        toggle->handle = LayoutRect::Of(*w.Rect("Handle", area, {76, 76}));
        return toggle;
    };
    popup->musicToggle = makeToggle("Music");
    popup->soundToggle = makeToggle("Sound");
    // Opposite values, so mixing up the two switches would show. A ToggleSlider is on by default,
    // so music being off proves that the state was read through isMusicOn.
    bool music = false, sound = true;
    std::vector<std::string> calls;
    popup->isMusicOn = [&] { return music; };
    popup->isSoundEffectsOn = [&] { return sound; };
    popup->setMusicOn = [&](bool on) {
        calls.push_back(std::string("music ") + (on ? "on" : "off"));
        music = on;
    };
    popup->setSoundEffectsOn = [&](bool on) {
        calls.push_back(std::string("sound ") + (on ? "on" : "off"));
        sound = on;
    };
    std::vector<std::string> opened;
    popup->openUrl = [&](const std::string& url) { opened.push_back(url); };
    popup->privacyPolicyUrl = "https://example.org/privacy";
    popup->Show();
    w.Step();
    w.Step();
    EXPECT_FALSE(popup->musicToggle->IsOn());
    EXPECT_TRUE(popup->soundToggle->IsOn());
    popup->musicToggle->Toggle();
    popup->soundToggle->Toggle();
    EXPECT_TRUE(music);
    EXPECT_FALSE(sound);
    EXPECT_EQ(calls.back(), "sound off");
    popup->OnPrivacyPolicyClicked();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});

    // Without an opener the address is only logged.
    popup->openUrl = nullptr;
    popup->OnPrivacyPolicyClicked();
    EXPECT_TRUE(w.log->ContainsSubstring("https://example.org/privacy"));
}

TEST(OpenLinkButton, AClickOpensItsAddress) {
    UiWorld w;
    SceneObject* obj = w.Rect("Link", nullptr, {200, 80});
    obj->AddComponent<engine::Image>();
    auto* button = obj->AddComponent<engine::Button>();
    // The link is not handed the button; it answers to the one on the same object.
    auto* link = obj->AddComponent<Tallowcraft::OpenLinkButton>();
    link->url = "https://example.org/more";
    std::string opened;
    link->openUrl = [&](const std::string& url) { opened = url; };
    w.Step();
    button->Press();
    EXPECT_EQ(opened, "https://example.org/more");
}

TEST(DimButton, TheOverlayDimsInAndOutAndLeavesAfterItsFade) {
    UiWorld w;
    SceneObject* buttonObj = w.Rect("Dim", nullptr, {100, 100});
    auto* image = buttonObj->AddComponent<engine::Image>();
    auto* dim = buttonObj->AddComponent<Tallowcraft::DimButton>();
    dim->dimToggle = buttonObj->AddComponent<engine::Button>();
    dim->dimOn = engine::Picture::FromTexture("on", 0, {0, 0, 1, 1});
    dim->dimOff = engine::Picture::FromTexture("off", 0, {0, 0, 1, 1});
    SceneObject* overlay = w.Stretched("Overlay");
    auto* animator = overlay->AddComponent<engine::Animator>();
    animator->AddState("DimOn", engine::AnimationClip("DimOn").Key("", engine::AnimProperty::Alpha, 0, 1));
    animator->AddState("DimOff", engine::AnimationClip("DimOff").Key("", engine::AnimProperty::Alpha, 0, 0));
    overlay->SetActive(false);
    dim->DimmerOverlay = overlay;
    w.Step();

    dim->ToggleDim();
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(image->GetPicture()->name, "on");
    w.Run(0.1);
    EXPECT_EQ(animator->CurrentStateName(), "DimOn");
    // Turning the dimmer off changes the state and the picture at once but leaves the overlay
    // active, so that the fade can be seen. The overlay is still there after 0.9 seconds and gone
    // by 1.1.
    dim->ToggleDim();
    EXPECT_EQ(animator->CurrentStateName(), "DimOff");
    EXPECT_EQ(image->GetPicture()->name, "off");
    w.Run(0.9);
    EXPECT_TRUE(overlay->ActiveSelf());
    w.Run(0.2);
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST(FitTextToWidth, ALongTextShrinksUntilItFitsAndAShortOneKeepsItsFullSize) {
    UiWorld w;
    SceneObject* obj = w.Rect("Coins", nullptr, {150, 80});
    auto* label = obj->AddComponent<engine::TextLabel>();
    label->SetFontSize(46);
    auto* fit = obj->AddComponent<Tallowcraft::FitTextToWidth>();
    fit->fullFontSize = 46;

    label->SetText("2147483647");
    w.eng->StepFixed(1.0 / 60);
    EXPECT_LT(label->FontSize(), 46);
    EXPECT_LE(label->PreferredWidth(), 150.0f);

    // Back to a short balance: the full size again.
    label->SetText("500");
    // The size grows back within one frame, so the fit has to start from the full size again and
    // not from the size it last shrank to.
    w.eng->StepFixed(1.0 / 60);
    EXPECT_EQ(label->FontSize(), 46);
}
