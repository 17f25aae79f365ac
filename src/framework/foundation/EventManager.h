#pragma once
// Base of a typed publish/subscribe hub: a single scene component through which objects send
// named events, each carrying an array of values, to every handler registered for the name.
//
// A concrete hub T declares the exact value types of each of its events in GetEventDataTypes;
// an event whose values do not match is logged and dropped. Events sent before the hub's first
// frame are held and delivered on that frame in the order sent, so objects may send during their
// own creation without losing what handlers registering in the same start-up should hear.
//
//   class ScoreEvents : public Tallowcraft::EventManager<ScoreEvents> {
//   protected:
//       DataTypes GetEventDataTypes() override { return {{"scored", TypesOf<int>()}}; }
//   };
//   ScoreEvents::Instance()->SendEvent("scored", {42});
//
// Values travel as std::any; the type test is on the stored type exactly, so a Derived* is not
// a Base* and a long is not an int.

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/foundation/SingletonComponent.h"

namespace Tallowcraft {

template <class T>
class EventManager : public SingletonComponent<T> {
public:
    using Data = std::vector<std::any>;
    using DataTypes = std::unordered_map<std::string, std::vector<std::type_index>>;

    // A handler's identity is the callable it was made from: copies of one EventHandler are the
    // same handler (so it can be unregistered), two handlers made from the same lambda are not.
    class EventHandler {
    public:
        EventHandler() = default;
        template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, EventHandler>>>
        EventHandler(F&& fn)  // NOLINT: implicit, so a lambda can be passed where a handler is asked for
            : fn_(std::make_shared<const std::function<void(const std::string&, const Data&)>>(std::forward<F>(fn))) {}

        void operator()(const std::string& eventId, const Data& data) const {
            if (fn_ && *fn_) (*fn_)(eventId, data);
        }
        explicit operator bool() const { return fn_ && *fn_; }
        bool operator==(const EventHandler& other) const { return fn_ == other.fn_; }

    private:
        std::shared_ptr<const std::function<void(const std::string&, const Data&)>> fn_;
    };

    struct EarlyEvent {
        std::string eventId;
        Data data;
    };

    // The declared types of an event, in order.
    template <class... Types>
    static std::vector<std::type_index> TypesOf() {
        return {std::type_index(typeid(Types))...};
    }

    void RegisterEventHandler(const std::string& eventId, EventHandler eventHandler) {
        eventHandlers[eventId].push_back(std::move(eventHandler));
    }

    // Removes the first registration of the handler; the event's list stays, even when empty.
    void UnRegisterEventHandler(const std::string& eventId, const EventHandler& eventHandler) {
        auto it = eventHandlers.find(eventId);
        if (it == eventHandlers.end()) return;
        auto& list = it->second;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!(list[i] == eventHandler)) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // A delivery running over this list keeps its place, so the handler after the removed
            // one is not skipped.
            for (Delivery& d : deliveries) {
                if (d.list == &list && static_cast<std::ptrdiff_t>(i) <= d.cursor) --d.cursor;
            }
            return;
        }
    }

    void SendEvent(const std::string& eventId, Data data) {
        auto it = eventHandlers.find(eventId);
        // Nobody listens: nothing is checked and nothing is logged.
        if (it == eventHandlers.end()) return;
        if (!Check(eventId, data)) return;
        if (!updateLoopStarted) {
            earlyEvents.push_back(EarlyEvent{eventId, std::move(data)});
            return;
        }
        // A handler may register or unregister handlers while it runs: the length is read anew
        // before each call, so one added now is called in this delivery too, and each handler is
        // called through a copy that outlives its removal. Map node references stay valid while
        // handlers add other events.
        auto& list = it->second;
        deliveries.push_back(Delivery{&list, 0});
        const std::size_t slot = deliveries.size() - 1;
        try {
            for (; deliveries[slot].cursor < static_cast<std::ptrdiff_t>(list.size()); ++deliveries[slot].cursor) {
                const EventHandler handler = list[static_cast<std::size_t>(deliveries[slot].cursor)];
                handler(eventId, data);
            }
        } catch (...) {
            deliveries.pop_back();
            throw;
        }
        deliveries.pop_back();
    }

    bool UpdateLoopStarted() const { return updateLoopStarted; }
    const std::vector<EarlyEvent>& EarlyEvents() const { return earlyEvents; }

protected:
    EventManager() = default;
    EventManager(const EventManager& other) = default;

    // The concrete hub's events and the exact types of their values; read once at creation.
    virtual DataTypes GetEventDataTypes() = 0;

    void OnCreate() override {
        SingletonComponent<T>::OnCreate();
        eventHandlers.clear();
        earlyEvents.clear();
        updateLoopStarted = false;
        eventDataTypes = GetEventDataTypes();
    }

    void OnUpdate() override {
        if (updateLoopStarted) return;
        updateLoopStarted = true;
        // Sent again, so each is checked once more and reaches the handlers registered by now.
        std::vector<EarlyEvent> held = std::move(earlyEvents);
        earlyEvents.clear();
        for (EarlyEvent& e : held) SendEvent(e.eventId, std::move(e.data));
    }

    DataTypes eventDataTypes;
    std::unordered_map<std::string, std::vector<EventHandler>> eventHandlers;
    std::vector<EarlyEvent> earlyEvents;
    bool updateLoopStarted = false;

private:
    // A delivery in progress: the list it walks and the index of the handler being called.
    struct Delivery {
        const std::vector<EventHandler>* list;
        std::ptrdiff_t cursor;
    };
    std::vector<Delivery> deliveries;

    bool Check(const std::string& eventId, const Data& data) const {
        auto it = eventDataTypes.find(eventId);
        if (it == eventDataTypes.end()) {
            engine::Log::Error("[EventManager] Event Id does not exists in the data types dictionary, eventId: " +
                               eventId);
            return false;
        }
        const auto& types = it->second;
        if (types.size() != data.size()) {
            engine::Log::Error(
                "[EventManager] Number of data items does not match number of types the event is expecting, "
                "eventId: " +
                eventId);
            return false;
        }
        for (std::size_t i = 0; i < types.size(); ++i) {
            // A missing value has no type of its own; it is refused like a value of the wrong type
            // rather than handed to handlers that expect one.
            if (!data[i].has_value() || std::type_index(data[i].type()) != types[i]) {
                engine::Log::Error("[EventManager] Mismatched data type for event, eventId: " + eventId);
                return false;
            }
        }
        return true;
    }
};

}  // namespace Tallowcraft
