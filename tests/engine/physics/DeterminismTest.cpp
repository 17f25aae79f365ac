// The same inputs give the same run, bit for bit, whatever the frame rate.

#include "PhysicsScene.h"
#include "engine/core/Random.h"

using namespace phystest;

namespace {

struct Snapshot {
    std::vector<float> values;
    bool operator==(const Snapshot&) const = default;
};

// A scripted claw-machine run: prizes thrown in from both sides with seeded random impulses, a
// kinematic sweeper crossing the machine and a late kick, all driven step by step. Stepped at
// `fps` frames a second for 3 seconds of game time.
Snapshot ScriptedRun(double fps, std::uint64_t seed) {
    PhysicsScene s;
    Random::Seed(seed);
    s.Machine();
    SceneObject* prizeTemplate = s.BoxPrize("Prize", {0, 0}, 56.0f);
    prizeTemplate->SetActive(false);
    SceneObject* sweeper = s.Ui("Sweeper", {-360, -740}, {30, 60});
    sweeper->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Kinematic);
    sweeper->AddComponent<BoxCollider2D>();
    SceneObject* host = s.Ui("Script", {}, {});
    std::vector<SceneObject*> prizes;
    int step = 0;
    s.world.AddStepCallback(*host->AddComponent<Recorder>(), [&] {
        if (step % 5 == 0 && prizes.size() < 16) {
            SceneObject* p = s.S().Copy(*prizeTemplate, s.canvas, false);
            const bool left = Random::Range(0, 2) == 1;
            LayoutRect::Of(*p)->SetAnchoredPosition({left ? -300.0f : 300.0f, -100.0f});
            p->SetActive(true);
            PhysicsScene::Body(p)->AddImpulse(
                Vec2{static_cast<float>(Random::Range(-2, 3)), static_cast<float>(Random::Range(-3, 0))} * 80.0f);
            prizes.push_back(p);
        }
        if (step >= 60 && step < 150) {
            LayoutRect* r = LayoutRect::Of(*sweeper);
            r->SetAnchoredPosition(r->AnchoredPosition() + Vec2{8, 0});
        }
        if (step == 120) {
            for (SceneObject* p : prizes) PhysicsScene::Body(p)->AddImpulse({0, 120});
        }
        ++step;
    });
    s.Seconds(3.0, fps);
    EXPECT_EQ(s.world.StepCount(), 180);
    Snapshot snap;
    for (SceneObject* p : prizes) {
        const Vec2 pos = PhysicsScene::Pos(p);
        snap.values.insert(snap.values.end(), {pos.x, pos.y, p->localRotation});
    }
    return snap;
}

}  // namespace

TEST(PhysicsDeterminism, TheSameScriptedRunGivesIdenticalPositionsAt30And60And120Fps) {
    const Snapshot a = ScriptedRun(60, 3);
    const Snapshot b = ScriptedRun(60, 3);
    const Snapshot c = ScriptedRun(30, 3);
    const Snapshot d = ScriptedRun(120, 3);
    ASSERT_EQ(a.values.size(), 16u * 3u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(a, d);
    // A different seed throws differently, so the comparison above has teeth.
    EXPECT_NE(a, ScriptedRun(60, 4));
}
