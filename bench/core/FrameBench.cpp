// One frame step of a scene the size of a busy game screen: 2,000 objects, 500 components with
// an update, and 500 routines waiting on time.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
class Idle : public Component {};
class Ticker : public Component {
public:
    float acc = 0;
    void OnUpdate() override { acc += Time::Delta(); }
};
Routine Sleeper() {
    for (;;) co_await Wait(3600.0f);
}
}  // namespace

static void BM_FrameStep(benchmark::State& state) {
    ManualClock clock;
    Engine eng(clock);
    Scene& s = eng.ActiveScene();
    std::vector<SceneObject*> parents;
    for (int i = 0; i < 2000; ++i) {
        SceneObject* parent = i % 10 == 0 || parents.empty() ? nullptr : parents.back();
        auto* o = s.CreateObject("o" + std::to_string(i), parent);
        if (i % 10 == 0) parents.push_back(o);
        if (i % 4 == 0) o->AddComponent<Ticker>();
        else o->AddComponent<Idle>();
        if (i % 4 == 1) o->GetComponent<Idle>()->StartRoutine(Sleeper());
    }
    eng.StepFixed(1.0 / 60);
    for (auto _ : state) {
        eng.StepFixed(1.0 / 60);
    }
    state.counters["routines"] = static_cast<double>(eng.Routines().Count());
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

Routine Instant() { co_return; }

// Starting a routine (one that waits, and one that ends at once) beside N routines that are
// alive: the cost must not grow with N.
static void BM_StartRoutine(benchmark::State& state) {
    ManualClock clock;
    Engine eng(clock);
    auto* o = eng.ActiveScene().CreateObject("o");
    auto* alive = o->AddComponent<Idle>();
    auto* c = o->AddComponent<Idle>();
    for (int i = 0; i < state.range(0); ++i) alive->StartRoutine(Sleeper());
    int started = 0;
    for (auto _ : state) {
        c->StartRoutine(Sleeper());
        c->StartRoutine(Instant());
        if (++started == 1024) {
            state.PauseTiming();
            c->StopAllRoutines();
            started = 0;
            state.ResumeTiming();
        }
    }
    state.counters["alive"] = static_cast<double>(eng.Routines().Count());
}
BENCHMARK(BM_StartRoutine)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
