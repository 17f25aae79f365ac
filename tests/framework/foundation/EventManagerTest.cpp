/*
 * Sends events through a typed hub and checks who hears them, in what order and from when on. The
 * hub compares the values of a send with the types its subclass declares for that id, and logs an
 * error when they differ. Until the first frame it holds good events that already have a handler;
 * after it, handlers are called within the send. Recording handlers append to one shared list in
 * the fixture, so the tests compare whole call sequences. Tests of immediate delivery therefore
 * call Start before they send.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/foundation/EventManager.h"

namespace event_manager_test {

// A pair for the pointer case: std::any remembers the exact type put in, so a Derived* inside it
// is not found as a Base*, although the language would convert one to the other.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

class GameEvents : public Tallowcraft::EventManager<GameEvents> {
protected:
    // The order of types counts: "word" takes a string and then an int, so {4, "CART"} is refused.
    // An id left out of this table is refused as well, even when a handler is registered for it.
    DataTypes GetEventDataTypes() override {
        return {
            {"scored", TypesOf<int>()},
            {"word", TypesOf<std::string, int>()},
            {"thing", TypesOf<Base*>()},
        };
    }
};

// Sends from its creation hook, as objects do during start-up.
class EarlySender : public engine::Component {
public:
    // Runs inside AddComponent, before any frame. "word" sits between two "scored" sends to show
    // that held events keep their send order and are not grouped by id.
    void OnCreate() override {
        GameEvents* hub = GameEvents::Instance();
        hub->SendEvent("scored", {1});
        // The explicit std::string matters: a bare literal would be stored as const char* and fail
        // the type check.
        hub->SendEvent("word", {std::string("CART"), 4});
        hub->SendEvent("scored", {2});
    }
};

// Members are built in this order: the engine needs the clock, and the scene reference needs the
// engine.
struct EventManagerTest : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::ScopedLogCapture log;
    engine::Scene& scene = eng.ActiveScene();
    GameEvents* hub = nullptr;
    std::vector<std::string> heard;

    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        // The hub is reached through a static accessor, so one left from an earlier test is
        // cleared before this test adds its own.
        GameEvents::ResetInstanceForTests();
        hub = scene.CreateObject("events")->AddComponent<GameEvents>();
    }
    void TearDown() override { GameEvents::ResetInstanceForTests(); }

    // The handler copies the name but points back to the fixture, whose list it fills. An int 1
    // sent as "scored" to "a" gives "a:scored 1"; a Base* matches neither cast and adds nothing
    // after the id.
    GameEvents::EventHandler Recorder(const std::string& who) {
        return [this, who](const std::string& id, const GameEvents::Data& data) {
            std::string line = who + ":" + id;
            for (const std::any& v : data) {
                // The pointer form of any_cast gives null on another type, where the reference
                // form would throw.
                if (const int* i = std::any_cast<int>(&v)) line += " " + std::to_string(*i);
                if (const std::string* s = std::any_cast<std::string>(&v)) line += " " + *s;
            }
            heard.push_back(line);
        };
    }
    void Start() { eng.StepFixed(1.0 / 60); }
};

TEST_F(EventManagerTest, EarlyEventsReachHandlersOnTheFirstFrameInSendOrder) {
    hub->RegisterEventHandler("scored", Recorder("a"));
    hub->RegisterEventHandler("word", Recorder("a"));
    scene.CreateObject("sender")->AddComponent<EarlySender>();
    // A handler that registers later in the same start-up still hears the held events.
    hub->RegisterEventHandler("scored", Recorder("b"));
    EXPECT_TRUE(heard.empty()) << "nothing is delivered before the first frame";
    EXPECT_EQ(hub->EarlyEvents().size(), 3u);

    Start();
    // One held event goes to all its handlers, in registration order, before the next event
    // starts.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"a:scored 1", "b:scored 1", "a:word CART 4", "a:scored 2", "b:scored 2"}));
    EXPECT_TRUE(hub->UpdateLoopStarted());
    EXPECT_TRUE(hub->EarlyEvents().empty());

    heard.clear();
    hub->SendEvent("scored", {3});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:scored 3", "b:scored 3"})) << "after the first frame: at once";
    Start();
    EXPECT_EQ(heard.size(), 2u) << "held events are delivered only once";
}

TEST_F(EventManagerTest, AnEarlyEventWithNoHandlerYetIsDroppedForGood) {
    // Dropped at the send itself. In the test above "b" registers just as late yet hears the
    // events, because "a" was already listening when they were sent.
    hub->SendEvent("scored", {1});
    hub->RegisterEventHandler("scored", Recorder("late"));
    Start();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log->Entries().empty()) << "an event nobody listens to is not even checked";
}

TEST_F(EventManagerTest, TheSameHandlerRegisteredTwiceIsCalledTwiceAndUnregisteredOnceAtATime) {
    Start();
    // Kept in a variable because removal must name the same handler again; a second Recorder("a")
    // would count as another one.
    GameEvents::EventHandler a = Recorder("a");
    hub->RegisterEventHandler("scored", a);
    hub->RegisterEventHandler("scored", Recorder("b"));
    hub->RegisterEventHandler("scored", a);
    hub->SendEvent("scored", {7});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:scored 7", "b:scored 7", "a:scored 7"}));

    heard.clear();
    // Takes out the earliest match only, so the list a, b, a becomes b, a.
    hub->UnRegisterEventHandler("scored", a);
    hub->SendEvent("scored", {8});
    EXPECT_EQ(heard, (std::vector<std::string>{"b:scored 8", "a:scored 8"})) << "the first registration went";

    heard.clear();
    hub->UnRegisterEventHandler("scored", Recorder("b"));  // another handler, though made alike
    hub->UnRegisterEventHandler("missing", a);
    hub->SendEvent("scored", {9});
    EXPECT_EQ(heard, (std::vector<std::string>{"b:scored 9", "a:scored 9"}));
}

TEST_F(EventManagerTest, ValuesThatDoNotMatchTheDeclarationAreLoggedAndReachNobody) {
    Start();
    hub->RegisterEventHandler("scored", Recorder("a"));
    hub->RegisterEventHandler("word", Recorder("a"));
    hub->RegisterEventHandler("thing", Recorder("a"));
    hub->RegisterEventHandler("undeclared", Recorder("a"));
    Derived derived;
    struct Case {
        std::string id;
        GameEvents::Data data;
        std::string line;
    };
    const std::string mismatch = "[EventManager] Mismatched data type for event, eventId: ";
    const std::string count =
        "[EventManager] Number of data items does not match number of types the event is expecting, eventId: ";
    // Near misses: 1L and 1.0f are not converted to int, and an empty any matches no type. A wrong
    // number of values has a message of its own.
    const Case cases[] = {
        {"scored", {std::string("1")}, mismatch + "scored"},
        {"scored", {1L}, mismatch + "scored"},
        {"scored", {1.0f}, mismatch + "scored"},
        {"scored", {std::any()}, mismatch + "scored"},
        {"word", {4, std::string("CART")}, mismatch + "word"},
        {"thing", {static_cast<Derived*>(&derived)}, mismatch + "thing"},
        {"scored", {}, count + "scored"},
        {"scored", {1, 2}, count + "scored"},
        {"undeclared",
         {1},
         "[EventManager] Event Id does not exists in the data types dictionary, eventId: undeclared"},
    };
    for (const Case& c : cases) {
        log->Clear();
        hub->SendEvent(c.id, c.data);
        EXPECT_TRUE(heard.empty()) << c.line;
        // Exactly one line for each send: both values of the swapped "word" are wrong, yet it is
        // reported once.
        EXPECT_EQ(log->Texts(), std::vector<std::string>{c.line});
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    }

    // A Base* that points at a Derived is a Base* and passes.
    hub->SendEvent("thing", {static_cast<Base*>(&derived)});
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(EventManagerTest, AWrongEarlyEventIsRefusedWhenSentAndNeverHeld) {
    // The handler has to come first, since an event without one is dropped unchecked and would log
    // nothing.
    hub->RegisterEventHandler("scored", Recorder("a"));
    hub->SendEvent("scored", {std::string("one")});
    EXPECT_TRUE(log->Contains("[EventManager] Mismatched data type for event, eventId: scored"));
    EXPECT_TRUE(hub->EarlyEvents().empty());
    Start();
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventManagerTest, HandlersAddedOrRemovedDuringDeliveryAreSeenByTheSameDelivery) {
    Start();
    GameEvents::EventHandler b = Recorder("b");
    GameEvents::EventHandler self;
    bool first = true;
    // Captures by reference because it must name itself to unregister. Its first call adds b, its
    // second removes itself.
    self = [&](const std::string&, const GameEvents::Data&) {
        heard.push_back("self");
        if (!first) {
            hub->UnRegisterEventHandler("scored", self);
            // Without this return the second call would go on to register b again.
            return;
        }
        first = false;
        hub->RegisterEventHandler("scored", b);
        hub->RegisterEventHandler("other", b);  // another list grows meanwhile
    };
    hub->RegisterEventHandler("scored", Recorder("a"));
    hub->RegisterEventHandler("scored", self);
    hub->SendEvent("scored", {1});
    // The list grows from a, self to a, self, b while it is being walked, and the walk goes on to
    // the new end.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:scored 1", "self", "b:scored 1"})) << "b joined and was called";

    heard.clear();
    hub->SendEvent("scored", {2});
    // self removed itself while it ran; b moved up into its place and is still called.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:scored 2", "self", "b:scored 2"}));
    heard.clear();
    hub->SendEvent("scored", {3});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:scored 3", "b:scored 3"}));
}

}  // namespace event_manager_test
