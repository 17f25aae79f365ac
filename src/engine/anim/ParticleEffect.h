#pragma once
// A simple particle effect drawn as quads through the UI mesh path, simulated in its own rect's
// local units (y up): particles are emitted at a rate and in bursts from a box around the pivot,
// fly off at a start speed in a direction with a spread, fall with gravity and change colour,
// alpha and size over their life.

#include <memory>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Picture.h"

namespace engine {

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

struct ColorKey {
    float time = 0.0f;  // 0..1 of a particle's life
    Color color;
};

class ParticleEffect : public Graphic {
public:
    ParticleEffect();

    // Emission.
    float duration = 5.0f;  // one cycle
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    Vec2 emitterSize{0, 0};  // particles start anywhere in this box around the pivot

    // Start values: each picked uniformly between the two numbers.
    Vec2 startLifetime{1.0f, 1.0f};
    Vec2 startSpeed{100.0f, 100.0f};
    Vec2 startSize{10.0f, 10.0f};
    Vec2 startRotation{0.0f, 0.0f};  // degrees
    Color startColor{1, 1, 1, 1};
    float direction = 90.0f;  // degrees counter-clockwise from +x; 90 is up
    float spread = 0.0f;      // full width of the cone, degrees

    // Over life.
    Vec2 gravity{0.0f, 0.0f};                 // units per second squared
    std::vector<ColorKey> colorOverLifetime;  // empty: no change
    Curve alphaOverLifetime;                  // empty: no change
    Curve sizeOverLifetime;                   // a multiplier; empty: no change

    std::shared_ptr<const Picture> picture;  // none: plain squares
    bool useUnscaledTime = false;

    void Play();
    // Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear();
    // Emitting, or (after a non-looping cycle) still showing particles.
    bool IsPlaying() const;
    bool IsEmitting() const { return emitting_; }
    // A looping effect is a decoration: while the player is away (engine/ui/Attention.h) its
    // particles hold still where they are and nothing is emitted, until the player is back (also
    // the last particles of one that was stopped).
    bool Resting() const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    void Emit(int count);
    // Moves the simulation forward (the engine does this every frame).
    void Simulate(float seconds);
    // Plays the effect and runs it for a while at once, in steps of `step` seconds, so the
    // screen is already full when it first shows.
    void Prewarm(float seconds, float step = 0.1f);

    TextureId MainTexture() const override { return picture ? picture->texture : 0; }

    void OnStart() override;
    void OnUpdate() override;

protected:
    void PopulateMesh(VertexHelper& vh) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
    };
    Color ColorAt(float t) const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool started_ = false;
    float cycleTime_ = 0.0f;
    float emitCarry_ = 0.0f;
};

}  // namespace engine
