#pragma once
// A small headless scene for the physics tests: an engine on a manual clock, the UI system and
// a physics world, a 1080 x 1920 screen with a canvas matched to a 1080-wide reference, and
// helpers for walls, prizes and a contact recorder.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

namespace phystest {

using namespace engine;

// Every contact call a component hears, with what the world looked like at the time.
class Recorder : public Component, public ContactListener2D {
public:
    struct Entry {
        std::string what;
        std::string other;  // the other object's name, "" when it is gone
        std::int64_t step = 0;
        bool mainThread = false;
        bool inFrame = false;
        Vec2 selfPosition;  // this object's position (physics space) at the call
    };
    std::vector<Entry> entries;
    std::thread::id mainThread = std::this_thread::get_id();
    // Runs inside a begin call (triggers and collisions), for tests that change things there.
    std::function<void(const Contact2D&)> onBegin;

    void OnTriggerBegin2D(const Contact2D& c) override { Note("TriggerBegin", c, true); }
    void OnTriggerStay2D(const Contact2D& c) override { Note("TriggerStay", c, false); }
    void OnTriggerEnd2D(const Contact2D& c) override { Note("TriggerEnd", c, false); }
    void OnCollisionBegin2D(const Contact2D& c) override { Note("CollisionBegin", c, true); }
    void OnCollisionStay2D(const Contact2D& c) override { Note("CollisionStay", c, false); }
    void OnCollisionEnd2D(const Contact2D& c) override { Note("CollisionEnd", c, false); }

    // The calls without the stays, as "What:Other".
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) {
            if (e.what.find("Stay") == std::string::npos) out.push_back(e.what + ":" + e.other);
        }
        return out;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what ? 1 : 0;
        return n;
    }

private:
    void Note(const char* what, const Contact2D& c, bool begin) {
        Entry e;
        e.what = what;
        e.other = c.otherObject ? c.otherObject->Name() : "";
        e.step = PhysicsWorld2D::Current()->StepCount();
        e.mainThread = std::this_thread::get_id() == mainThread;
        e.inFrame = Engine::Current().InFrame();
        const Affine2D m = LayoutRect::Of(Object())->WorldMatrix();
        e.selfPosition = m.Translation();
        entries.push_back(e);
        if (begin && onBegin) onBegin(c);
    }
};

struct PhysicsScene {
    ManualClock clock;
    Engine eng{clock};
    UISystem ui{eng};
    PhysicsWorld2D& world = PhysicsWorld2D::Of(eng.ActiveScene());
    SceneObject* canvas = nullptr;

    explicit PhysicsScene(int screenW = 1080, int screenH = 1920) {
        Screen::SetSize(screenW, screenH);
        canvas = eng.ActiveScene().CreateObject("Canvas");
        LayoutRect::Ensure(*canvas);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        // One frame so the canvas takes its place on the screen.
        eng.StepFixed(0.0);
    }

    Scene& S() { return eng.ActiveScene(); }

    // A UI object with a centred rect of the given size at `pos` (layout units from the centre).
    SceneObject* Ui(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject* o = S().CreateObject(name, parent ? parent : canvas);
        LayoutRect& r = LayoutRect::Ensure(*o);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
        return o;
    }

    // A fixed box collider (no body): walls and floors.
    SceneObject* Wall(const std::string& name, Vec2 pos, Vec2 size) {
        SceneObject* o = Ui(name, pos, size);
        o->AddComponent<BoxCollider2D>();
        return o;
    }

    SceneObject* BoxPrize(const std::string& name, Vec2 pos, float side, BodyType2D type = BodyType2D::Dynamic) {
        SceneObject* o = Ui(name, pos, {side, side});
        o->AddComponent<RigidBody2D>()->SetBodyType(type);
        o->AddComponent<BoxCollider2D>();
        return o;
    }

    SceneObject* Ball(const std::string& name, Vec2 pos, float diameter, BodyType2D type = BodyType2D::Dynamic) {
        SceneObject* o = Ui(name, pos, {diameter, diameter});
        o->AddComponent<RigidBody2D>()->SetBodyType(type);
        o->AddComponent<CircleCollider2D>();
        return o;
    }

    // The claw machine's box: a floor with its top at y = -780 and walls whose inner faces are at
    // x = -400 and x = 400.
    static constexpr float kFloorTop = -780.0f;
    static constexpr float kInnerWall = 400.0f;
    SceneObject* floor = nullptr;
    void Machine() {
        floor = Wall("Floor", {0, -800}, {840, 40});
        Wall("WallL", {-420, -420}, {40, 800});
        Wall("WallR", {420, -420}, {40, 800});
    }

    static Vec2 Pos(const SceneObject* o) { return LayoutRect::Of(*o)->AnchoredPosition(); }
    static RigidBody2D* Body(const SceneObject* o) { return o->GetComponent<RigidBody2D>(); }

    void Frames(int n, double fps = 60.0) {
        for (int i = 0; i < n; ++i) eng.StepFixed(1.0 / fps);
    }
    void Seconds(double s, double fps = 60.0) { Frames(static_cast<int>(s * fps + 0.5), fps); }
};

}  // namespace phystest
