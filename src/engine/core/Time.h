#pragma once
// Frame time. The engine reads a Clock once per frame; tests drive a ManualClock with fixed steps.

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since an arbitrary origin.
    virtual double Now() const = 0;
    // Wall-clock milliseconds since the Unix epoch.
    virtual std::int64_t WallMs() const = 0;
};

class SystemClock : public Clock {
public:
    double Now() const override;
    std::int64_t WallMs() const override;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t wallMs = 1'700'000'000'000) : wallMs_(wallMs) {}
    double Now() const override { return now_; }
    std::int64_t WallMs() const override { return wallMs_; }
    // Moves both the monotonic time and the wall clock forward.
    void Advance(double seconds) {
        now_ += seconds;
        wallMs_ += static_cast<std::int64_t>(seconds * 1000.0);
    }
    void SetWallMs(std::int64_t ms) { wallMs_ = ms; }

private:
    double now_ = 0.0;
    std::int64_t wallMs_;
};

// What the current frame knows about time. Owned by the Engine, read through Time.
struct FrameTime {
    double gameTime = 0.0;       // scaled seconds since start
    double realtime = 0.0;       // unscaled seconds since start
    double delta = 0.0;          // scaled seconds of this frame
    double unscaledDelta = 0.0;  // unscaled seconds of this frame
    double timeScale = 1.0;
    double maxDelta = 1.0 / 3.0;  // a long stall counts as at most this much game time
    std::int64_t frameCount = 0;  // frames begun so far
    double clockOrigin = 0.0;
    double lastClock = 0.0;
    bool started = false;

    void BeginFrame(const Clock& clock);
};

// Static view of the current engine's time, for game code.
class Time {
public:
    static float Delta();
    static float UnscaledDelta();
    static double Now();       // game time since start
    static double Realtime();  // unscaled time since start
    static std::int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t WallClockMs();
};

}  // namespace engine
