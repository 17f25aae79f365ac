// Contact calls: what comes when, on which thread, and what handlers may do.

#include "PhysicsScene.h"

using namespace phystest;

namespace {

// A fixed trigger zone 200 x 100 at the origin and a ball dropped through it from above.
struct ZoneScene : PhysicsScene {
    SceneObject* zone = Wall("Zone", {0, 0}, {200, 100});
    SceneObject* ball = Ball("Ball", {0, 300}, 60.0f);
    Recorder* zoneLog = zone->AddComponent<Recorder>();
    Recorder* ballLog = ball->AddComponent<Recorder>();
    ZoneScene() { zone->GetComponent<Collider2D>()->isTrigger = true; }
};

}  // namespace

TEST(PhysicsContacts, ATriggerReportsBeginStaysAndEndInOrderAfterTheStep) {
    ZoneScene s;
    s.Seconds(1.5);
    ASSERT_LT(PhysicsScene::Pos(s.ball).y, -200.0f);

    EXPECT_EQ(s.zoneLog->Changes(), (std::vector<std::string>{"TriggerBegin:Ball", "TriggerEnd:Ball"}));
    EXPECT_EQ(s.ballLog->Changes(), (std::vector<std::string>{"TriggerBegin:Zone", "TriggerEnd:Zone"}));
    EXPECT_GT(s.zoneLog->Count("TriggerStay"), 3);
    EXPECT_EQ(s.zoneLog->Count("CollisionBegin"), 0);

    const auto& log = s.zoneLog->entries;
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front().what, "TriggerBegin");
    EXPECT_EQ(log.back().what, "TriggerEnd");
    for (std::size_t i = 1; i < log.size(); ++i) EXPECT_EQ(log[i].step, log[i - 1].step + 1) << i;
    for (const auto& e : s.ballLog->entries) {
        // Calls come on the main thread, in the frame, with the object already moved to where
        // the step put the body.
        EXPECT_TRUE(e.mainThread);
        EXPECT_TRUE(e.inFrame);
    }
    const Recorder::Entry& begin = s.ballLog->entries.front();
    const Recorder::Entry& end = s.ballLog->entries.back();
    // The ball's centre in screen pixels; the canvas centre is at (540, 960), one unit a pixel.
    // Touching begins once the ball overlaps the zone's top (y = 50) and ends once it has left
    // the bottom (y = -50); the world sees the overlap one step late at most (about 10 units).
    const float beginY = begin.selfPosition.y - 960.0f, endY = end.selfPosition.y - 960.0f;
    EXPECT_LT(beginY - 30.0f, 50.0f);
    EXPECT_GT(beginY - 30.0f, 50.0f - 25.0f);
    EXPECT_LT(endY + 30.0f, -50.0f);
    EXPECT_GT(endY + 30.0f, -50.0f - 25.0f);
}

TEST(PhysicsContacts, CollisionsCarryPointNormalAndRelativeVelocity) {
    PhysicsScene s;
    s.Machine();
    SceneObject* ball = s.Ball("Ball", {0, -500}, 60.0f);
    Recorder* log = ball->AddComponent<Recorder>();
    Contact2D seen;
    log->onBegin = [&](const Contact2D& c) { seen = c; };
    s.Seconds(1.5);
    ASSERT_EQ(log->Changes(), (std::vector<std::string>{"CollisionBegin:Floor"}));
    EXPECT_EQ(seen.otherBody, nullptr);  // the floor has no body of its own
    EXPECT_GE(seen.pointCount, 1);
    EXPECT_NEAR(seen.normal.y, -1.0f, 1e-3f);  // from the ball towards the floor
    EXPECT_NEAR(seen.point.y, PhysicsScene::kFloorTop, 3.0f);
    EXPECT_GT(seen.relativeVelocity.y, 300.0f);  // the ball came down fast
    EXPECT_GT(log->Count("CollisionStay"), 10);
}

TEST(PhysicsContacts, HandlersMayCreateAndDestroyInsideACall) {
    ZoneScene s;
    SceneObject* copy = nullptr;
    bool ballHeard = false;
    s.ballLog->onBegin = [&](const Contact2D&) { ballHeard = true; };
    // The zone's handler runs first (the zone was made first): it copies the ball, moves the
    // copy aside and destroys the ball, none of which may reach into a running step.
    s.zoneLog->onBegin = [&](const Contact2D& c) {
        copy = s.S().Copy(*c.otherObject, s.canvas, false);
        copy->SetName("Copy");
        LayoutRect::Of(*copy)->SetAnchoredPosition({300, 0});
        s.S().Destroy(c.otherObject);
    };
    Ref<Recorder> ballLog = s.ballLog;
    s.Seconds(1.5);
    ASSERT_NE(copy, nullptr);
    // The destroyed ball heard nothing (its call came after the zone's); the zone's end came
    // with the other side gone.
    EXPECT_FALSE(ballHeard);
    EXPECT_EQ(ballLog, nullptr);
    EXPECT_EQ(s.zoneLog->Changes(), (std::vector<std::string>{"TriggerBegin:Ball", "TriggerEnd:"}));
    // The copy is a body of its own and falls (from rest, about 0.8 s by now).
    EXPECT_LT(PhysicsScene::Pos(copy).y, -200.0f);
    EXPECT_NEAR(PhysicsScene::Pos(copy).x, 300.0f, 1e-3f);
    EXPECT_EQ(s.world.TouchingPairCount(), 0);
}

TEST(PhysicsContacts, AThrowingHandlerEndsOnlyItsOwnCall) {
    ZoneScene s;
    s.zoneLog->onBegin = [](const Contact2D&) { throw std::runtime_error("boom"); };
    ScopedLogCapture capture;
    s.Seconds(1.5);
    EXPECT_TRUE(capture->Contains("Exception in OnTriggerBegin2D of 'Zone': boom"));
    EXPECT_EQ(s.ballLog->Changes(), (std::vector<std::string>{"TriggerBegin:Zone", "TriggerEnd:Zone"}));
}

TEST(PhysicsContacts, ADisabledColliderMakesNoContactAndSwitchingItBackRestoresThem) {
    PhysicsScene s;
    SceneObject* shelf = s.Wall("Shelf", {0, 0}, {300, 20});
    Collider2D* shelfCollider = shelf->GetComponent<Collider2D>();
    Recorder* shelfLog = shelf->AddComponent<Recorder>();
    SceneObject* ball = s.Ball("Ball", {0, 200}, 60.0f);
    Recorder* ballLog = ball->AddComponent<Recorder>();

    shelfCollider->SetEnabled(false);
    s.Seconds(1.0);
    EXPECT_LT(PhysicsScene::Pos(ball).y, -200.0f);  // straight through
    EXPECT_TRUE(shelfLog->entries.empty());
    EXPECT_TRUE(ballLog->entries.empty());

    shelfCollider->SetEnabled(true);
    LayoutRect::Of(*ball)->SetAnchoredPosition({0, 200});
    PhysicsScene::Body(ball)->SetVelocity({0, 0});
    s.Seconds(2.0);
    EXPECT_NEAR(PhysicsScene::Pos(ball).y, 10.0f + 30.0f, 1.0f);
    EXPECT_EQ(ballLog->Changes(), (std::vector<std::string>{"CollisionBegin:Shelf"}));

    // Switched off under the resting ball: the pair ends at the next step and the ball drops.
    shelfCollider->SetEnabled(false);
    s.Frames(1);
    EXPECT_EQ(ballLog->Changes(), (std::vector<std::string>{"CollisionBegin:Shelf", "CollisionEnd:Shelf"}));
    EXPECT_EQ(shelfLog->Changes(), (std::vector<std::string>{"CollisionBegin:Ball", "CollisionEnd:Ball"}));
    s.Seconds(1.0);
    EXPECT_LT(PhysicsScene::Pos(ball).y, -100.0f);
    EXPECT_EQ(ballLog->Changes().size(), 2u);
}

TEST(PhysicsContacts, TogglingAnOverlappingTriggerBeginsAndEndsItsContact) {
    PhysicsScene s;
    s.Machine();
    SceneObject* ball = s.Ball("Ball", {0, PhysicsScene::kFloorTop + 30}, 60.0f);
    SceneObject* zone = s.Wall("Inside", {0, PhysicsScene::kFloorTop + 50}, {200, 100});
    Collider2D* trigger = zone->GetComponent<Collider2D>();
    trigger->isTrigger = true;
    trigger->SetEnabled(false);
    Recorder* log = ball->AddComponent<Recorder>();
    s.Seconds(1.0);
    EXPECT_EQ(log->Changes(), (std::vector<std::string>{"CollisionBegin:Floor"}));

    trigger->SetEnabled(true);
    s.Frames(1);
    EXPECT_EQ(log->Changes().back(), "TriggerBegin:Inside");
    EXPECT_TRUE(trigger->IsTouching(*ball->GetComponent<Collider2D>()));
    s.Frames(5);
    EXPECT_GE(log->Count("TriggerStay"), 4);
    trigger->SetEnabled(false);
    s.Frames(1);
    EXPECT_EQ(log->Changes().back(), "TriggerEnd:Inside");
    EXPECT_FALSE(trigger->IsTouching(*ball->GetComponent<Collider2D>()));
}

TEST(PhysicsContacts, AKinematicTriggerMeetsTheFixedFloorAndLayersFilterContacts) {
    PhysicsScene s;
    s.Machine();
    // A claw-like kinematic trigger sinking to the bare floor: Box2D alone would never pair
    // the two, since neither body is dynamic.
    SceneObject* claw = s.BoxPrize("Claw", {0, -500}, 60.0f, BodyType2D::Kinematic);
    claw->GetComponent<Collider2D>()->isTrigger = true;
    // A second trigger on a layer the floor does not meet.
    SceneObject* ghost = s.BoxPrize("Ghost", {200, -500}, 60.0f, BodyType2D::Kinematic);
    Collider2D* ghostCollider = ghost->GetComponent<Collider2D>();
    ghostCollider->isTrigger = true;
    ghostCollider->layer = 3;
    ghostCollider->contactMask = static_cast<std::uint16_t>(~(1u << 0));
    Recorder* clawLog = claw->AddComponent<Recorder>();
    Recorder* ghostLog = ghost->AddComponent<Recorder>();
    Recorder* floorLog = s.floor->AddComponent<Recorder>();
    bool stopped = false;
    clawLog->onBegin = [&](const Contact2D&) { stopped = true; };
    for (int i = 0; i < 120 && !stopped; ++i) {
        for (SceneObject* o : {claw, ghost}) {
            LayoutRect* r = LayoutRect::Of(*o);
            r->SetAnchoredPosition(r->AnchoredPosition() + Vec2{0, -7});
        }
        s.Frames(1);
    }
    ASSERT_TRUE(stopped);
    EXPECT_EQ(clawLog->Changes(), (std::vector<std::string>{"TriggerBegin:Floor"}));
    EXPECT_EQ(floorLog->Changes(), (std::vector<std::string>{"TriggerBegin:Claw"}));
    EXPECT_TRUE(ghostLog->entries.empty());
    // It stopped on the floor's top, not deep inside it.
    EXPECT_NEAR(PhysicsScene::Pos(claw).y - 30.0f, PhysicsScene::kFloorTop, 8.0f);
}
