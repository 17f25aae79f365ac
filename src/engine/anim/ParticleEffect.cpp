/*
 * Emits, moves and draws short-lived quads. Each frame OnUpdate passes a time step to Simulate,
 * which first ages the live particles and then walks the emission cycle, calling Emit for bursts
 * and for the steady rate; PopulateMesh turns whatever is alive into quads. emitting_ governs only
 * the cycle, so particles already in flight carry on after it goes false. Code that changes the
 * particles marks the vertices dirty, which the drawn mesh depends on.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Motion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Attention.h"

namespace engine {

namespace {
// The two ends may come in either order, and equal ends use up no random number.
float Pick(Vec2 range) {
    const float lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
    return lo == hi ? lo : Random::Range(lo, hi);
}
}  // namespace

ParticleEffect::ParticleEffect() { raycastTarget = false; }

// Calling this while already emitting leaves the cycle alone; after a stop the cycle starts again
// at 0, and particles still alive stay.
void ParticleEffect::Play() {
    if (!emitting_) {
        cycleTime_ = 0.0f;
        emitCarry_ = 0.0f;
        started_ = true;
    }
    emitting_ = true;
}

void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void ParticleEffect::Clear() {
    particles_.clear();
    SetVerticesDirty();
}

// A looping effect stops counting as playing as soon as emission stops, even with particles left.
// started_ keeps particles from a bare Emit, without Play, from counting.
bool ParticleEffect::IsPlaying() const { return emitting_ || (!looping && started_ && !particles_.empty()); }

void ParticleEffect::OnStart() {
    // started_ survives Stop, so an effect played and stopped before this point is not started
    // again.
    if (playOnAwake && !started_) Play();
}

bool ParticleEffect::Resting() const {
    return looping && (emitting_ || !particles_.empty()) && !Attention::Decorating();
}

void ParticleEffect::OnUpdate() {
    if (Resting()) return;
    Simulate(useUnscaledTime ? Time::UnscaledDelta() : Time::Delta());
}

void ParticleEffect::Emit(int count) {
    // The cycle runs on (a burst still "happens" on time) but shows nothing.
    if (Motion::Reduced()) return;
    constexpr float kDegToRadF = 3.14159265358979323846f / 180.0f;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = Vec2{(Random::Value() - 0.5f) * emitterSize.x, (Random::Value() - 0.5f) * emitterSize.y};
        // A direction of 90 with a spread of 30 gives angles from 75 to 105 degrees, half the
        // spread to each side.
        const float angle = (direction + (Random::Value() - 0.5f) * spread) * kDegToRadF;
        const float speed = Pick(startSpeed);
        p.velocity = Vec2{std::cos(angle) * speed, std::sin(angle) * speed};
        // The lower limit keeps the division by lifetime in PopulateMesh away from zero.
        p.lifetime = std::max(1e-3f, Pick(startLifetime));
        p.size = std::max(0.0f, Pick(startSize));
        p.rotation = Pick(startRotation);
        particles_.push_back(p);
    }
    SetVerticesDirty();
}

void ParticleEffect::Prewarm(float seconds, float step) {
    if (step <= 0.0f) return;
    if (!IsEmitting()) Play();
    for (float t = 0.0f; t < seconds; t += step) Simulate(step);
}

void ParticleEffect::Simulate(float dt) {
    if (!(dt > 0.0f)) return;
    // Age and move the live particles first, so a particle emitted this step starts at age 0.
    if (!particles_.empty()) {
        for (Particle& p : particles_) {
            p.age += dt;
            // Velocity changes before position, so the new speed already counts in this step and
            // paths vary slightly with the step size.
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
        }
        particles_.erase(
            std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
            particles_.end());
        SetVerticesDirty();
    }
    if (!emitting_) return;
    // A duration of zero would make each pass of the loop below zero long, and the loop would not
    // end.
    const float cycle = std::max(1e-3f, duration);
    float remaining = dt;
    while (remaining > 0.0f && emitting_) {
        // Splits the step at the cycle's end: with a duration of 5, a cycle time of 4.9 and a dt
        // of 0.3, it runs 0.1 and then 0.2 of the next cycle.
        const float step = std::min(remaining, cycle - cycleTime_);
        const float from = cycleTime_, to = cycleTime_ + step;
        for (const ParticleBurst& b : bursts) {
            // Each span leaves out its start so a burst on a boundary doesn't fire twice; time 0
            // is let in only as a cycle begins.
            if ((b.time > from || (from == 0.0f && b.time == 0.0f)) && b.time <= to) Emit(b.count);
        }
        // Fractions are carried over: a rate of 10 with steps of 0.25 emits 2, keeps 0.5, then
        // emits 3. The whole part is taken off even when Emit adds nothing, so no backlog builds
        // up.
        emitCarry_ += std::max(0.0f, emissionRate) * step;
        const int n = static_cast<int>(emitCarry_);
        if (n > 0) {
            Emit(n);
            emitCarry_ -= static_cast<float>(n);
        }
        cycleTime_ = to;
        remaining -= step;
        if (cycleTime_ >= cycle) {
            if (looping) {
                cycleTime_ = 0.0f;
            } else {
                emitting_ = false;
            }
        }
    }
}

// Expects the colour keys in time order. Before the first key its colour holds, after the last key
// that one's, and two keys at the same time jump to the later one. The result multiplies
// startColor, and the alpha curve then scales the alpha further.
Color ParticleEffect::ColorAt(float t) const {
    Color c = startColor;
    if (!colorOverLifetime.empty()) {
        Color g = colorOverLifetime.front().color;
        if (t >= colorOverLifetime.back().time) {
            g = colorOverLifetime.back().color;
        } else {
            for (std::size_t i = 1; i < colorOverLifetime.size(); ++i) {
                const ColorKey& a = colorOverLifetime[i - 1];
                const ColorKey& b = colorOverLifetime[i];
                if (t <= b.time) {
                    const float span = b.time - a.time;
                    g = Color::Lerp(a.color, b.color, span > 0 ? Clamp01((t - a.time) / span) : 1.0f);
                    break;
                }
            }
        }
        c = c * g;
    }
    if (!alphaOverLifetime.Empty()) c.a *= Clamp01(alphaOverLifetime.Evaluate(t));
    return c;
}

void ParticleEffect::PopulateMesh(VertexHelper& vh) {
    constexpr float kDegToRadF = 3.14159265358979323846f / 180.0f;
    const Rect uv = picture ? picture->UV() : Rect{0, 0, 1, 1};
    const Color tintColor = GetColor();
    for (const Particle& p : particles_) {
        const float t = Clamp01(p.age / p.lifetime);
        float size = p.size;
        if (!sizeOverLifetime.Empty()) size *= std::max(0.0f, sizeOverLifetime.Evaluate(t));
        if (size <= 0.0f) continue;
        const Color c = ColorAt(t) * tintColor;
        const float h = size * 0.5f;
        const float cs = std::cos(p.rotation * kDegToRadF), sn = std::sin(p.rotation * kDegToRadF);
        auto corner = [&](float x, float y) {
            return Vec2{p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs};
        };
        // Local y points up while the picture's v runs down, so the bottom corners take yMax.
        vh.AddQuad(
            UIVertex{corner(-h, -h), c, {uv.xMin(), uv.yMax()}}, UIVertex{corner(-h, h), c, {uv.xMin(), uv.yMin()}},
            UIVertex{corner(h, h), c, {uv.xMax(), uv.yMin()}}, UIVertex{corner(h, -h), c, {uv.xMax(), uv.yMax()}});
        vh.EndPiece();  // each particle moves on its own
    }
}

}  // namespace engine
