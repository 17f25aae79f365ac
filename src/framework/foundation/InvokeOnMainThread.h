#pragma once
// A queue that any thread fills with calls for the main thread, which runs them every frame in
// the order they were queued. The lock is re-entrant: a call that queues another call from the
// main thread does not block, and the new call runs in the same pass.

#include <any>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tallowcraft {

class InvokeOnMainThread : public engine::Component {
public:
    using Call = std::function<void(const std::any&)>;

    // Main thread: makes the one instance (kept across scene loads) if there is none.
    static void CreateInstance();
    // Any thread: queues action(arg). The instance must exist.
    static void Action(Call action, std::any arg);
    static bool HasInstance() { return static_cast<bool>(instance); }

    void OnUpdate() override;

private:
    static inline engine::Ref<InvokeOnMainThread> instance;
    static std::recursive_mutex& LockObj();

    std::vector<Call> actions;
    std::vector<std::any> args;
};

}  // namespace Tallowcraft
