/*
 * Checks work that crosses threads: a worker that repeats passes until it is stopped, a behaviour
 * that hands the finished worker back, a queue of calls for the main thread, and an object that
 * lives as long as its routine. Results on the main thread appear when the engine is stepped, so a
 * test first waits in real time for the worker and then calls StepFixed. The flags and the pass
 * counter that Job shares between the two threads are atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/foundation/InvokeOnMainThread.h"
#include "framework/foundation/RoutineStarter.h"
#include "framework/foundation/Worker.h"
#include "framework/foundation/WorkerBehaviour.h"

using namespace Tallowcraft;
using namespace std::chrono_literals;

namespace {

enum class Fault { None, InBegin, InDoWork };

class Job : public Worker {
public:
    explicit Job(Fault fault = Fault::None, bool stopAtOnce = true) : fault(fault), stopAtOnce(stopAtOnce) {}
    // The thread calls this class's overrides and uses its members, so it has to be joined before
    // they are destroyed. The base destructor would run too late for that.
    ~Job() override { StopAndJoin(); }
    std::atomic<int> passes{0};
    std::atomic<bool> inPass{false};
    std::atomic<bool> release{false};
    std::atomic<bool> stoppedOnWorkerThread{false};
    // Taken at construction, so a job must be built on the main thread for the comparison in
    // OnStopped to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();

protected:
    void Begin() override {
        if (fault == Fault::InBegin) throw std::runtime_error("no set-up");
        OnStopped = [this] { stoppedOnWorkerThread = std::this_thread::get_id() != mainThread && Stopped(); };
    }
    void DoWork() override {
        if (fault == Fault::InDoWork) throw std::runtime_error("bad pass");
        // Tells the test that a pass is under way. With stopAtOnce false the pass then holds until
        // release is set, which lets the test call Stop in the middle of it.
        inPass = true;
        while (!stopAtOnce && !release) std::this_thread::sleep_for(1ms);
        ++passes;
        inPass = false;
        if (stopAtOnce) Stop();
    }

private:
    Fault fault;
    bool stopAtOnce;
};

// Sleeps up to 5000 times for 1 ms, so it gives up after five seconds or a little more. The
// condition is asked once more for the result, so it must stay true once it has been met.
bool WaitFor(const std::function<bool()>& cond) {
    for (int i = 0; i < 5000 && !cond(); ++i) std::this_thread::sleep_for(1ms);
    return cond();
}

struct WorkerTest : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::ScopedLogCapture log;
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
};

TEST_F(WorkerTest, StopInsideTheFirstPassRunsItOnce) {
    Job job;
    job.StartWorker();
    ASSERT_TRUE(WaitFor([&] { return job.Stopped(); }));
    EXPECT_EQ(job.passes, 1);
    // OnStopped itself sees Stopped() as true, so the owner can see it too before the flag is
    // stored. That calls for a second wait.
    EXPECT_TRUE(WaitFor([&] { return job.stoppedOnWorkerThread.load(); }));
}

TEST_F(WorkerTest, StopFromTheMainThreadLetsThePassFinish) {
    Job job(Fault::None, false);
    job.StartWorker();
    ASSERT_TRUE(WaitFor([&] { return job.inPass.load(); }));
    job.Stop();
    // The pass cannot end before release is set, so this check does not depend on timing.
    EXPECT_FALSE(job.Stopped());
    job.release = true;
    ASSERT_TRUE(WaitFor([&] { return job.Stopped(); }));
    EXPECT_EQ(job.passes, 1);
}

// A job that throws still reports stopped, so a polling owner is never left waiting.
TEST_F(WorkerTest, ThrowingJobStillReportsStopped) {
    for (Fault fault : {Fault::InBegin, Fault::InDoWork}) {
        // The capture spans both turns of the loop, and the second would otherwise count two
        // errors.
        log->Clear();
        Job job(fault);
        job.StartWorker();
        ASSERT_TRUE(WaitFor([&] { return job.Stopped(); }));
        EXPECT_EQ(job.passes, 0);
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log->ContainsSubstring(fault == Fault::InBegin ? "no set-up" : "bad pass"));
    }
}

TEST_F(WorkerTest, WorkerBehaviourHandsTheWorkerBackOnTheMainThread) {
    auto job = std::make_shared<Job>();
    std::thread::id calledOn;
    Worker* handedBack = nullptr;
    auto* behaviour = WorkerBehaviour::StartWorker(job, [&](Worker& w) {
        calledOn = std::this_thread::get_id();
        handedBack = &w;
    });
    // The Ref is taken while the object lives. It turns false when the object is destroyed, when
    // the plain behaviour pointer could no longer be used.
    engine::Ref<engine::SceneObject> object = &behaviour->Object();
    EXPECT_EQ(object->Name(), "worker");
    // Waiting for the stop first makes a single engine step enough for the callback and the
    // removal of the object.
    ASSERT_TRUE(WaitFor([&] { return job->Stopped(); }));
    eng.StepFixed(0.016);
    EXPECT_EQ(handedBack, job.get());
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_FALSE(object);
}

TEST_F(WorkerTest, QueuedCallsRunInOrderAndNestedCallsInTheSamePass) {
    InvokeOnMainThread::CreateInstance();
    std::vector<std::string> ran;
    auto record = [&](const std::any& arg) { ran.push_back(std::any_cast<std::string>(arg)); };
    std::thread producer([&] {
        for (const char* s : {"one", "two", "three"}) InvokeOnMainThread::Action(record, std::string(s));
    });
    // Joining before anything is queued from this thread fixes the order: the producer's three
    // calls come ahead of "outer".
    producer.join();
    InvokeOnMainThread::Action(
        [&](const std::any&) {
            ran.push_back("outer");
            InvokeOnMainThread::Action(record, std::string("nested"));
        },
        {});
    EXPECT_TRUE(ran.empty());
    eng.StepFixed(0.016);
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "two", "three", "outer", "nested"}));
}

// The counter is reached through a pointer, so it must outlive the routine, which goes on after
// the call has returned.
engine::Routine ThreeSteps(int* step) {
    for (int i = 0; i < 3; ++i) {
        ++*step;
        co_await engine::NextFrame();
    }
}

TEST_F(WorkerTest, RoutineStarterObjectLivesWhileItsRoutineRuns) {
    int step = 0;
    auto* starter = RoutineStarter::Start(ThreeSteps(&step));
    engine::Ref<engine::SceneObject> object = &starter->Object();
    EXPECT_EQ(object->Name(), "routine");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(object) << "frame " << frame;
        eng.StepFixed(0.016);
    }
    EXPECT_EQ(step, 3);
    // After the third count the routine still waits once in NextFrame, so the object's end is
    // checked one step later.
    eng.StepFixed(0.016);
    EXPECT_FALSE(object);
}

}  // namespace
