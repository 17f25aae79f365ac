/*
 * Checks two engine behaviours: duplicating an object tree, and drawing seeded random integers and
 * floats. The copy test builds an inactive template whose Holder points at a child inside the tree
 * and at a Label outside it, copies it under a parent and activates the copy, then compares
 * pointers on both sides. The random test reseeds the shared generator to show that the same seed
 * gives the same sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
class Label : public Component {
public:
    std::string text = "x";
};

class Holder : public Component {
public:
    Ref<Label> inside;
    Ref<Label> outside;
    Ref<SceneObject> node;
    int created = 0;
    void OnCreate() override { ++created; }
    // Lists the three references for the engine's visitor; a Ref added to Holder must be added
    // here too to be visited.
    void VisitRefs(RefVisitor& v) override { v(inside)(outside)(node); }
};
}  // namespace

TEST(Copy, RemapsReferencesInsideTheCopyAndKeepsThoseOutside) {
    ManualClock clock;
    Engine eng(clock);
    Scene& s = eng.ActiveScene();
    auto* external = s.CreateObject("external")->AddComponent<Label>();
    auto* tmpl = s.CreateObject("template");
    tmpl->SetActive(false);
    auto* holder = tmpl->AddComponent<Holder>();
    auto* childObj = s.CreateObject("child", tmpl);
    auto* inner = childObj->AddComponent<Label>();
    inner->text = "inner";
    childObj->tag = "clawInside";
    holder->inside = inner;
    holder->outside = external;
    holder->node = childObj;

    auto* parent = s.CreateObject("parent");
    parent->localPosition = {100, 0};
    auto* copy = s.Copy(*tmpl, parent);
    copy->SetActive(true);
    auto* h2 = copy->GetComponent<Holder>();
    ASSERT_NE(h2, nullptr);
    EXPECT_NE(h2, holder);
    EXPECT_EQ(h2->created, 1);
    EXPECT_EQ(holder->created, 0);  // the inactive template never ran its creation hook
    ASSERT_TRUE(h2->inside);
    EXPECT_EQ(h2->inside.Get(), copy->FindChild("child")->GetComponent<Label>());
    EXPECT_EQ(h2->inside->text, "inner");
    EXPECT_EQ(h2->outside.Get(), external);
    EXPECT_EQ(h2->node.Get(), copy->FindChild("child"));
    EXPECT_EQ(copy->FindChild("child")->tag, "clawInside");
    EXPECT_EQ(copy->tag, "");
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(holder->inside.Get(), inner);  // the template is untouched

    // World placement kept on request.
    tmpl->localPosition = {30, 40};
    auto* placed = s.Copy(*tmpl, parent, true);
    EXPECT_NEAR(placed->WorldPosition().x, 30, 1e-4);
    // The parent sits at x = 100, so keeping world x = 30 needs a local x of 30 - 100 = -70.
    EXPECT_NEAR(placed->localPosition.x, -70, 1e-4);
}

TEST(RandomTest, RangeExcludesUpperBoundAndSeedRepeats) {
    Random::Seed(7);
    std::vector<int> first;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        // The bound 6 is excluded, so 5 is the highest value that can turn up.
        sawHigh |= v == 5;
        if (i < 10) first.push_back(v);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    Random::Seed(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(3, 6), first[i]);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(4, 4), 4);
    float f = Random::Range(1.5f, 2.5f);
    EXPECT_GE(f, 1.5f);
    EXPECT_LE(f, 2.5f);
}
