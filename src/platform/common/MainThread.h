#pragma once
// A handle to the engine's main-thread queue that background threads can keep. Posting through
// it after the engine is gone does nothing instead of touching freed memory.

#include <functional>
#include <memory>

namespace engine {
class MainThreadQueue;
}

namespace platform {

class MainThread {
public:
    MainThread() = default;
    // The queue of the running engine; throws std::logic_error when no engine runs.
    static MainThread Current();

    // Queues fn to run on the main thread; false (and fn dropped) when the engine is gone.
    bool Post(std::function<void()> fn) const;
    bool Alive() const { return !queue_.expired(); }

private:
    std::weak_ptr<engine::MainThreadQueue> queue_;
};

}  // namespace platform
