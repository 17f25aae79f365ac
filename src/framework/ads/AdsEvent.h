#pragma once
// One static event of the ad event hub: a list of handlers that any thread may subscribe to or
// unsubscribe from, raised on the thread that raises it (the main thread, in this game).
//
// The list is immutable once published; subscribing and unsubscribing build a new list and swap
// it in with compare-and-swap, so a change made while the event is being raised (a handler that
// unsubscribes itself) never disturbs the raise under way, and two threads changing the list at
// once never lose each other's change.

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// A handler of an ad event. Its identity is the callable it was made from: copies of one
// AdsDelegate are the same handler (so the copy kept by a subscriber unsubscribes it), two
// delegates made from the same lambda are two handlers.
template <class... Args>
class AdsDelegate {
public:
    AdsDelegate() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, AdsDelegate>>>
    AdsDelegate(F&& fn)  // NOLINT: implicit, so a lambda can be passed where a delegate is asked for
        : fn_(std::make_shared<const std::function<void(Args...)>>(std::forward<F>(fn))) {}

    void operator()(Args... args) const {
        if (fn_ && *fn_) (*fn_)(args...);
    }
    explicit operator bool() const { return fn_ && *fn_; }
    bool operator==(const AdsDelegate& other) const { return fn_ == other.fn_; }

private:
    std::shared_ptr<const std::function<void(Args...)>> fn_;
};

template <class... Args>
class AdsEvent {
public:
    using Delegate = AdsDelegate<Args...>;

    AdsEvent() : handlers_(std::make_shared<const List>()) {}
    AdsEvent(const AdsEvent&) = delete;
    AdsEvent& operator=(const AdsEvent&) = delete;

    // Adds the handler at the end; a handler subscribed twice runs twice per raise.
    void Subscribe(const Delegate& handler) {
        if (!handler) return;
        Change([&handler](List& list) {
            list.push_back(handler);
            return true;
        });
    }
    // Removes the last subscription of the handler; nothing when it is not subscribed.
    void Unsubscribe(const Delegate& handler) {
        Change([&handler](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (*it == handler) {
                    list.erase(std::next(it).base());
                    return true;
                }
            }
            return false;
        });
    }
    AdsEvent& operator+=(const Delegate& handler) {
        Subscribe(handler);
        return *this;
    }
    AdsEvent& operator-=(const Delegate& handler) {
        Unsubscribe(handler);
        return *this;
    }

    // Calls every handler subscribed when the raise starts, in subscription order.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = handlers_.load();
        for (const Delegate& handler : *list) handler(args...);
    }
    bool HasSubscribers() const { return !handlers_.load()->empty(); }
    std::size_t SubscriberCount() const { return handlers_.load()->size(); }
    // Drops every handler (tests, which run many worlds in one process).
    void Clear() { handlers_.store(std::make_shared<const List>()); }

private:
    using List = std::vector<Delegate>;

    // edit returns false when it changed nothing, so no new list is published.
    template <class Edit>
    void Change(Edit edit) {
        std::shared_ptr<const List> current = handlers_.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            if (!edit(*next)) return;
            std::shared_ptr<const List> published = std::move(next);
            if (handlers_.compare_exchange_weak(current, published)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_;
};
