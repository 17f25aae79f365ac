/*
 * Steps an engine on a manual clock through fixed frames and checks which component hooks run, in
 * what order and on which objects. Probes append their hooks to a vector owned by the fixture,
 * reached through a file-level pointer, so a test can compare a whole sequence at once; counters,
 * references and scene searches cover the rest. Several tests depend on the order in which objects
 * are created, because components update in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Set only between SetUp and TearDown; while it is null, probes drop their events.
std::vector<std::string>* g_events = nullptr;

// Records every hook as "<name>.<hook>".
class Probe : public Component {
public:
    std::string tag;
    explicit Probe(std::string t = "") : tag(std::move(t)) {}
    // The tag wins over the object's name: an untagged probe on "a" records "a.create", while one
    // tagged "A" on the object "first" records "A.update".
    void Note(const char* hook) {
        if (g_events) g_events->push_back((tag.empty() ? Name() : tag) + "." + hook);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// Creates another object with a probe during its first update, and destroys itself in its second.
class Spawner : public Component {
public:
    int frames = 0;
    void OnUpdate() override {
        // Counted before the tests below, so the first update sees 1 and the second sees 2.
        ++frames;
        if (frames == 1) GetScene().CreateObject("child")->AddComponent<Probe>();
        if (frames == 2) GetScene().Destroy(&Object());
    }
};

// Overrides only the update hook, so it throws once in each frame that updates it.
class Thrower : public Component {
public:
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

// Does nothing each frame (an ordinary layout or data component).
class Quiet : public Component {};

class Counter : public Component {
public:
    // Shows how many frames updated the component without adding anything to the event list.
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

struct LifecycleTest : ::testing::Test {
    // Declared before the engine, which is constructed from it and must be destroyed first.
    ManualClock clock;
    Engine eng{clock};
    std::vector<std::string> events;
    void SetUp() override { g_events = &events; }
    // Runs before the members are destroyed. The vector is declared after the engine and so dies
    // before it; clearing the pointer keeps a probe hook that runs during engine teardown from
    // writing to a dead vector.
    void TearDown() override { g_events = nullptr; }
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    auto* a = eng.ActiveScene().CreateObject("a");
    a->AddComponent<Probe>();
    // Both hooks run inside AddComponent, before any frame has been stepped.
    EXPECT_EQ(events, (std::vector<std::string>{"a.create", "a.enable"}));
    eng.StepFixed(0.1);
    eng.StepFixed(0.1);
    a->SetActive(false);
    a->SetActive(true);
    eng.ActiveScene().Destroy(a);
    // Start comes once, ahead of the first update. The last four events need no frame: switching
    // the object off and on and destroying it outside a step call their hooks at once.
    EXPECT_EQ(events, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.late", "a.update",
                                                "a.late", "a.disable", "a.enable", "a.disable", "a.destroy"}));
}

// A scene of many components with nothing to do each frame: after the first frame only those
// that override a per-frame hook are called, still in creation order and every frame, also a
// quiet one that starts late (enabled after the first frames) or joins later.
TEST_F(LifecycleTest, OnlyComponentsWithPerFrameWorkStayInTheFrame) {
    Scene& scene = eng.ActiveScene();
    SceneObject* first = scene.CreateObject("first");
    first->AddComponent<Probe>("A");
    // The quiet objects are children of "first", so destroying it at the end of the test takes all
    // 500 with it.
    for (int i = 0; i < 500; ++i) scene.CreateObject("quiet" + std::to_string(i), first)->AddComponent<Quiet>();
    auto* late = scene.CreateObject("late")->AddComponent<Counter>();
    // Switched off before the first step, so the counter has not started when the lists are
    // measured.
    late->SetEnabled(false);
    scene.CreateObject("second")->AddComponent<Probe>("B");
    eng.StepFixed(0.1);
    // Drops the creation and first-frame events, leaving just the second frame to compare.
    events.clear();
    eng.StepFixed(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"A.update", "B.update", "A.late", "B.late"}));
    EXPECT_EQ(eng.UpdateListSize(), 3u) << "the two probes and the counter waiting to start";
    // The counter overrides no late hook, yet it is listed here too for as long as it waits to
    // start.
    EXPECT_EQ(eng.LateUpdateListSize(), 3u);
    late->SetEnabled(true);
    scene.CreateObject("third")->AddComponent<Probe>("C");
    events.clear();
    eng.StepFixed(0.1);
    eng.StepFixed(0.1);
    // Two steps give two updates, so a component enabled late starts and updates within the same
    // frame.
    EXPECT_EQ(late->updates, 2);
    // C starts before A updates: starts come ahead of the frame's updates. After that C takes its
    // place behind B, by creation order, and every update precedes the first late update.
    EXPECT_EQ(events,
              (std::vector<std::string>{"C.start", "A.update", "B.update", "C.update", "A.late", "B.late", "C.late",
                                        "A.update", "B.update", "C.update", "A.late", "B.late", "C.late"}));
    scene.Destroy(first);
    eng.StepFixed(0.1);
    // Probe A left with its object. The 500 children had no per-frame hook, so their removal does
    // not change the count.
    EXPECT_EQ(eng.UpdateListSize(), 3u) << "the counter and probes B and C";
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartNextFrameAndDestroyIsDeferred) {
    auto* s = eng.ActiveScene().CreateObject("spawner");
    auto* sp = s->AddComponent<Spawner>();
    // Used after the object is gone, when the raw pointer may no longer be read.
    Ref<Spawner> ref(sp);
    eng.StepFixed(0.1);  // spawns child: created and enabled at once, not started yet
    EXPECT_EQ(events, (std::vector<std::string>{"child.create", "child.enable"}));
    events.clear();
    eng.StepFixed(0.1);  // child starts; spawner destroys itself
    // The child still gets its full first frame although the component that created it destroys
    // its own object during that frame.
    EXPECT_EQ(events, (std::vector<std::string>{"child.start", "child.update", "child.late"}));
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(eng.ActiveScene().Find("spawner"), nullptr);
}

namespace {
struct Killer : Component {
    Ref<SceneObject> victim;
    void OnUpdate() override {
        // The check makes updates harmless before a victim is set and after it is destroyed, when
        // the reference reads none.
        if (victim) GetScene().Destroy(victim.Get());
    }
};
}  // namespace

TEST_F(LifecycleTest, RefReadsNoneFromTheMomentOfDestroy) {
    // Created before the victim, so its update runs first in the frame; the expected events depend
    // on this.
    auto* killer = eng.ActiveScene().CreateObject("k")->AddComponent<Killer>();
    auto* o = eng.ActiveScene().CreateObject("o");
    auto* c = o->AddComponent<Counter>();
    Ref<Counter> rc(c);
    Ref<SceneObject> ro(o);
    // No victim is set yet, so the counter gets its one update.
    eng.StepFixed(0.1);
    ASSERT_TRUE(rc);
    ASSERT_EQ(c->updates, 1);
    killer->victim = o;
    // Destroyed by an earlier component in the same frame: the victim does not update again.
    events.clear();
    // Added between frames, so it starts in the next step. Starts precede updates, which is why
    // "victim.start" appears, but the killer's update then comes before the victim's and no
    // "victim.update" follows.
    o->AddComponent<Probe>("victim");
    eng.StepFixed(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"victim.create", "victim.enable", "victim.start", "victim.disable",
                                                "victim.destroy"}));
    // Destroying the object empties references to its components as well as to the object itself.
    EXPECT_FALSE(rc);
    EXPECT_FALSE(ro);
    EXPECT_TRUE(rc == nullptr);
    EXPECT_EQ(rc.Get(), nullptr);
}

TEST_F(LifecycleTest, DisabledAncestorDisablesDescendantsAndEnabledFlagIsOwn) {
    auto* parent = eng.ActiveScene().CreateObject("p");
    auto* child = eng.ActiveScene().CreateObject("c", parent);
    auto* probe = child->AddComponent<Probe>();
    events.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The object's own switch is untouched by its parent; only the state computed through the
    // hierarchy changes.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(probe->IsActiveAndEnabled());
    // The probe is already inactive through the parent, so turning its own switch off records no
    // second disable.
    probe->SetEnabled(false);
    parent->SetActive(true);  // component switch is off: no enable
    EXPECT_EQ(events, (std::vector<std::string>{"c.disable"}));
    // The whole parent chain is active again, so the component's switch was the last obstacle and
    // enable runs at once.
    probe->SetEnabled(true);
    EXPECT_EQ(events.back(), "c.enable");
}

// Adding a component to an inactive object calls nothing; activation then runs create and enable
// together, in that order.
TEST_F(LifecycleTest, CreationHookOfInactiveObjectWaitsForActivation) {
    auto* tmpl = eng.ActiveScene().CreateObject("t");
    tmpl->SetActive(false);
    tmpl->AddComponent<Probe>();
    EXPECT_TRUE(events.empty());
    tmpl->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"t.create", "t.enable"}));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    ScopedLogCapture log;
    eng.ActiveScene().CreateObject("bad")->AddComponent<Thrower>();
    auto* counter = eng.ActiveScene().CreateObject("good")->AddComponent<Counter>();
    eng.StepFixed(0.1);
    eng.StepFixed(0.1);
    // The counter comes after the thrower in creation order, so two updates show that the
    // exception does not cut the frame short.
    EXPECT_EQ(counter->updates, 2);
    EXPECT_TRUE(log->Contains("Exception in OnUpdate of 'bad': boom"));
    // One error per step: the thrower stays in the update list after its first failure.
    EXPECT_EQ(log->Count(LogLevel::Error), 2u);
}

TEST_F(LifecycleTest, FindActiveSkipsInactiveAndDestroyed) {
    auto* a = eng.ActiveScene().CreateObject("a");
    auto* ca = a->AddComponent<Counter>();
    auto* b = eng.ActiveScene().CreateObject("b");
    auto* cb = b->AddComponent<Counter>();
    // With both active, the search returns the one created first.
    EXPECT_EQ(eng.ActiveScene().FindActive<Counter>(), ca);
    a->SetActive(false);
    EXPECT_EQ(eng.ActiveScene().FindActive<Counter>(), cb);
    eng.ActiveScene().Destroy(b);
    // The destroyed object is skipped straight away, with no step in between.
    EXPECT_EQ(eng.ActiveScene().FindActive<Counter>(), nullptr);
    // Passing true includes inactive objects, so the counter on "a" is found while the destroyed
    // "b" is not: one result.
    EXPECT_EQ(eng.ActiveScene().FindAll<Counter>(true).size(), 1u);
}

TEST_F(LifecycleTest, SceneLoadKeepsObjectsKeptAcrossScenes) {
    eng.Loader().Register("first", [](Scene& s) {
        auto* keep = s.CreateObject("keeper");
        keep->AddComponent<Counter>();
        keep->KeepAcrossScenes();
        s.CreateObject("local")->AddComponent<Probe>();
    });
    eng.Loader().Register("second", [](Scene& s) { s.CreateObject("fresh"); });
    // Called outside a frame, the load takes effect at once, as the lookup of "local" on the next
    // line needs.
    eng.Loader().Load("first");
    Ref<SceneObject> local(eng.ActiveScene().Find("local"));
    auto* keeper = eng.FindActive<Counter>();
    ASSERT_NE(keeper, nullptr);
    eng.StepFixed(0.1);
    struct Switcher : Component {
        void OnUpdate() override { GetScene().GetEngine().Loader().Load("second"); }
    };
    // Placed in the persistent scene, so it does not belong to the scene being replaced.
    eng.PersistentScene().CreateObject("switch")->AddComponent<Switcher>();
    eng.StepFixed(0.1);  // switcher joins
    eng.StepFixed(0.1);  // switcher asks; the switch happens at the end of this frame
    EXPECT_EQ(eng.ActiveScene().Name(), "second");
    EXPECT_FALSE(local);
    EXPECT_EQ(events.back(), "local.destroy");
    // The same pointer as before the switch: the kept object is carried over, not rebuilt.
    EXPECT_EQ(eng.FindActive<Counter>(), keeper);
    EXPECT_NE(eng.ActiveScene().Find("fresh"), nullptr);
    EXPECT_THROW(eng.Loader().Load("missing"), std::invalid_argument);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPlacementOnRequest) {
    auto* p = eng.ActiveScene().CreateObject("p");
    p->localPosition = {100, 50};
    p->localScale = {2, 2, 1};
    auto* c = eng.ActiveScene().CreateObject("c");
    c->localPosition = {10, 10};
    // Keeping the world placement recomputes the local values: x becomes (10 - 100) / 2 = -45 and
    // the scale 1 / 2 = 0.5.
    c->SetParent(p, true);
    EXPECT_NEAR(c->WorldPosition().x, 10, 1e-4);
    EXPECT_NEAR(c->WorldPosition().y, 10, 1e-4);
    EXPECT_NEAR(c->localPosition.x, -45, 1e-4);
    EXPECT_NEAR(c->localScale.x, 0.5, 1e-5);
    auto* d = eng.ActiveScene().CreateObject("d");
    d->localPosition = {10, 10};
    // Here the local values stay as they are and the world position moves: 100 + 2 * 10 = 120.
    d->SetParent(p, false);
    EXPECT_NEAR(d->WorldPosition().x, 120, 1e-4);
    // "d" is already a child of "p", so this would close a loop in the hierarchy and is refused.
    EXPECT_THROW(p->SetParent(d), std::logic_error);
}
