// The claw machine's physics, simulated rather than scripted: prizes thrown into the machine
// settle on its floor, the claw carries up what lies under it (and counts it only then), comes up
// empty over bare floor, and the same seed and the same inputs give the same run.

#include "ClawWorld.h"

using namespace clawtest;
namespace CL = Lexiweave::ClawLayout;

namespace {

// Every prize's place and turn, for comparing runs.
std::vector<float> Snapshot(ClawWorld& w) {
    std::vector<float> out;
    for (SceneObject* p : w.Prizes()) {
        const Vec2 at = w.InWindow(p);
        out.insert(out.end(), {at.x, at.y, p->localRotation});
    }
    return out;
}

// A pull over x; returns once the reward popup is open.
void PullOver(ClawWorld& w, float x) {
    w.MoveClawTo(x);
    w.Tap(w.screen.pull);
    ASSERT_TRUE(w.ClawC().isPull || w.ClawPos().y < CL::kClawRestY) << "the pull did not start";
    ASSERT_TRUE(w.Until([&] { return w.PopupOpen(); }, 15.0)) << "no results";
}

}  // namespace

class ClawSettles : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(ClawSettles, PrizesThrownIntoTheMachineComeToRestOnTheFloorInsideTheWalls) {
    ClawWorld w(GetParam());
    w.Show();
    w.Seconds(10.0);
    const auto prizes = w.Prizes();
    // The scene's slots throw in between 31 and 46 prizes.
    EXPECT_GE(prizes.size(), 31u);
    EXPECT_LE(prizes.size(), 46u);
    int resting = 0;
    for (SceneObject* p : prizes) {
        SCOPED_TRACE(p->Name() + " " + ClawGame::RewardName(p->GetComponent<ClawMachine::Reward>()->rewardType));
        const Vec2 at = w.InWindow(p);
        // Inside the walls and on the floor, not in it: the thinnest prize, a bolt lying flat,
        // is under 40 across.
        EXPECT_LE(std::fabs(at.x), CL::kInnerWall - 15.0f);
        EXPECT_GE(at.y, CL::kFloorTop + 12.0f);
        // A heap, not a tower: within five prizes of the floor.
        EXPECT_LE(at.y, CL::kFloorTop + 5 * CL::kPrizeSize);
        const RigidBody2D* body = p->GetComponent<RigidBody2D>();
        EXPECT_LT(body->Velocity().Length(), 5.0f);
        resting += body->IsSleeping() ? 1 : 0;
    }
    EXPECT_GE(resting, static_cast<int>(prizes.size()) - 2);
    // The bottom row lies on the floor itself.
    int onFloor = 0;
    const Collider2D* floor = w.screen.floor->GetComponent<Collider2D>();
    for (SceneObject* p : prizes) onFloor += p->GetComponent<Collider2D>()->IsTouching(*floor) ? 1 : 0;
    EXPECT_GE(onFloor, 6);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClawSettles, ::testing::Values(1, 2, 3, 21));

// Each kind of prize, alone on the floor under the claw, comes up in it and is counted once.
class ClawCarries : public ::testing::TestWithParam<Kind> {};

TEST_P(ClawCarries, APrizeLyingUnderTheClawIsCarriedUpAndCounted) {
    const Kind kind = GetParam();
    ClawWorld w(5);
    w.Slots({{kind, 1}});
    w.Show();
    w.Seconds(1.0);
    ASSERT_EQ(w.Prizes().size(), 1u);
    SceneObject* prize = w.Prizes()[0];
    w.LayOnFloor(prize, 120.0f);
    w.Seconds(1.5);
    const Vec2 lying = w.InWindow(prize);
    ASSERT_LT(lying.y, CL::kFloorTop + CL::kPrizeSize);

    w.MoveClawTo(lying.x);
    w.Tap(w.screen.pull);
    // While the claw is down there, nothing counts yet.
    ASSERT_TRUE(w.Until([&] { return !w.ClawC().isPull; }, 5.0));
    EXPECT_EQ(w.Amount(kind), 0);
    ASSERT_TRUE(w.Until([&] { return w.PopupOpen(); }, 10.0));

    // Up in the claw, between its arms, at the rest height.
    const Vec2 carried = w.InWindow(prize);
    EXPECT_GT(carried.y, CL::kClawRestY - 200.0f);
    EXPECT_NEAR(carried.x, w.ClawPos().x, 60.0f);
    EXPECT_EQ(w.Amount(kind), 1);
    EXPECT_TRUE(prize->GetComponent<ClawMachine::Reward>()->collisitonDetected);
    // Counted once, however long it stays in the claw.
    w.Seconds(2.0);
    EXPECT_EQ(w.Amount(kind), 1);
    EXPECT_EQ(w.screen.game->popupParent->ChildCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ClawCarries,
                         ::testing::Values(Kind::Gold, Kind::Energy, Kind::Gem1, Kind::Gem2, Kind::Gem3, Kind::Gem4,
                                           Kind::Life, Kind::Star),
                         [](const auto& info) { return std::string(ClawGame::RewardName(info.param)); });

TEST(ClawPhysics, APullOverBareFloorStopsOnTheFloorAndCountsNothing) {
    ClawWorld w(5);
    w.Slots({{Kind::Gold, 1}, {Kind::Star, 1}});
    w.Show();
    w.Seconds(1.0);
    for (SceneObject* p : w.Prizes()) w.LayOnFloor(p, -360.0f + 90.0f * (p->SiblingIndex()));
    w.Seconds(1.5);

    w.MoveClawTo(250.0f);
    w.Tap(w.screen.pull);
    ASSERT_TRUE(w.Until([&] { return !w.ClawC().isPull; }, 5.0));
    // The claw's trigger stopped on the floor's top.
    const float triggerBottom = w.ClawPos().y + CL::kClawTriggerBottom;
    EXPECT_NEAR(triggerBottom, CL::kFloorTop, 8.0f);
    ASSERT_TRUE(w.Until([&] { return w.PopupOpen(); }, 10.0));
    EXPECT_EQ(w.Amount(Kind::Gold) + w.Amount(Kind::Star), 0);
    EXPECT_EQ(w.screen.game->popupParent->ChildCount(), 0u);
    for (SceneObject* p : w.Prizes()) EXPECT_LT(w.InWindow(p).y, CL::kFloorTop + CL::kPrizeSize);
}

TEST(ClawPhysics, TheSameSeedAndTheSameInputsGiveTheSameRun) {
    auto run = [](std::uint64_t seed, std::vector<float>& before, std::vector<float>& after, std::string& haul) {
        ClawWorld w(seed);
        w.Show();
        w.Seconds(4.0);
        before = Snapshot(w);
        PullOver(w, -80.0f);
        w.Seconds(0.5);
        after = Snapshot(w);
        haul = w.log->Sink().ContainsSubstring("The claw brought up") ? "" : "no results logged";
        for (const auto& s : w.screen.game->Rewards) haul += std::to_string(s.rewardAmount) + ",";
    };
    std::vector<float> a1, a2, b1, b2, c1, c2;
    std::string ha, hb, hc;
    run(9, a1, a2, ha);
    run(9, b1, b2, hb);
    run(10, c1, c2, hc);
    ASSERT_FALSE(a1.empty());
    EXPECT_EQ(a1, b1);
    EXPECT_EQ(a2, b2);
    EXPECT_EQ(ha, hb);
    // Another seed throws differently, so the comparison has teeth.
    EXPECT_NE(a1, c1);
}
