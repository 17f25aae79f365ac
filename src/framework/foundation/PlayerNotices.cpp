/*
 * Holds one process-wide queue and one listener behind a mutex. A post goes straight to the
 * listener if one is set; otherwise it waits until SetListener hands the queue over in posting
 * order.
 */
#include "framework/foundation/PlayerNotices.h"

#include <algorithm>
#include <mutex>

namespace Tallowcraft {

namespace {
struct State {
    std::mutex mutex;
    std::vector<std::string> waiting;
    PlayerNotices::Listener listener;
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

void PlayerNotices::Post(const std::string& text) {
    State& s = Get();
    Listener listener;
    {
        std::lock_guard lock(s.mutex);
        if (!s.listener) {
            if (std::find(s.waiting.begin(), s.waiting.end(), text) == s.waiting.end()) s.waiting.push_back(text);
            return;
        }
        listener = s.listener;
    }
    // Runs on a copy after the lock is released, so a listener that posts again does not lock a
    // mutex its own thread holds.
    listener(text);
}

void PlayerNotices::SetListener(Listener listener) {
    State& s = Get();
    std::vector<std::string> waiting;
    {
        std::lock_guard lock(s.mutex);
        s.listener = listener;
        // Detaching with an empty listener leaves the queue as it is.
        if (listener) waiting.swap(s.waiting);
    }
    for (const std::string& text : waiting) listener(text);
}

std::vector<std::string> PlayerNotices::Waiting() {
    std::lock_guard lock(Get().mutex);
    return Get().waiting;
}

void PlayerNotices::Reset() {
    std::lock_guard lock(Get().mutex);
    Get().waiting.clear();
    Get().listener = nullptr;
}

}  // namespace Tallowcraft
