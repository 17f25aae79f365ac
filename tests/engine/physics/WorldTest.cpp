// Bodies in a real Box2D world: prizes settling in the machine, units, the placement sync, and
// what copying and (de)activating objects does to their bodies.

#include <cmath>

#include "PhysicsScene.h"
#include "engine/core/Random.h"

using namespace phystest;

namespace {

// Drops a mix of boxes and balls into the machine, thrown in from both sides with random
// impulses as the claw game does.
std::vector<SceneObject*> DropPrizes(PhysicsScene& s, int count) {
    std::vector<SceneObject*> prizes;
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(Random::Range(-300, 301));
        const float y = static_cast<float>(-250 + 70 * (i % 6));
        SceneObject* p = i % 2 ? s.BoxPrize("Box" + std::to_string(i), {x, y}, 80.0f)
                               : s.Ball("Ball" + std::to_string(i), {x, y}, 76.0f);
        PhysicsScene::Body(p)->AddImpulse(
            Vec2{static_cast<float>(Random::Range(-2, 3)), static_cast<float>(Random::Range(-3, 0))} * 60.0f);
        prizes.push_back(p);
    }
    return prizes;
}

}  // namespace

TEST(PhysicsWorld, PrizesDroppedIntoTheMachineComeToRestOnTheFloorInsideTheWalls) {
    PhysicsScene s;
    Random::Seed(11);
    s.Machine();
    const std::vector<SceneObject*> prizes = DropPrizes(s, 18);
    s.Seconds(8.0);

    int onFloor = 0;
    for (SceneObject* p : prizes) {
        SCOPED_TRACE(p->Name());
        RigidBody2D* b = PhysicsScene::Body(p);
        const Vec2 pos = PhysicsScene::Pos(p);
        // The object shows where the body is.
        EXPECT_NEAR(pos.x, b->Position().x, 1e-2f);
        EXPECT_NEAR(pos.y, b->Position().y, 1e-2f);
        // Inside the walls and above the floor (a box may rest turned: its corner reaches 57).
        const float reach = p->GetComponent<CircleCollider2D>() ? 38.0f : 57.0f;
        EXPECT_LE(std::fabs(pos.x), PhysicsScene::kInnerWall - 38.0f + 2.0f);
        EXPECT_GE(pos.y, PhysicsScene::kFloorTop + 38.0f - 2.0f);
        EXPECT_LE(pos.y, PhysicsScene::kFloorTop + 5 * reach);
        // At rest.
        EXPECT_LT(b->Velocity().Length(), 2.0f);
        onFloor += p->GetComponent<Collider2D>()->IsTouching(*s.floor->GetComponent<Collider2D>()) ? 1 : 0;
    }
    // A row of them lies on the floor itself (ten 80-unit prizes fit across 800 units).
    EXPECT_GE(onFloor, 6);
    EXPECT_EQ(s.world.BodyCount(), 18 + 3);
}

TEST(PhysicsWorld, AnImpulseChangesVelocityByImpulseOverMassInLayoutUnits) {
    PhysicsScene s;
    s.world.SetGravity({0, 0});
    SceneObject* box = s.BoxPrize("Box", {0, 0}, 100.0f);  // 1 m square, density 1: mass 1
    RigidBody2D* b = PhysicsScene::Body(box);
    EXPECT_FLOAT_EQ(b->Mass(), 1.0f);
    b->AddImpulse({300, 0});
    EXPECT_NEAR(b->Velocity().x, 300.0f, 1e-3f);
    s.Seconds(1.0);
    EXPECT_NEAR(PhysicsScene::Pos(box).x, 300.0f, 0.5f);

    b->SetMass(3.0f);
    b->SetVelocity({0, 0});
    b->AddImpulse({0, 300});
    EXPECT_NEAR(b->Velocity().y, 100.0f, 1e-3f);
    b->UseAutoMass();
    EXPECT_FLOAT_EQ(b->Mass(), 1.0f);

    // Static and kinematic bodies take no impulse.
    b->SetBodyType(BodyType2D::Kinematic);
    b->SetVelocity({0, 0});
    b->AddImpulse({500, 500});
    EXPECT_EQ(b->Velocity(), Vec2{});
}

TEST(PhysicsWorld, GravityScaleAndFixedRotationApply) {
    PhysicsScene s;
    SceneObject* floaty = s.BoxPrize("Floaty", {-200, 0}, 60.0f);
    SceneObject* heavy = s.BoxPrize("Heavy", {200, 0}, 60.0f);
    PhysicsScene::Body(floaty)->SetGravityScale(0.0f);
    PhysicsScene::Body(heavy)->SetFixedRotation(true);
    PhysicsScene::Body(heavy)->AddImpulseAtPoint({0, 50}, {230, 0});
    s.Seconds(0.5);
    EXPECT_EQ(PhysicsScene::Pos(floaty), (Vec2{-200, 0}));
    // 0.5 s of free fall at 981 units/s², starting upwards at impulse / mass.
    const float v0 = 50.0f / PhysicsScene::Body(heavy)->Mass();
    EXPECT_NEAR(PhysicsScene::Pos(heavy).y, v0 * 0.5f - 0.5f * 981 * 0.25f, 8.0f);
    EXPECT_EQ(heavy->localRotation, 0.0f);
}

TEST(PhysicsWorld, TheSimulationIsTheSameInLayoutUnitsOnAnyScreenSize) {
    auto run = [](int w, int h) {
        PhysicsScene s(w, h);
        Random::Seed(5);
        s.Machine();
        std::vector<SceneObject*> prizes = DropPrizes(s, 8);
        s.Seconds(2.0);
        std::vector<Vec2> out;
        for (SceneObject* p : prizes) out.push_back(PhysicsScene::Pos(p));
        return out;
    };
    const std::vector<Vec2> big = run(1080, 1920);
    const std::vector<Vec2> small = run(540, 960);
    ASSERT_EQ(big.size(), small.size());
    for (std::size_t i = 0; i < big.size(); ++i) {
        EXPECT_NEAR(big[i].x, small[i].x, 0.05f);
        EXPECT_NEAR(big[i].y, small[i].y, 0.05f);
    }
}

TEST(PhysicsWorld, AMovedDynamicBodyIsTeleportedAndKeepsFalling) {
    PhysicsScene s;
    SceneObject* box = s.BoxPrize("Box", {0, 0}, 50.0f);
    s.Seconds(0.5);
    LayoutRect::Of(*box)->SetAnchoredPosition({100, 400});
    s.Frames(1);
    EXPECT_NEAR(PhysicsScene::Body(box)->Position().x, 100.0f, 1e-3f);
    EXPECT_LT(PhysicsScene::Body(box)->Position().y, 400.0f);
    EXPECT_GT(PhysicsScene::Body(box)->Position().y, 380.0f);
}

TEST(PhysicsWorld, ACopyOfAnObjectWithABodyIsAWorkingBodyOfItsOwn) {
    PhysicsScene s;
    s.Machine();
    SceneObject* source = s.BoxPrize("Prize", {-100, 0}, 60.0f);
    s.Seconds(0.25);
    const int bodies = s.world.BodyCount();

    SceneObject* copy = s.S().Copy(*source, s.canvas, false);
    RigidBody2D* cb = PhysicsScene::Body(copy);
    EXPECT_NE(cb, PhysicsScene::Body(source));
    EXPECT_EQ(copy->GetComponent<Collider2D>()->AttachedBody(), cb);
    EXPECT_EQ(source->GetComponent<Collider2D>()->AttachedBody(), PhysicsScene::Body(source));
    EXPECT_EQ(s.world.BodyCount(), bodies + 1);
    // It starts where the source is, at rest, and takes an impulse of its own right away.
    EXPECT_NEAR(cb->Position().x, PhysicsScene::Body(source)->Position().x, 1e-3f);
    EXPECT_NEAR(cb->Position().y, PhysicsScene::Body(source)->Position().y, 1e-3f);
    EXPECT_EQ(cb->Velocity(), Vec2{});
    LayoutRect::Of(*copy)->SetAnchoredPositionX(100.0f);
    cb->AddImpulse({600, 0});
    s.Seconds(3.0);
    EXPECT_GT(PhysicsScene::Pos(copy).x, 200.0f);
    EXPECT_NEAR(PhysicsScene::Pos(source).x, -100.0f, 1.0f);
    EXPECT_NEAR(PhysicsScene::Pos(copy).y, PhysicsScene::kFloorTop + 30.0f, 2.0f);

    // An inactive template copied and activated falls like any other.
    SceneObject* tmpl = s.BoxPrize("Template", {0, 300}, 40.0f);
    tmpl->SetActive(false);
    s.Frames(1);
    EXPECT_FALSE(PhysicsScene::Body(tmpl)->InWorld());
    SceneObject* made = s.S().Copy(*tmpl, s.canvas, false);
    made->SetActive(true);
    s.Seconds(2.5);
    EXPECT_NEAR(PhysicsScene::Pos(made).y, PhysicsScene::kFloorTop + 20.0f, 2.0f);
    EXPECT_EQ(PhysicsScene::Pos(tmpl), (Vec2{0, 300}));
}

TEST(PhysicsWorld, DeactivatingTakesTheBodyOutAndReactivatingBringsItBackAsItWas) {
    PhysicsScene s;
    s.Machine();
    SceneObject* box = s.BoxPrize("Box", {0, 200}, 60.0f);
    RigidBody2D* b = PhysicsScene::Body(box);
    s.Seconds(0.3);
    const Vec2 velocity = b->Velocity();
    const Vec2 where = PhysicsScene::Pos(box);
    const int bodies = s.world.BodyCount();
    ASSERT_LT(velocity.y, -200.0f);

    box->SetActive(false);
    EXPECT_FALSE(b->InWorld());
    EXPECT_EQ(s.world.BodyCount(), bodies - 1);
    s.Seconds(1.0);
    EXPECT_EQ(PhysicsScene::Pos(box), where);

    box->SetActive(true);
    EXPECT_EQ(b->Velocity(), velocity);
    EXPECT_EQ(s.world.BodyCount(), bodies);
    s.Seconds(3.0);
    EXPECT_NEAR(PhysicsScene::Pos(box).y, PhysicsScene::kFloorTop + 30.0f, 2.0f);

    // The floor switched off lets it fall through; back on, it stops the next one.
    s.floor->SetActive(false);
    s.Seconds(1.0);
    EXPECT_LT(PhysicsScene::Pos(box).y, PhysicsScene::kFloorTop - 200.0f);
    s.floor->SetActive(true);
    SceneObject* next = s.BoxPrize("Next", {0, 0}, 60.0f);
    s.Seconds(2.0);
    EXPECT_NEAR(PhysicsScene::Pos(next).y, PhysicsScene::kFloorTop + 30.0f, 2.0f);

    // Destroying takes the body out at the end of the frame.
    const int before = s.world.BodyCount();
    s.S().Destroy(next);
    s.Frames(1);
    EXPECT_EQ(s.world.BodyCount(), before - 1);
}

TEST(PhysicsWorld, ChildCollidersMoveWithTheBodyAboveThem) {
    PhysicsScene s;
    s.Machine();
    // A body with no collider of its own and two feet below it: it stands on the feet.
    SceneObject* table = s.Ui("Table", {0, 0}, {200, 20});
    table->AddComponent<RigidBody2D>();
    for (float x : {-80.0f, 80.0f}) {
        SceneObject* leg = s.Ui("Leg", {x, -60}, {20, 100}, table);
        leg->AddComponent<BoxCollider2D>();
    }
    s.Seconds(3.0);
    // The legs' bottoms rest on the floor: the table's centre is 110 units above them.
    EXPECT_NEAR(PhysicsScene::Pos(table).y, PhysicsScene::kFloorTop + 110.0f, 2.0f);
    EXPECT_NEAR(PhysicsScene::Body(table)->Mass(), 2 * 0.2f * 1.0f, 1e-4f);
}

// Each scene has a world of its own that goes with it: bodies of another scene are not in it, a
// body whose object moves to another scene carries on in that scene's world, and a scene loaded
// anew starts with no world until its first body comes.
TEST(PhysicsWorld, EachSceneHasItsOwnWorldAndTakesItWithIt) {
    PhysicsScene s;
    s.Machine();
    s.Ball("Ball", {0, 0}, 76.0f);
    SceneObject* rock = s.S().CreateObject("Rock");
    rock->AddComponent<RigidBody2D>();
    rock->AddComponent<CircleCollider2D>()->radius = 20.0f;
    s.Frames(1);
    EXPECT_EQ(s.world.BodyCount(), 3 + 2);
    EXPECT_EQ(PhysicsWorld2D::Find(s.eng.PersistentScene()), nullptr) << "a scene without bodies has no world";

    rock->KeepAcrossScenes();
    const float before = rock->localPosition.y;
    s.Frames(10);
    PhysicsWorld2D* kept = PhysicsWorld2D::Find(s.eng.PersistentScene());
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, &s.world);
    EXPECT_EQ(s.world.BodyCount(), 3 + 1);
    EXPECT_EQ(kept->BodyCount(), 1);
    EXPECT_LT(rock->localPosition.y, before) << "it goes on falling in its new scene's world";
    EXPECT_TRUE(PhysicsScene::Body(rock)->InWorld());

    s.eng.Loader().Register("Empty", [](Scene&) {});
    s.eng.Loader().Load("Empty");
    EXPECT_EQ(PhysicsWorld2D::Current(), nullptr) << "the old scene's world went with it";
    SceneObject* pebble = s.S().CreateObject("Pebble");
    pebble->AddComponent<RigidBody2D>();
    pebble->AddComponent<CircleCollider2D>()->radius = 5.0f;
    PhysicsWorld2D* fresh = PhysicsWorld2D::Current();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->StepCount(), 0);
    s.Frames(1);
    EXPECT_EQ(fresh->BodyCount(), 1);
    EXPECT_EQ(fresh->StepCount(), 1);
    EXPECT_EQ(kept->BodyCount(), 1) << "the kept scene's world stays";
}
