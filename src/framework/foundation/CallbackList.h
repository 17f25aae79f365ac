#pragma once
// A callback property that handlers are added to (the multicast delegates of the game): Invoke
// calls every handler in the order they were added.

#include <functional>
#include <utility>
#include <vector>

namespace Tallowcraft {

template <class Signature>
class CallbackList;

template <class... Args>
class CallbackList<void(Args...)> {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) {
        if (handler) handlers.push_back(std::move(handler));
    }
    CallbackList& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    void Clear() { handlers.clear(); }
    bool Empty() const { return handlers.empty(); }
    std::size_t Count() const { return handlers.size(); }

    void Invoke(Args... args) const {
        // A snapshot, so a handler that adds another does not disturb this call.
        auto snapshot = handlers;
        for (const auto& h : snapshot) h(args...);
    }

private:
    std::vector<Handler> handlers;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::CallbackList;
}
