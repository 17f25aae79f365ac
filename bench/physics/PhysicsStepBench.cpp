// One fixed physics step of the claw machine: 40 prizes (boxes and balls) resting in a walled
// box, every prize listening for contacts as the claw game's prizes do, and a kinematic claw
// (with a trigger, an inner trigger zone and two kinematic arms) moving among them, pushing
// prizes and waking them. Also a whole frame of the same scene through the engine.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Counts the steps it spends touching something, as a prize counting itself would.
class PrizeCounter : public Component, public ContactListener2D {
public:
    int stays = 0;
    void OnTriggerStay2D(const Contact2D&) override { ++stays; }
    void OnCollisionStay2D(const Contact2D&) override { ++stays; }
};

struct Machine {
    ManualClock clock;
    Engine eng{clock};
    UISystem ui{eng};
    PhysicsWorld2D& world = PhysicsWorld2D::Of(eng.ActiveScene());
    SceneObject* canvas = nullptr;
    SceneObject* claw = nullptr;
    SceneObject* armL = nullptr;
    SceneObject* armR = nullptr;
    double t = 0.0;

    SceneObject* Ui(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject* o = eng.ActiveScene().CreateObject(name, parent ? parent : canvas);
        LayoutRect& r = LayoutRect::Ensure(*o);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
        o->AddComponent<Image>()->raycastTarget = false;
        return o;
    }

    Machine() {
        Screen::SetSize(1080, 1920);
        Random::Seed(40);
        canvas = eng.ActiveScene().CreateObject("Canvas");
        LayoutRect::Ensure(*canvas);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        for (auto [name, pos, size] :
             {std::tuple{"Floor", Vec2{0, -800}, Vec2{840, 40}}, std::tuple{"WallL", Vec2{-420, -420}, Vec2{40, 800}},
              std::tuple{"WallR", Vec2{420, -420}, Vec2{40, 800}}}) {
            Ui(name, pos, size)->AddComponent<BoxCollider2D>();
        }
        for (int i = 0; i < 40; ++i) {
            const Vec2 at{static_cast<float>(Random::Range(-330, 331)), -500.0f + 40.0f * i};
            SceneObject* p = Ui("Prize", at, {70, 70});
            p->AddComponent<RigidBody2D>();
            if (i % 2) p->AddComponent<BoxCollider2D>();
            else p->AddComponent<CircleCollider2D>();
            p->AddComponent<PrizeCounter>();
        }
        // The claw: a kinematic body with a trigger underneath, an inner zone and two arms
        // hanging from pivots, each a kinematic body of its own.
        claw = Ui("Claw", {0, -300}, {140, 50});
        claw->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Kinematic);
        claw->AddComponent<BoxCollider2D>()->isTrigger = true;
        auto* inside = Ui("Inside", {0, -70}, {100, 80}, claw)->AddComponent<PolygonCollider2D>();
        inside->points = {{-50, 40}, {50, 40}, {30, -40}, {-30, -40}};
        inside->isTrigger = true;
        for (float side : {-1.0f, 1.0f}) {
            SceneObject* arm = Ui(side < 0 ? "ArmL" : "ArmR", {side * 60, -20}, {16, 130}, claw);
            LayoutRect::Of(*arm)->SetPivot({0.5f, 1.0f});
            arm->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Kinematic);
            arm->AddComponent<BoxCollider2D>();
            (side < 0 ? armL : armR) = arm;
        }
        // Let the prizes settle into a resting pile.
        for (int i = 0; i < 8 * 60; ++i) eng.StepFixed(1.0 / 60.0);
    }

    // The claw sweeps across the machine low among the prizes, opening and closing its arms.
    void MoveClaw() {
        t += 1.0 / 60.0;
        LayoutRect::Of(*claw)->SetAnchoredPosition(
            {static_cast<float>(260.0 * std::sin(t * 1.3)), static_cast<float>(-560.0 + 60.0 * std::sin(t * 2.1))});
        const float open = static_cast<float>(22.5 + 22.5 * std::sin(t * 4.0));
        armL->localRotation = -open;
        armR->localRotation = open;
    }
};

void BM_PhysicsStep_40PrizesAndMovingClaw(benchmark::State& state) {
    Machine m;
    for (auto _ : state) {
        m.MoveClaw();
        m.world.StepOnce();
    }
    state.counters["pairs"] = m.world.TouchingPairCount();
    state.counters["bodies"] = m.world.BodyCount();
}
BENCHMARK(BM_PhysicsStep_40PrizesAndMovingClaw)->Unit(benchmark::kMicrosecond);

// The same with the whole engine frame around it (no rendering): the physics phase, layout of
// the 50 objects and the rest of the frame.
void BM_EngineFrame_40PrizesAndMovingClaw(benchmark::State& state) {
    Machine m;
    for (auto _ : state) {
        m.MoveClaw();
        m.eng.StepFixed(1.0 / 60.0);
    }
}
BENCHMARK(BM_EngineFrame_40PrizesAndMovingClaw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
