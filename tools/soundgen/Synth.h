#pragma once
// A little synthesis for the sound effects: mono float buffers, oscillators with moving pitch,
// seeded noise, resonant filters and envelopes, and a float WAV writer.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;

using Buffer = std::vector<float>;

Buffer Silence(double seconds);
// Adds `source` into `into` at `at` seconds, scaled.
void MixInto(Buffer& into, const Buffer& source, double at, float gain = 1.0f);

// A sine whose frequency follows f(t) (Hz, t in seconds), amplitude following env(t).
Buffer Tone(double seconds, const std::function<double(double)>& frequency,
            const std::function<double(double)>& envelope);
// White noise, the same for a seed.
Buffer Noise(double seconds, std::uint64_t seed);
// A state-variable band-pass (or low-pass) whose centre follows f(t); q sets the width.
Buffer BandPass(const Buffer& in, const std::function<double(double)>& centre, double q);
Buffer LowPass(const Buffer& in, const std::function<double(double)>& cutoff);
void ApplyEnvelope(Buffer& b, const std::function<double(double)>& envelope);

// Envelope helpers: attack in seconds, then exponential decay with time constant tau.
double Percussive(double t, double attack, double tau);
// Rises over `attack`, holds, falls over `release` before `length` ends (raised cosine).
double Swell(double t, double attack, double release, double length);

void WriteWav(const Buffer& b, const std::string& path);

}  // namespace soundgen
