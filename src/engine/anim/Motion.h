#pragma once
// The player's "reduce motion" wish, as phones offer it among their accessibility settings. While
// it is on, animations keep their timing and their events but drop the movement: keyframed
// positions, scales and rotations take their final values at once, and particle effects emit
// nothing. Fades and colour changes play as before.

namespace engine {

class Motion {
public:
    static bool Reduced() { return reduced_; }
    static void SetReduced(bool reduced) { reduced_ = reduced; }

private:
    static inline bool reduced_ = false;
};

// Sets the switch for a scope and puts the old value back (tests).
class ScopedReducedMotion {
public:
    explicit ScopedReducedMotion(bool reduced) : old_(Motion::Reduced()) { Motion::SetReduced(reduced); }
    ~ScopedReducedMotion() { Motion::SetReduced(old_); }
    ScopedReducedMotion(const ScopedReducedMotion&) = delete;
    ScopedReducedMotion& operator=(const ScopedReducedMotion&) = delete;

private:
    bool old_;
};

}  // namespace engine
