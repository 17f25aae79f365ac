#pragma once
// The claw-machine screen: the cabinet with its glass window, the prizes that are thrown in, the
// claw on its rail, the move and pull controls, the prize counters and the reward popup. It is
// built inactive; the menus show it at the first launch (or --claw does).

#include <vector>

#include "engine/core/Forward.h"

namespace ClawMachine {
class ClawController;
class GameController;
}  // namespace ClawMachine

namespace engine {
class ParticleEffect;
}

namespace Lexiweave {

class GameController;
class UIController;

struct ClawScreen {
    // The screen's root (inactive as built); the claw game sits directly under it.
    engine::SceneObject* root = nullptr;
    ClawMachine::GameController* game = nullptr;
    ClawMachine::ClawController* claw = nullptr;
    // The glass window: the machine's inside, whose local units the claw and the prizes live in.
    engine::SceneObject* window = nullptr;
    engine::SceneObject* floor = nullptr;
    engine::SceneObject* wallL = nullptr;
    engine::SceneObject* wallR = nullptr;
    engine::SceneObject* moveLeft = nullptr;
    engine::SceneObject* moveRight = nullptr;
    engine::SceneObject* pull = nullptr;
    engine::SceneObject* popup = nullptr;
    engine::SceneObject* claim = nullptr;
    engine::SceneObject* doubleUp = nullptr;
    // The machine's close control, and the notice the double shows when no video is ready.
    engine::SceneObject* close = nullptr;
    engine::SceneObject* noAdNotice = nullptr;
    // Above the screen (it keeps playing over the main screen once the claw screen closes).
    engine::ParticleEffect* confetti = nullptr;
};

// Geometry of the machine, in the window's local units.
namespace ClawLayout {
inline constexpr float kWindowWidth = 880.0f;
inline constexpr float kWindowHeight = 920.0f;
// The floor's top and the walls' inner faces.
inline constexpr float kFloorTop = -350.0f;
inline constexpr float kInnerWall = 440.0f;
// The claw's rest height and its x limits.
inline constexpr float kClawRestY = 300.0f;
inline constexpr int kClawXMin = -270;
inline constexpr int kClawXMax = 270;
// The lower edge of the claw's trigger, in the claw's own units: where the descent meets things.
inline constexpr float kClawTriggerBottom = -120.0f;
// The side of a prize's square.
inline constexpr float kPrizeSize = 96.0f;
}  // namespace ClawLayout

// Builds the claw screen under `parent` (a canvas), inactive, with the confetti as the parent's
// last child. drawColliders switches the physics world's outline drawing on while the screen shows.
ClawScreen BuildClawScreen(engine::Scene& scene, engine::SceneObject* parent, bool drawColliders = false);

// Main_Grid's claw: builds the screen, pays its gold into the puzzle's controller, hands it to the
// menus (which show it at the first launch) with `mainScreen` as what comes back when it closes,
// and opens it on demand when the run asked for it (--claw). Call before the controller's object
// is activated.
ClawScreen AddClawScreen(engine::Scene& scene, engine::SceneObject* canvas, GameController& game, UIController& menus,
                         engine::SceneObject* mainScreen);

}  // namespace Lexiweave
