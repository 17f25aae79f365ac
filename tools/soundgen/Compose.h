#pragma once
// Small composing helpers: chords, a seeded melody writer and accompaniment figures. Everything is
// deterministic for a seed, so the same source makes the same tracks.

#include <cstdint>
#include <string>
#include <vector>

#include "Midi.h"

namespace soundgen {

// splitmix64: the same numbers on every platform and library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Uniform();              // [0, 1)
    int Below(int n);              // [0, n)
    double Jitter(double amount);  // [-amount, amount)

private:
    std::uint64_t state_;
};

struct Chord {
    int root = 0;                    // pitch class, 0 = C
    std::vector<int> intervals;      // semitones above the root, the root (0) included
    std::vector<int> Tones() const;  // pitch classes
};

Chord Maj(int root);
Chord Min(int root);
Chord Maj7(int root);
Chord Min7(int root);
Chord Dom7(int root);
Chord HalfDim7(int root);
Chord Sus2(int root);

struct Key {
    int tonic = 0;
    std::vector<int> scale;  // semitones above the tonic
};
Key Major(int tonic);
Key Minor(int tonic);

// One chord for a number of beats.
struct Span {
    Chord chord;
    double beats = 4;
};
// One chord a bar.
std::vector<Span> Bars(const std::vector<Chord>& chords, int beatsPerBar);
double Length(const std::vector<Span>& spans);

struct MelodyStyle {
    int low = 67, high = 84;                   // range
    std::vector<std::vector<double>> rhythms;  // bar patterns, each summing to a bar
    std::vector<double> cadence;               // the closing bar of a phrase
    int beatsPerBar = 4;
    int velocity = 76;
    double legato = 0.95;  // sounding part of each note
};

// A melody over the spans in four-bar phrases: the second phrase reuses the first one's rhythm,
// strong beats take chord tones, the rest mostly step through the scale, and the last phrase
// closes on the tonic. Returns notes starting at beat 0.
std::vector<MidiNote> WriteMelody(const Key& key, const std::vector<Span>& spans, const MelodyStyle& style, Rng& rng);

// Figures under the harmony, starting at `start` (beats).
struct ArpStep {
    double beat;  // within the chord's span
    int tone;     // index into the chord voiced upwards from `base`
    double length;
};
void Arpeggio(MidiPart& part, const std::vector<Span>& spans, double start, int base, const std::vector<ArpStep>& steps,
              int velocity, Rng& rng);
// Held chords voiced near `center`, moving by the smallest steps.
void Pad(MidiPart& part, const std::vector<Span>& spans, double start, int center, int velocity);
// Roots (and fifths on `fifthBeat`, when >= 0) in the octave from `low`.
void Bass(MidiPart& part, const std::vector<Span>& spans, double start, int low, double fifthBeat, int velocity,
          Rng& rng);
// Chord stabs at the given beats of every span, voiced near `center`.
void Comp(MidiPart& part, const std::vector<Span>& spans, double start, int center, const std::vector<double>& beats,
          double length, int velocity, Rng& rng);
// Sustain pedal down for each span.
void Pedal(MidiPart& part, const std::vector<Span>& spans, double start);

void AddNotes(MidiPart& part, const std::vector<MidiNote>& notes, double start, int transpose = 0,
              int velocityShift = 0);
// Expression (CC 11) moving linearly from one value to another.
void Expression(MidiPart& part, double from, double to, int startValue, int endValue);

}  // namespace soundgen
