#pragma once
// What a script command can do to a running app. The app's driver implements it for both the
// window and the headless loop; coordinates are window coordinates (the --window size).

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Lexiweave {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Runs frames until `seconds` of game time have passed (fixed 1/60 s steps headless).
    virtual void Wait(double seconds) = 0;
    virtual void Frames(int count) = 0;
    // Press, move and release one pointer; each runs a frame so handlers see every event.
    virtual void PointerDown(engine::Vec2 position) = 0;
    virtual void PointerMove(engine::Vec2 position) = 0;
    virtual void PointerUp(engine::Vec2 position) = 0;
    // A mouse wheel over a point, in wheel steps (y > 0 up, x > 0 right); runs a frame.
    virtual void Scroll(engine::Vec2 position, engine::Vec2 steps) = 0;
    // The mouse moved to a point with no button down; runs a frame.
    virtual void Hover(engine::Vec2 position) = 0;
    // Press and release a key by SDL key name ("Escape", "F11", "A"); "back" is Escape.
    virtual void Key(const std::string& name) = 0;
    // Renders the current frame into a PNG; throws std::runtime_error when it cannot be written.
    virtual void Screenshot(const std::string& path) = 0;
    virtual void Quit() = 0;
    // Notes a point of the run for whoever measures it (the frame log); the game does not see it.
    virtual void Mark(const std::string& /*name*/) {}
    // Window size in window coordinates.
    virtual engine::Vec2 ScreenSize() const = 0;
};

}  // namespace Lexiweave
