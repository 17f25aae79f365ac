/*
 * Checks two pools that hand out copies of a template object and take them back. The Lexiweave
 * pool goes by activity, so a copy that anyone switches off can be handed out again. The
 * Tallowcraft pool tags its copies with a PoolObject that names the pool and says whether the copy
 * is inside it. Both move a copy under the caller's parent on the way out and back to the pool's
 * container on return.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/GroupAlpha.h"
#include "framework/foundation/ObjectPool.h"
#include "framework/foundation/PoolObject.h"

using engine::SceneObject;

namespace {

// Counts its updates, so a test can tell whether a free copy still runs.
class Ticker : public engine::Component {
public:
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

class PoolFixture : public ::testing::Test {
protected:
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::Scene& scene = eng.ActiveScene();
    // Members are built in order, so root must stand before list, which is created under it.
    SceneObject* root = scene.CreateObject("root");
    SceneObject* tmpl = nullptr;
    SceneObject* list = scene.CreateObject("list", root);

    void SetUp() override {
        tmpl = scene.CreateObject("row", root);
        tmpl->AddComponent<Ticker>();
        // The template is inactive, so a copy that comes out active was switched on by the pool.
        tmpl->SetActive(false);
    }
};

}  // namespace

TEST_F(PoolFixture, LexiweavePoolGrowsOnDemandAndReusesInactiveCopies) {
    SceneObject* container = Lexiweave::ObjectPool::CreatePoolContainer(*root, "pool_container");
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_EQ(container->Parent(), root);

    // Starts with no copies, so both calls below have to create one.
    Lexiweave::ObjectPool pool(*tmpl, 0, *container);
    SceneObject* a = pool.GetObject();
    SceneObject* b = pool.GetObject(*list);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.InstantiatedObjects().size(), 2u);
    EXPECT_TRUE(a->ActiveSelf());
    // Without a parent argument the copy stays under the container.
    EXPECT_EQ(a->Parent(), container);
    EXPECT_EQ(b->Parent(), list);

    // Deactivated by someone else: it counts as free.
    b->SetActive(false);
    // b is the only inactive copy, so it is reused; the typed form returns that copy's component.
    EXPECT_EQ(pool.GetObject<Ticker>(*list), b->GetComponent<Ticker>());

    pool.ReturnAllObjectsToPool();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->Parent(), container);
    // First free copy in creation order.
    EXPECT_EQ(pool.GetObject(), a);
    EXPECT_EQ(pool.InstantiatedObjects().size(), 2u);
}

TEST_F(PoolFixture, LexiweavePoolMakesItsInitialCopiesInactive) {
    Lexiweave::ObjectPool pool(*tmpl, 3, *root);
    ASSERT_EQ(pool.InstantiatedObjects().size(), 3u);
    for (const auto& ref : pool.InstantiatedObjects()) {
        EXPECT_FALSE(ref->ActiveSelf());
        EXPECT_EQ(ref->Parent(), root);
        // The template itself is never one of the copies.
        EXPECT_NE(ref.Get(), tmpl);
    }
    // A copy destroyed behind the pool's back is not handed out.
    scene.Destroy(pool.InstantiatedObjects()[0].Get());
    EXPECT_EQ(pool.GetObject(), pool.InstantiatedObjects()[1].Get());
}

// A copy that stays active is never free to a pool that goes by activity, so such a pool cannot
// hide its copies by transparency.
TEST_F(PoolFixture, LexiweavePoolRefusesToHideCopiesByTransparency) {
    EXPECT_THROW(Lexiweave::ObjectPool(*tmpl, 1, *root, Lexiweave::ObjectPool::PoolBehaviour::GroupAlpha),
                 std::invalid_argument);
}

TEST_F(PoolFixture, TallowcraftPoolTagsCopiesAndReportsNewOnes) {
    SceneObject* container = Tallowcraft::ObjectPool::CreatePoolContainer(*root, "spawn_pool");
    EXPECT_FALSE(container->ActiveSelf());

    Tallowcraft::ObjectPool pool(*tmpl, 1, *container);
    // Set to the opposite of the expected answer, so a call that forgot to write it would fail.
    bool instantiated = true;
    SceneObject* a = pool.GetObject(*list, instantiated);
    EXPECT_FALSE(instantiated);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), list);
    auto* tag = a->GetComponent<Tallowcraft::PoolObject>();
    ASSERT_NE(tag, nullptr);
    EXPECT_FALSE(tag->isInPool);
    // The tag leads back to the owner, which lets the static ReturnObjectToPool work from the
    // object alone.
    EXPECT_EQ(tag->pool, &pool);

    // The single initial copy is still out, so this one has to be new.
    SceneObject* b = pool.GetObject(instantiated);
    EXPECT_TRUE(instantiated);
    EXPECT_NE(a, b);

    Tallowcraft::ObjectPool::ReturnObjectToPool(*a);
    EXPECT_TRUE(tag->isInPool);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), container);
    EXPECT_EQ(pool.GetObject(instantiated), a);
    EXPECT_FALSE(instantiated);
}

TEST_F(PoolFixture, TallowcraftGroupAlphaPoolKeepsFreeCopiesRunningButInvisible) {
    Tallowcraft::ObjectPool pool(*tmpl, 0, *root, Tallowcraft::ObjectPool::PoolBehaviour::GroupAlpha);
    SceneObject* a = pool.GetObject(*list);
    auto* group = a->GetComponent<engine::GroupAlpha>();
    // The template has no GroupAlpha, so the pool must have added it to the copy.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksInput);

    pool.ReturnAllObjectsToPool();
    EXPECT_TRUE(a->ActiveSelf());
    // Being invisible is not enough: the two input flags go off as well, or a free copy would
    // still catch input meant for what lies behind it.
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksInput);

    auto* ticker = a->GetComponent<Ticker>();
    eng.StepFixed(0.1);
    eng.StepFixed(0.1);
    // At least one update in two frames, which leaves open whether a component already updates on
    // the first.
    EXPECT_GE(ticker->updates, 1) << "a free copy keeps its per-frame code running";
}

TEST_F(PoolFixture, ReturningAForeignObjectOnlyWarns) {
    engine::ScopedLogCapture log;
    SceneObject* stray = scene.CreateObject("stray", list);
    Tallowcraft::ObjectPool::ReturnObjectToPool(*stray);
    EXPECT_TRUE(log->Contains("[ObjectPool] ReturnToPool: The gameObject stray does not belong to any pool."));
    // An object without a tag is left as it was, still active and under its old parent.
    EXPECT_TRUE(stray->ActiveSelf());
    EXPECT_EQ(stray->Parent(), list);
}
