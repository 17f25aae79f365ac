/*
 * Runs coroutine routines, scheduled calls and posted work on an engine driven by a manual clock,
 * and checks the frame in which each one continues. Routines record markers with the current frame
 * number through a file-level pointer that each test aims at its own vector. A table of cases
 * covers the kinds of waiting, while separate tests cover stopping, uncaught exceptions, timers,
 * cross-thread posts and how long an idle loop may sleep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Each routine records "<marker>@<frame>".
std::vector<std::string>* g_marks = nullptr;
// Does not check the pointer, so a test must set it before starting any routine that marks.
void Mark(const std::string& m) { g_marks->push_back(m + "@" + std::to_string(Time::FrameCount())); }

// Adds nothing of its own; it gives routines and timers an owner whose deactivation or destruction
// ends them.
class Host : public Component {};

// The second wait counts from the frame that resumed the routine, not from the exact end of the
// first. With steps of 0.1 the first ends at 0.3, frame 4, and the second needs three more steps,
// frame 7.
Routine WaitTwice() {
    Mark("a");
    co_await Wait(0.25f);
    Mark("b");
    co_await Wait(0.25f);
    Mark("c");
}

Routine Frames() {
    Mark("a");
    co_await NextFrame();
    Mark("b");
    // Resumes later in the same frame, so "b" and "c" carry the same number.
    co_await EndOfFrame();
    Mark("c");
    co_await NextFrame();
    Mark("d");
}

Routine ZeroWait() {
    // A zero wait still suspends, and the marker lands one frame after the start.
    co_await Wait(0.0f);
    Mark("a");
}

Routine Child() {
    Mark("child-in");
    co_await Wait(0.2f);
    Mark("child-out");
}

Routine Parent() {
    Mark("parent-in");
    // The child's body begins at once and the parent resumes in the frame where the child ends, so
    // each pair of markers shares a frame.
    co_await Child();
    Mark("parent-out");
}

bool g_flag = false;
Routine Until() {
    // A named local lives in the coroutine frame, so it still exists whenever the condition is
    // checked while the routine is suspended.
    auto flagSet = [] { return g_flag; };
    co_await WaitUntil(flagSet);
    Mark("a");
}

Routine ThrowingChild() {
    // Suspends first, so the exception is thrown from a later frame and not from the call that
    // started the routine.
    co_await NextFrame();
    throw std::runtime_error("child failed");
}

Routine CatchingParent() {
    try {
        // The child's exception surfaces at this await, in the frame where it was thrown.
        co_await ThrowingChild();
    } catch (const std::exception& e) {
        Mark(std::string("caught ") + e.what());
    }
}

Routine Uncaught() {
    co_await NextFrame();
    throw std::runtime_error("escaped");
}

Routine Realtime() {
    co_await WaitRealtime(0.3f);
    Mark("a");
}

struct Case {
    const char* name;
    // A factory, because each run needs a fresh coroutine, created once its engine exists.
    std::function<Routine()> make;
    std::vector<double> steps;  // dt of each frame after the start (start happens before frame 1)
    std::vector<std::string> expected;
    float timeScale = 1.0f;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RoutineTiming : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(RoutineTiming, MarkersLandOnTheExpectedFrame) {
    const Case& c = GetParam();
    std::vector<std::string> marks;
    g_marks = &marks;
    // The "until" case leaves the flag set, so it is cleared for each run.
    g_flag = false;
    ManualClock clock;
    Engine eng(clock);
    auto* host = eng.ActiveScene().CreateObject("host")->AddComponent<Host>();
    eng.StepFixed(0.0);  // frame 1: nothing yet
    Time::SetTimeScale(c.timeScale);
    // Runs the routine up to its first await immediately, so opening markers read "@1" without a
    // further step.
    host->StartRoutine(c.make());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        // Step index 2 is frame 4, since one frame ran before the loop. The flag is raised just
        // before it, hence "a@4".
        if (std::string(c.name) == "until" && i == 2) g_flag = true;
        eng.StepFixed(c.steps[i]);
    }
    EXPECT_EQ(marks, c.expected) << c.name;
    g_marks = nullptr;
}

// At half time scale a step of 0.1 advances waits by 0.05, so 0.25 takes five steps, frame 6, and
// the sixth step leaves the second wait unfinished. At scale zero the realtime wait of 0.3 still
// ends after three steps.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineTiming,
    ::testing::Values(
        Case{"wait", WaitTwice, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, {"a@1", "b@4", "c@7"}},
        Case{"wait-big-step", WaitTwice, {0.3, 0.3}, {"a@1", "b@2", "c@3"}},
        Case{"frames", Frames, {0.1, 0.1, 0.1}, {"a@1", "b@2", "c@2", "d@3"}},
        Case{"zero-wait-still-waits-a-frame", ZeroWait, {0.1}, {"a@2"}},
        Case{"nested", Parent, {0.1, 0.1, 0.1}, {"parent-in@1", "child-in@1", "child-out@3", "parent-out@3"}},
        Case{"until", Until, {0.1, 0.1, 0.1, 0.1}, {"a@4"}},
        Case{"child-exception-reaches-parent", CatchingParent, {0.1, 0.1}, {"caught child failed@2"}},
        Case{"time-scale-slows-wait", WaitTwice, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, {"a@1", "b@6"}, 0.5f},
        Case{"realtime-ignores-time-scale", Realtime, {0.1, 0.1, 0.1, 0.1}, {"a@4"}, 0.0f}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the hyphens
        // are replaced.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

TEST(Routine, StopDeactivateAndDestroyEndRoutines) {
    std::vector<std::string> marks;
    g_marks = &marks;
    ManualClock clock;
    Engine eng(clock);
    auto* obj = eng.ActiveScene().CreateObject("host");
    auto* host = obj->AddComponent<Host>();
    auto h = host->StartRoutine(Frames());
    EXPECT_TRUE(host->IsRoutineRunning(h));
    host->StopRoutine(h);
    EXPECT_FALSE(host->IsRoutineRunning(h));
    host->StartRoutine(Frames());
    obj->SetActive(false);  // deactivation through the hierarchy stops routines
    // Reactivation does not bring the stopped routine back; otherwise "b" would be marked in the
    // next step.
    obj->SetActive(true);
    host->StartRoutine(WaitTwice());
    eng.StepFixed(0.1);
    eng.ActiveScene().Destroy(obj);
    // Long enough to finish the 0.25 wait had the routine survived its owner.
    eng.StepFixed(1.0);
    // Each of the three routines marked "a" on starting, before any frame had run, and got no
    // further.
    EXPECT_EQ(marks, (std::vector<std::string>{"a@0", "a@0", "a@0"}));
    EXPECT_EQ(eng.Routines().Count(), 0u);
    g_marks = nullptr;
}

TEST(Routine, UncaughtExceptionIsLoggedWithOwnerName) {
    std::vector<std::string> marks;
    g_marks = &marks;
    ScopedLogCapture log;
    ManualClock clock;
    Engine eng(clock);
    auto* host = eng.ActiveScene().CreateObject("popup")->AddComponent<Host>();
    host->StartRoutine(Uncaught());
    eng.StepFixed(0.1);
    EXPECT_TRUE(log->Contains("Exception in routine of 'popup': escaped"));
    // A routine that fails is removed, not left waiting.
    EXPECT_EQ(eng.Routines().Count(), 0u);
    g_marks = nullptr;
}

TEST(Scheduler, OnceRepeatingCancelAndOwnerDestroy) {
    ManualClock clock;
    Engine eng(clock);
    auto* obj = eng.ActiveScene().CreateObject("host");
    auto* host = obj->AddComponent<Host>();
    std::vector<std::string> calls;
    auto record = [&](const char* what) {
        // The label is captured by value because the callback runs after this function has
        // returned.
        return [&calls, what] { calls.push_back(std::string(what) + "@" + std::to_string(Time::FrameCount())); };
    };
    host->ScheduleCall("once", record("once"), 0.25f);
    host->ScheduleRepeating("tick", record("tick"), 0.1f, 0.2f);
    host->ScheduleCall("cancelled", record("cancelled"), 0.1f);
    EXPECT_TRUE(host->IsScheduled("cancelled"));
    host->CancelScheduled("cancelled");
    EXPECT_FALSE(host->IsScheduled("cancelled"));
    for (int i = 0; i < 5; ++i) eng.StepFixed(0.1);  // t = 0.1 .. 0.5
    eng.ActiveScene().Destroy(obj);
    eng.StepFixed(0.5);
    // The repeating call is due at 0.1, 0.3 and 0.5, frames 1, 3 and 5. The single call, due at
    // 0.25, runs in frame 3, the first to reach that time. The final step adds nothing because the
    // owner is gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"tick@1", "once@3", "tick@3", "tick@5"}));
}

TEST(Dispatch, WorkPostedFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    ManualClock clock;
    Engine eng(clock);
    std::thread::id ranOn;
    std::thread t([&] { eng.Dispatch().Post([&] { ranOn = std::this_thread::get_id(); }); });
    t.join();
    // A default id stands for no thread, so the posted work has not run yet.
    EXPECT_EQ(ranOn, std::thread::id());
    eng.StepFixed(0.1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

namespace {
Routine SleepThenFrame() {
    co_await Wait(2.0f);
    co_await NextFrame();
}
}  // namespace

TEST(Routine, SecondsUntilNextWorkLetsAnIdleLoopSleep) {
    ManualClock clock;
    Engine eng(clock);
    // With nothing waiting there is no time to wake for.
    EXPECT_TRUE(std::isinf(eng.SecondsUntilNextWork()));
    auto* host = eng.ActiveScene().CreateObject("host")->AddComponent<Host>();
    host->StartRoutine(SleepThenFrame());
    host->ScheduleCall(
        "later", [] {}, 5.0f);
    eng.StepFixed(0.25);
    // The nearest item decides: the routine has 2.0 - 0.25 = 1.75 left, the scheduled call 4.75.
    EXPECT_NEAR(eng.SecondsUntilNextWork(), 1.75, 1e-6);
    Time::SetTimeScale(0.5f);
    // The result is in real seconds: 1.75 of scaled time at half speed takes 3.5.
    EXPECT_NEAR(eng.SecondsUntilNextWork(), 3.5, 1e-6);
    Time::SetTimeScale(1.0f);
    // Six steps add 1.8, more than the 1.75 left, so the routine moves on to its next-frame wait.
    for (int i = 0; i < 6; ++i) eng.StepFixed(0.3);
    EXPECT_EQ(eng.SecondsUntilNextWork(), 0.0);  // waiting for the next frame
    eng.Dispatch().Post([] {});
    EXPECT_EQ(eng.SecondsUntilNextWork(), 0.0);
}
