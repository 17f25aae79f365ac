#pragma once
// The few points where the app's driver meets the engine's UI layer: installing it, collecting
// what to draw and feeding pointer and key input. (Each scene makes its own physics world.)

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Keys.h"

namespace Lexiweave::UiBridge {

// Called once after the engine exists, before the first scene loads.
void Install(engine::Engine& engine);
// Detaches the UI layer before the engine goes away.
void Uninstall();
// Appends the draw commands of every active canvas of the running scenes, back to front.
void CollectDrawList(engine::Engine& engine, engine::DrawList& out);
// Pointer input in screen pixels (origin top-left); delivered during the next frame's input phase.
void PointerDown(engine::Vec2 pixels);
void PointerMove(engine::Vec2 pixels);
void PointerUp(engine::Vec2 pixels);
// The mouse moved with no button down, or left the window.
void PointerHover(engine::Vec2 pixels);
void PointerLeave();
// A mouse wheel or touchpad over a point: wheel steps, y > 0 up, x > 0 to the right.
void Scroll(engine::Vec2 pixels, engine::Vec2 steps);
// The device back key (Escape).
void BackKey();
// A key pressed and released; Escape that no key handler takes is the back key.
void Key(engine::Key key, bool shift);

}  // namespace Lexiweave::UiBridge
