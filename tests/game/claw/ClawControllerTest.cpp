// The claw's motion on the claw screen as the game builds it: the move controls, the x limits,
// one grab cycle with its hand-overs, and the controls staying off until a reset.

#include "ClawWorld.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace clawtest;
namespace CL = Lexiweave::ClawLayout;

namespace {

// An empty machine, shown and settled.
struct EmptyMachine : ClawWorld {
    EmptyMachine() {
        Slots({});
        Show();
        Frames(5);
    }
    float ArmL() { return ClawC().clawArmL->localRotation; }
    float ArmR() { return ClawC().clawArmR->localRotation; }
    bool ControlsOn() {
        return screen.moveLeft->GetComponent<Image>()->raycastTarget &&
               screen.moveRight->GetComponent<Image>()->raycastTarget &&
               screen.pull->GetComponent<Button>()->interactable;
    }
    // A fixed shelf across the machine whose top is at y (window units).
    void Shelf(float y) {
        SceneObject* shelf = screen.window->GetScene().CreateObject("Shelf", screen.window);
        LayoutRect& r = LayoutRect::Ensure(*shelf);
        r.SetSizeDelta({600, 20});
        r.SetAnchoredPosition({0, y - 10});
        shelf->AddComponent<BoxCollider2D>();
    }
};

}  // namespace

TEST(ClawController, OnlyLeftAndRightSpelledExactlyStartAMove) {
    EmptyMachine w;
    Claw& claw = w.ClawC();
    for (const std::optional<std::string>& other :
         std::vector<std::optional<std::string>>{"left", std::nullopt, "", "RIGHT", "Up", "Left "}) {
        claw.ControlButtons(other);
        EXPECT_FALSE(claw.moveDirection.has_value()) << other.value_or("(null)");
        EXPECT_FALSE(claw.isClawMoving);
    }
    w.Frames(3);
    EXPECT_EQ(w.ClawPos().x, 0.0f);

    claw.ControlButtons("Left");
    EXPECT_EQ(claw.moveDirection, "Left");
    EXPECT_TRUE(claw.isClawMoving);
    // A bad direction while moving changes neither the direction nor the motion.
    claw.ControlButtons("right");
    EXPECT_EQ(claw.moveDirection, "Left");
    w.Frames(3);
    EXPECT_EQ(w.ClawPos().x, -30.0f);  // 10 units a frame
    claw.ControlButtonPointUp();
    EXPECT_FALSE(claw.isClawMoving);
    w.Frames(3);
    EXPECT_EQ(w.ClawPos().x, -30.0f);
    EXPECT_EQ(claw.moveDirection, "Left");
}

TEST(ClawController, TheLimitIsTestedBeforeEachStep) {
    EmptyMachine w;
    Claw& claw = w.ClawC();
    struct Case {
        const char* direction;
        float from;
        float to;
    };
    const float lo = static_cast<float>(claw.xMinValue), hi = static_cast<float>(claw.xMaxValue);
    for (const Case& c : {Case{"Left", lo, lo}, Case{"Left", lo + 3, lo - 7}, Case{"Left", lo + 10, lo},
                          Case{"Right", hi, hi}, Case{"Right", hi - 3, hi + 7}}) {
        SCOPED_TRACE(std::string(c.direction) + " from " + std::to_string(c.from));
        w.ClawObject().localPosition.x = c.from;
        claw.ControlButtons(std::string(c.direction));
        w.Frames(10);
        claw.ControlButtonPointUp();
        EXPECT_FLOAT_EQ(w.ClawPos().x, c.to);
    }
    // Held to the end of the machine from the middle, the claw stops short of the walls.
    w.ClawObject().localPosition.x = 0;
    claw.ControlButtons(std::string("Right"));
    w.Seconds(2);
    claw.ControlButtonPointUp();
    EXPECT_FLOAT_EQ(w.ClawPos().x, hi);
}

TEST(ClawController, AContactWhileNotPullingIsIgnored) {
    EmptyMachine w;
    // Idle: the claw's trigger is put into the floor; nothing closes and nothing rises.
    w.ClawObject().localPosition.y = CL::kFloorTop + 50.0f;
    w.Frames(60);
    EXPECT_FALSE(w.ClawC().isPull);
    EXPECT_EQ(w.ArmL(), 0.0f);
    EXPECT_EQ(w.ArmR(), 0.0f);
    EXPECT_FLOAT_EQ(w.ClawPos().y, CL::kFloorTop + 50.0f);
    EXPECT_FALSE(w.PopupOpen());
}

TEST(ClawController, OneCycleSinksClosesOnContactRisesToRestAndHandsOver) {
    EmptyMachine w;
    const float rest = w.ClawC().startPositionY;
    ASSERT_FLOAT_EQ(rest, CL::kClawRestY);
    // A ledge three steps under the claw's trigger, and one above that the rising claw passes
    // through: that contact must not close the arms again.
    const float start = -100.0f;
    w.Shelf(start + CL::kClawTriggerBottom - 20.0f);
    w.Shelf(150.0f);
    w.ClawObject().localPosition.y = start;
    w.ClawC().PullingReward();
    EXPECT_FALSE(w.ControlsOn());
    EXPECT_TRUE(w.ClawC().isPull);

    struct Frame {
        float armL, y;
        bool pull;
    };
    std::vector<Frame> frames;
    for (int i = 0; i < 200 && !w.PopupOpen(); ++i) {
        w.Frames(1);
        frames.push_back({w.ArmL(), w.ClawPos().y, w.ClawC().isPull});
    }
    const auto contact = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return !f.pull; });
    ASSERT_NE(contact, frames.end());
    EXPECT_LE(contact - frames.begin(), 4);
    EXPECT_FLOAT_EQ(contact->y, start - 21.0f);
    // Both routines turn the arms in the same frames: the opening's steps and the closing's
    // cancel, so the arms stand still until the opening has done its 45 steps...
    int still = 0;
    for (auto f = contact + 1; f != frames.end() && f->armL == contact->armL; ++f) ++still;
    EXPECT_GE(still, 35);
    EXPECT_LT(contact->armL, 0.0f);
    // ...and the claw stays down until the closing has done all of its own.
    const auto rise = std::find_if(contact, frames.end(), [&](const Frame& f) { return f.y > contact->y; });
    ASSERT_NE(rise, frames.end());
    EXPECT_GE(rise - contact, 45);
    EXPECT_EQ((rise - 1)->armL, 0.0f);

    ASSERT_TRUE(w.Until([&] { return w.PopupOpen(); }, 5.0));
    // At or above the rest height, less than a step past it.
    EXPECT_GE(w.ClawPos().y, rest);
    EXPECT_LT(w.ClawPos().y, rest + 7.0f);
    EXPECT_EQ(w.ArmL(), 0.0f);
    EXPECT_EQ(w.ArmR(), 0.0f);
    EXPECT_TRUE(w.Game().RewardsCollected());
    EXPECT_TRUE(w.ClawC().clawInside->GetComponent<PolygonCollider2D>()->Enabled());

    // The controls stay off after the cycle, whatever is pressed.
    w.Seconds(2);
    EXPECT_FALSE(w.ControlsOn());
    const float x = w.ClawPos().x;
    w.Tap(w.screen.moveLeft);
    EXPECT_FALSE(w.ClawC().isClawMoving);
    EXPECT_EQ(w.ClawPos().x, x);

    w.ClawObject().localPosition.x = 120.0f;
    w.ClawC().ClawPositionReset();
    EXPECT_TRUE(w.ControlsOn());
    EXPECT_EQ(w.ClawPos().x, 0.0f);
    EXPECT_EQ(w.ClawPos().y, rest);
    EXPECT_EQ(w.ClawPos().z, 0.0f);
    EXPECT_FALSE(w.ClawC().clawInside->GetComponent<PolygonCollider2D>()->Enabled());
    EXPECT_FALSE(w.ClawC().isClawMoving);
}

TEST(ClawController, TheMoveControlsActWhileHeld) {
    EmptyMachine w;
    const Vec2 at = LayoutRect::WorldToScreenPoint(nullptr, LayoutRect::Of(*w.screen.moveRight)->WorldPosition());
    InputRouter::Instance().QueuePointer({PointerEventType::Down, at, 0});
    w.Frames(6);
    EXPECT_TRUE(w.ClawC().isClawMoving);
    InputRouter::Instance().QueuePointer({PointerEventType::Up, at, 0});
    w.Frames(3);
    EXPECT_FALSE(w.ClawC().isClawMoving);
    EXPECT_EQ(w.ClawC().moveDirection, "Right");
    // The press landed in one frame and the release in another: every frame held moved it.
    EXPECT_GE(w.ClawPos().x, 50.0f);
    EXPECT_LE(w.ClawPos().x, 70.0f);
}
