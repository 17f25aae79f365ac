// The workers: jobs leave the caller, the queue holds no more than its bound, a full queue never
// deadlocks a worker, timed jobs wait without a worker, and a task waited for before any worker
// takes it runs on the waiting thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"

using engine::WorkerPool;
using namespace std::chrono_literals;

namespace {

// Holds the jobs that wait on it until opened.
class Gate {
public:
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        cv_.notify_all();
    }
    void Pass() {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

bool WaitFor(const std::function<bool()>& cond) {
    for (int i = 0; i < 5000 && !cond(); ++i) std::this_thread::sleep_for(1ms);
    return cond();
}

}  // namespace

TEST(WorkerPool, JobsRunOffTheCallerOnNoMoreThreadsThanThePoolHas) {
    WorkerPool pool("test", 3, 64);
    Gate gate;
    std::atomic<int> inside{0}, most{0}, done{0};
    std::atomic<bool> onCaller{false};
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 10; ++i) {
        pool.Post([&] {
            if (std::this_thread::get_id() == caller) onCaller = true;
            const int now = ++inside;
            for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {}
            gate.Pass();
            --inside;
            ++done;
        });
    }
    ASSERT_TRUE(WaitFor([&] { return inside == 3; }));
    EXPECT_EQ(pool.Threads(), 3);
    EXPECT_EQ(pool.Queued(), 7u);
    gate.Open();
    ASSERT_TRUE(WaitFor([&] { return done == 10; }));
    EXPECT_EQ(most, 3);
    EXPECT_FALSE(onCaller);
    EXPECT_EQ(pool.Threads(), 3) << "threads are kept for the next work";
}

TEST(WorkerPool, AFullQueueRefusesTriesAndHoldsPostersUntilThereIsRoom) {
    WorkerPool pool("test", 1, 2);
    Gate gate;
    std::atomic<bool> busy{false};
    pool.Post([&] {
        busy = true;
        gate.Pass();
    });
    ASSERT_TRUE(WaitFor([&] { return busy.load(); }));
    std::atomic<int> ran{0};
    EXPECT_TRUE(pool.TryPost([&] { ++ran; }));
    EXPECT_TRUE(pool.TryPost([&] { ++ran; }));
    EXPECT_FALSE(pool.TryPost([&] { ran += 100; })) << "the queue holds two";
    EXPECT_EQ(pool.TrySubmit("refused", [] {}), nullptr);

    std::atomic<bool> posted{false};
    std::thread poster([&] {
        pool.Post([&] { ++ran; });
        posted = true;
    });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(posted) << "a poster waits for room";
    gate.Open();
    poster.join();
    EXPECT_TRUE(WaitFor([&] { return ran == 3; }));
    EXPECT_EQ(pool.Queued(), 0u);
}

// A worker waiting for room only workers can make would wait for ever: it does the job itself.
TEST(WorkerPool, AWorkerPostingToAFullQueueRunsTheJobItself) {
    WorkerPool pool("test", 1, 1);
    std::promise<std::vector<bool>> result;
    pool.Post([&] {
        const auto self = std::this_thread::get_id();
        auto here = std::make_shared<std::vector<bool>>();
        for (int i = 0; i < 3; ++i) {
            pool.Post([here, self] { here->push_back(std::this_thread::get_id() == self); });
        }
        result.set_value(*here);
    });
    auto future = result.get_future();
    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    // The first fills the queue (it runs later); the two after it run at once, on the poster.
    EXPECT_EQ(future.get(), (std::vector<bool>{true, true}));
}

TEST(WorkerPool, TimedJobsRunInTheOrderTheyAreDueAndNotBefore) {
    WorkerPool pool("test", 1, 4);
    std::mutex mutex;
    std::vector<int> order;
    auto record = [&](int n) {
        std::lock_guard lock(mutex);
        order.push_back(n);
    };
    Gate gate;
    std::atomic<bool> busy{false};
    pool.Post([&] {
        busy = true;
        gate.Pass();
    });
    ASSERT_TRUE(WaitFor([&] { return busy.load(); }));
    pool.PostAfter(0.08, [&] { record(3); });
    pool.PostAfter(0.04, [&] { record(2); });
    pool.Post([&] { record(1); });
    EXPECT_EQ(pool.Queued(), 1u) << "timed jobs take no room in the queue";
    gate.Open();
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(mutex);
        return order.size() == 3;
    }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    order.clear();
    const auto again = std::chrono::steady_clock::now();
    std::atomic<bool> late{false};
    pool.PostAfter(0.05, [&] { late = true; });
    ASSERT_TRUE(WaitFor([&] { return late.load(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - again, 50ms);
}

// Workers wait for the first timed job while other threads keep adding later ones, which grows
// the timed queue under the waiters (a wait that kept a reference into the queue read freed
// memory on waking: the sanitizer build catches it). Every job still runs, each once.
TEST(WorkerPool, TimedJobsPostedWhileWorkersWaitForOneAllRun) {
    WorkerPool pool("test", 4, 64);
    std::atomic<int> ran{0};
    pool.PostAfter(0.02, [&] { ++ran; });
    constexpr int kPosters = 4, kEach = 200;
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
        posters.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i) pool.PostAfter(0.001 * ((i + p) % 7), [&] { ++ran; });
        });
    }
    for (std::thread& t : posters) t.join();
    ASSERT_TRUE(WaitFor([&] { return ran.load() == 1 + kPosters * kEach; })) << ran.load();
}

TEST(WorkerPool, ATaskWaitedForBeforeAnyWorkerTookItRunsOnTheWaiter) {
    engine::ScopedLogCapture log;
    engine::Log::SetStderrEnabled(false);
    WorkerPool pool("test", 1, 8);
    Gate gate;
    std::atomic<bool> busy{false};
    pool.Post([&] {
        busy = true;
        gate.Pass();
    });
    ASSERT_TRUE(WaitFor([&] { return busy.load(); }));

    std::thread::id ranOn;
    auto waited = pool.Submit("waited", [&] { ranOn = std::this_thread::get_id(); });
    bool droppedRan = false;
    auto dropped = pool.Submit("dropped", [&] { droppedRan = true; });
    auto failing = pool.Submit("failing", [] { throw std::runtime_error("no pixels"); });
    waited->Wait();
    EXPECT_TRUE(waited->Done());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(dropped->Cancel());
    EXPECT_TRUE(dropped->Done());
    failing->Wait();
    EXPECT_TRUE(failing->Done()) << "a job that throws still ends";
    EXPECT_TRUE(log->ContainsSubstring("no pixels"));

    // Once a worker has begun a task it can no longer be taken back: Wait waits for it.
    gate.Open();
    std::atomic<bool> release{false}, begun{false};
    auto running = pool.Submit("running", [&] {
        begun = true;
        while (!release) std::this_thread::sleep_for(1ms);
    });
    ASSERT_TRUE(WaitFor([&] { return begun.load(); }));
    EXPECT_FALSE(running->Cancel());
    release = true;
    running->Wait();
    EXPECT_TRUE(running->Done());
    pool.Post([] {});  // the worker takes the dropped ones' entries and finds nothing to do
    EXPECT_TRUE(WaitFor([&] { return pool.Queued() == 0; }));
    EXPECT_FALSE(droppedRan);
}

TEST(WorkerPool, TakingThePoolDownLetsRunningJobsFinishAndDropsQueuedOnes) {
    std::atomic<int> ran{0};
    Gate gate;
    std::shared_ptr<engine::WorkerTask> task;
    std::thread opener;
    {
        WorkerPool pool("test", 2, 8);
        std::atomic<int> busy{0};
        for (int i = 0; i < 2; ++i) {
            pool.Post([&] {
                ++busy;
                gate.Pass();
                ++ran;
            });
        }
        ASSERT_TRUE(WaitFor([&] { return busy == 2; }));
        for (int i = 0; i < 3; ++i) pool.Post([&] { ran += 100; });
        pool.PostAfter(0.01, [&] { ran += 1000; });
        task = pool.Submit("orphan", [&] { ran += 10; });
        opener = std::thread([&] {
            std::this_thread::sleep_for(20ms);
            gate.Open();
        });
    }
    opener.join();
    EXPECT_EQ(ran, 2) << "the running jobs finish, the queued ones are dropped";
    // A task the pool dropped is still there for its owner, who runs it by waiting.
    EXPECT_FALSE(task->Done());
    task->Wait();
    EXPECT_EQ(ran, 12);
}

TEST(WorkerPool, ALongWaitRunsBesideBusyWorkers) {
    WorkerPool pool("test", 1, 4);
    Gate gate;
    pool.Post([&] { gate.Pass(); });
    std::atomic<bool> stop{false}, waiting{false};
    {
        WorkerPool::LongWait wait = pool.StartLongWait([&] {
            waiting = true;
            while (!stop) std::this_thread::sleep_for(1ms);
        });
        EXPECT_TRUE(WaitFor([&] { return waiting.load(); })) << "the only worker is busy, the wait runs anyway";
        EXPECT_TRUE(wait.Running());
        stop = true;
    }
    EXPECT_EQ(pool.Threads(), 1) << "a long wait is not a worker";
    gate.Open();
}
