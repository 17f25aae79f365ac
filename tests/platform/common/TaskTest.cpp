/*
 * Tests the tasks that carry an answer from a background thread to its caller, and the queue that
 * runs the jobs behind them. A TaskCompletionSource settles the outcome, Task handles read it, and
 * continuations wait until the main thread steps the engine. A BackgroundQueue runs its jobs in
 * order and, when it drops one, uses the Canceller given with it to settle the task. Jobs hold
 * their own copy of the source, and all copies settle the same task.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "PlatformTestKit.h"
#include "engine/core/WorkerPool.h"
#include "platform/common/BackgroundQueue.h"
#include "platform/common/Task.h"

using platform::Task;
using platform::TaskCompletionSource;
using platform::TaskFailure;

TEST(Task, ContinuationsRunOnTheMainThreadAfterABackgroundCompletion) {
    // The loop must exist before a continuation is registered, since its steps are what run it.
    testkit::EngineLoop loop;
    TaskCompletionSource<int> source;
    Task<int> task = source.GetTask();
    std::thread::id ranOn;
    int seen = 0;
    task.ContinueOnMainThread([&](const Task<int>& t) {
        ranOn = std::this_thread::get_id();
        seen = t.Result();
    });
    std::thread producer([source]() mutable { source.SetResult(7); });
    // After the join the result is certainly set, so a value still at 0 shows that the
    // continuation is waiting for the main thread and not for the producer.
    producer.join();
    EXPECT_EQ(seen, 0) << "nothing runs before the main thread drains its queue";
    ASSERT_TRUE(loop.PumpUntil([&] { return seen != 0; }));
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // A continuation on a task that has finished already still waits for the next frame.
    bool late = false;
    task.ContinueOnMainThread([&](const Task<int>&) { late = true; });
    EXPECT_FALSE(late);
    loop.engine.StepFixed(1.0 / 60.0);
    EXPECT_TRUE(late);
}

// The first call settles the task and returns true. Later ones return false and change nothing, so
// a late result cannot replace a time-out.
TEST(Task, OnlyTheFirstCompletionCounts) {
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.SetException(TaskFailure("timed out", "Timeout")));
    EXPECT_FALSE(source.SetResult(3));
    EXPECT_FALSE(source.SetCanceled());
    Task<int> t = source.GetTask();
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_EQ(t.Exception().Message(), "timed out");
    EXPECT_EQ(t.Exception().inner.at(0).servicesErrorCode, "Timeout");
    EXPECT_THROW(t.Result(), platform::TaskNotSuccessful);

    // A default task has no source to complete it, so waiting on it can only time out.
    Task<> never;
    EXPECT_FALSE(never.IsCompleted());
    EXPECT_FALSE(never.Wait(0.01));
}

TEST(Task, ACompletionAfterTheEngineIsGoneRunsNothing) {
    TaskCompletionSource<> source;
    // The flag is shared with the continuation, so it stays valid however long that is kept.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    {
        // The engine is destroyed at the end of this block, before the source completes, which
        // leaves no main-thread queue for the continuation.
        testkit::EngineLoop loop;
        source.GetTask().ContinueOnMainThread([ran](const Task<>&) { *ran = true; });
    }
    std::thread producer([source]() mutable { source.SetResult(); });
    producer.join();
    EXPECT_FALSE(*ran);
}

TEST(BackgroundQueue, RunsJobsInOrderAndStopsASleepingJobAtOnce) {
    // Needs no lock: only the queue's jobs write it, and it is read after the queue has been
    // destroyed.
    std::vector<int> order;
    // Starts as true, so only a SleepFor that was cut short can make it false.
    std::atomic<bool> sleptFully{true};
    std::atomic<bool> sleeping{false};
    const auto started = std::chrono::steady_clock::now();
    {
        platform::BackgroundQueue q("test");
        for (int i = 0; i < 5; ++i) q.Run([&order, i] { order.push_back(i); });
        q.Run([&] {
            sleeping = true;
            sleptFully = q.SleepFor(60'000);
        });
        while (!sleeping) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(sleptFully);
    // The job asked for 60 seconds, so ending within 5 shows that the destructor woke it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(Task, AContinuationWaitingOnATaskNoOneCompletesIsFreedWithIt) {
    testkit::EngineLoop loop;
    auto held = std::make_shared<int>(0);
    // Watches the captured pointer without keeping it alive. Once held is reset, the
    // continuation's copy is the only owner.
    std::weak_ptr<int> watch = held;
    {
        TaskCompletionSource<int> source;
        source.GetTask().ContinueOnMainThread([held](const Task<int>&) {});
        held.reset();
        EXPECT_FALSE(watch.expired()) << "the continuation waits while the task may still complete";
    }
    EXPECT_TRUE(watch.expired()) << "the last handle gone, nothing keeps the continuation alive";
}

TEST(BackgroundQueue, JobsDroppedOrGivenUpAtShutdownCancelTheirTasks) {
    TaskCompletionSource<int> sleeping, queued, late, finished;
    std::atomic<bool> started{false};
    {
        platform::BackgroundQueue q("test");
        // The second argument is what the queue can use to cancel the task if the job ends or is
        // dropped without a result. Here the result comes first, so a later cancel has no effect.
        q.Run([&, source = finished]() mutable { source.SetResult(1); }, finished.Canceller());
        // Gives up when the queue stops, like the services' delayed answers.
        q.Run(
            [&, source = sleeping]() mutable {
                started = true;
                // SleepFor returns false when the queue stops. The job then leaves without a
                // result, and its task must end as cancelled instead of pending.
                if (!q.SleepFor(60'000)) return;
                source.SetResult(2);
            },
            sleeping.Canceller());
        // Stands behind the sleeping job, so it has not begun when Stop is called.
        q.Run([source = queued]() mutable { source.SetResult(3); }, queued.Canceller());
        while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        q.Stop();
        // A job handed over after Stop is not run, but its task must still be settled or a caller
        // would wait for ever.
        q.Run([source = late]() mutable { source.SetResult(4); }, late.Canceller());
    }
    EXPECT_TRUE(finished.GetTask().IsCompletedSuccessfully()) << "a job that ran keeps its result";
    for (auto* source : {&sleeping, &queued, &late}) EXPECT_TRUE(source->GetTask().IsCanceled());
}

// The services' latency: a delayed job holds the jobs queued after it, but not a worker (the one
// worker of this pool runs other work meanwhile), and a stop during the wait settles it unrun.
TEST(BackgroundQueue, ADelayedJobHoldsItsQueueButNoWorker) {
    engine::WorkerPool pool("test", 1, 8);
    std::vector<int> order;
    std::mutex mutex;
    auto record = [&](int n) {
        std::lock_guard lock(mutex);
        order.push_back(n);
    };
    {
        platform::BackgroundQueue q("test", &pool);
        q.RunAfter(30, [&] { record(1); });
        q.Run([&] { record(2); });
        // Posted last and straight to the pool, yet it is recorded first: the 30 ms delay leaves
        // the only worker free, while job 2 waits behind job 1.
        pool.Post([&] { record(0); });
        // Polls for some 5 seconds at most and releases the lock before sleeping, so the jobs can
        // record. The queue has to live until then, as destroying it would cancel the jobs.
        for (int i = 0; i < 5000; ++i) {
            {
                std::lock_guard lock(mutex);
                if (order.size() == 3) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2})) << "work posted after the delayed job runs during its wait";

    TaskCompletionSource<int> waiting, after;
    const auto started = std::chrono::steady_clock::now();
    {
        platform::BackgroundQueue q("test", &pool);
        q.RunAfter(
            60'000, [source = waiting]() mutable { source.SetResult(1); }, waiting.Canceller());
        // Queued behind a delay of 60 seconds, so the end of the block cancels both this job and
        // the delayed one without running either.
        q.Run([source = after]() mutable { source.SetResult(2); }, after.Canceller());
    }
    EXPECT_TRUE(waiting.GetTask().IsCanceled());
    EXPECT_TRUE(after.GetTask().IsCanceled());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}
