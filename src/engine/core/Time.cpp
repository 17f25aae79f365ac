/*
 * Turns clock readings into per-frame times and offers them to game code through static getters.
 * BeginFrame updates the engine's FrameTime once per frame, and the getters read that stored
 * state, so values agree within a frame. Without a current engine they fall back to neutral
 * defaults.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace engine {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::WallMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void FrameTime::BeginFrame(const Clock& clock) {
    double t = clock.Now();
    if (!started) {
        started = true;
        clockOrigin = t;
        // Makes the first frame's delta zero.
        lastClock = t;
    }
    double raw = t - lastClock;
    if (raw < 0) raw = 0;
    lastClock = t;
    // With maxDelta 1/3 and timeScale 0.5, a 2 second stall adds 1/6 to gameTime, while realtime
    // still advances by the full 2.
    unscaledDelta = raw > maxDelta ? maxDelta : raw;
    delta = unscaledDelta * timeScale;
    gameTime += delta;
    realtime = t - clockOrigin;
    ++frameCount;
}

static const FrameTime* CurrentTime() { return Engine::HasCurrent() ? &Engine::Current().TimeState() : nullptr; }

float Time::Delta() {
    auto* t = CurrentTime();
    return t ? static_cast<float>(t->delta) : 0.0f;
}
float Time::UnscaledDelta() {
    auto* t = CurrentTime();
    return t ? static_cast<float>(t->unscaledDelta) : 0.0f;
}
double Time::Now() {
    auto* t = CurrentTime();
    return t ? t->gameTime : 0.0;
}
double Time::Realtime() {
    auto* t = CurrentTime();
    return t ? t->realtime : 0.0;
}
std::int64_t Time::FrameCount() {
    auto* t = CurrentTime();
    return t ? t->frameCount : 0;
}
float Time::TimeScale() {
    auto* t = CurrentTime();
    return t ? static_cast<float>(t->timeScale) : 1.0f;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, which freezes game time. The current delta stays; the next
    // BeginFrame applies the new scale.
    if (Engine::HasCurrent()) Engine::Current().TimeState().timeScale = scale < 0 ? 0 : scale;
}
std::int64_t Time::WallClockMs() {
    if (Engine::HasCurrent()) return Engine::Current().GetClock().WallMs();
    return SystemClock().WallMs();
}

}  // namespace engine
