// Kinematic bodies follow their objects and push dynamic bodies out of the way, as the claw
// and its arms do.

#include <cmath>

#include "PhysicsScene.h"

using namespace phystest;

TEST(PhysicsKinematic, APaddleMovedThroughRestingBodiesPushesThemAhead) {
    PhysicsScene s;
    s.Wall("Floor", {0, -800}, {2400, 40});
    std::vector<SceneObject*> boxes;
    for (float x : {-300.0f, -150.0f, 0.0f}) boxes.push_back(s.BoxPrize("Box", {x, -750}, 60.0f));
    s.Seconds(1.0);
    for (SceneObject* b : boxes) ASSERT_TRUE(PhysicsScene::Body(b)->IsSleeping());

    SceneObject* paddle = s.Ui("Paddle", {-600, -690}, {40, 160});
    paddle->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Kinematic);
    paddle->AddComponent<BoxCollider2D>();
    LayoutRect* pr = LayoutRect::Of(*paddle);
    // 8 units a frame, the way game code moves things, to x = 300.
    while (pr->AnchoredPosition().x < 300.0f) {
        pr->SetAnchoredPosition(pr->AnchoredPosition() + Vec2{8, 0});
        s.Frames(1);
        // The body is where its object is at the end of every frame.
        ASSERT_NEAR(PhysicsScene::Body(paddle)->Position().x, pr->AnchoredPosition().x, 1e-3f);
    }
    s.Frames(30);
    EXPECT_NEAR(PhysicsScene::Pos(paddle).x, 304.0f, 1e-3f);
    EXPECT_EQ(PhysicsScene::Pos(paddle).y, -690.0f);
    for (SceneObject* b : boxes) {
        // In front of the paddle (its face is at x = 324, a box is 60 wide), still on the floor.
        const Vec2 p = PhysicsScene::Pos(b);
        EXPECT_GE(p.x, 324.0f + 30.0f - 2.0f);
        EXPECT_NEAR(p.y, -750.0f, 35.0f);
    }
}

TEST(PhysicsKinematic, ATurningArmSweepsABallAsideAroundItsPivot) {
    PhysicsScene s;
    s.Machine();
    // An arm hanging from a pivot at its top end, like a claw's arm.
    SceneObject* arm = s.Ui("Arm", {0, -500}, {30, 240});
    LayoutRect::Of(*arm)->SetPivot({0.5f, 1.0f});
    arm->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Kinematic);
    arm->AddComponent<BoxCollider2D>();
    SceneObject* ball = s.Ball("Ball", {60, PhysicsScene::kFloorTop + 30}, 60.0f);
    s.Seconds(0.5);
    const float start = PhysicsScene::Pos(ball).x;

    // One degree a frame, counter-clockwise: the lower end swings to the right.
    for (int i = 0; i < 60; ++i) {
        arm->localRotation += 1.0f;
        s.Frames(1);
    }
    EXPECT_NEAR(PhysicsScene::Body(arm)->Rotation(), 60.0f, 1e-3f);
    // The pivot stayed put while the arm turned about it.
    EXPECT_NEAR(PhysicsScene::Body(arm)->Position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(PhysicsScene::Body(arm)->Position().y, -500.0f, 1e-3f);
    EXPECT_GT(PhysicsScene::Pos(ball).x, start + 100.0f);
}

TEST(PhysicsKinematic, AVelocityMovesAKinematicBodyAndItsObject) {
    PhysicsScene s;
    SceneObject* lift = s.BoxPrize("Lift", {0, 0}, 60.0f, BodyType2D::Kinematic);
    PhysicsScene::Body(lift)->SetVelocity({0, 120});
    s.Seconds(1.0);
    EXPECT_NEAR(PhysicsScene::Pos(lift).y, 120.0f, 0.5f);
    EXPECT_NEAR(PhysicsScene::Pos(lift).x, 0.0f, 1e-3f);
}

TEST(PhysicsKinematic, AJumpTooLongForOneStepIsATeleportNotASweep) {
    PhysicsScene s;
    s.Wall("Floor", {0, -800}, {2400, 40});
    SceneObject* box = s.BoxPrize("Box", {0, -750}, 60.0f);
    SceneObject* claw = s.BoxPrize("Claw", {-600, -750}, 60.0f, BodyType2D::Kinematic);
    s.Seconds(1.0);
    // 1200 units in one frame is further than the solver moves anything in a step.
    LayoutRect::Of(*claw)->SetAnchoredPositionX(600.0f);
    s.Frames(1);
    EXPECT_EQ(PhysicsScene::Body(claw)->Position().x, 600.0f);
    s.Seconds(0.5);
    EXPECT_NEAR(PhysicsScene::Pos(box).x, 0.0f, 0.5f);
}

TEST(PhysicsKinematic, ClosingArmsUnderABallCarryItUp) {
    PhysicsScene s;
    s.Machine();
    SceneObject* ball = s.Ball("Ball", {0, PhysicsScene::kFloorTop + 40}, 80.0f);
    // A claw: a kinematic head with a trigger, and two arms hanging from pivots at its sides,
    // each a kinematic body, opened 45 degrees outwards.
    SceneObject* claw = s.Ui("Claw", {0, -300}, {140, 40});
    claw->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Kinematic);
    claw->AddComponent<BoxCollider2D>()->isTrigger = true;
    Recorder* log = claw->AddComponent<Recorder>();
    SceneObject* arms[2];
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        SceneObject* arm = s.Ui(i == 0 ? "ArmL" : "ArmR", {side * 70, -20}, {16, 170}, claw);
        LayoutRect::Of(*arm)->SetPivot({0.5f, 1.0f});
        arm->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Kinematic);
        arm->AddComponent<BoxCollider2D>();
        arm->localRotation = side * 45.0f;
        arms[i] = arm;
    }
    s.Seconds(1.0);
    LayoutRect* cr = LayoutRect::Of(*claw);
    // Down 7 units a frame until the trigger touches something.
    for (int i = 0; i < 200 && log->entries.empty(); ++i) {
        cr->SetAnchoredPosition(cr->AnchoredPosition() + Vec2{0, -7});
        s.Frames(1);
    }
    ASSERT_EQ(log->Changes(), (std::vector<std::string>{"TriggerBegin:Ball"}));
    // Close a degree a frame, 70 degrees, to 25 degrees past upright: the tips meet under the
    // ball.
    for (int i = 0; i < 70; ++i) {
        arms[0]->localRotation += 1.0f;
        arms[1]->localRotation -= 1.0f;
        s.Frames(1);
    }
    // Back up to the rest height.
    while (cr->AnchoredPosition().y < -300.0f) {
        cr->SetAnchoredPosition(cr->AnchoredPosition() + Vec2{0, 7});
        s.Frames(1);
    }
    s.Seconds(1.0);
    // The simulation carried the ball up between the arms.
    EXPECT_GT(PhysicsScene::Pos(ball).y, -420.0f);
    EXPECT_LT(std::fabs(PhysicsScene::Pos(ball).x), 60.0f);
}
