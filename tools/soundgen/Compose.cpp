/*
 * Turns chord progressions into MIDI notes and controller events, with times counted in beats. A
 * progression is a list of spans; the melody writer looks up the span under each note, while the
 * accompaniment figures walk the spans in order and append to the part they are given. Pitches are
 * found by reducing chords to pitch classes (0 to 11) and placing those in a register. The random
 * choices draw from the Rng passed in, so the order and number of draws are part of the result:
 * one more draw changes what comes after it.
 */
#include "Compose.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace soundgen {

// The state moves by a fixed odd step, so it runs through all 2^64 values before repeating; the
// shifts and multiplications only scramble the copy that is returned.
std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
// never rounds up to 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
// For n of 0 or less it returns 0 without drawing, so the sequence does not advance.
int Rng::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Uniform() * n); }
double Rng::Jitter(double amount) { return (Uniform() * 2.0 - 1.0) * amount; }

// Wraps past the octave and keeps the order of the intervals: Min7(9) gives 9, 0, 4, 7.
std::vector<int> Chord::Tones() const {
    std::vector<int> out;
    for (int i : intervals) out.push_back((root + i) % 12);
    return out;
}

Chord Maj(int r) { return {r, {0, 4, 7}}; }
Chord Min(int r) { return {r, {0, 3, 7}}; }
Chord Maj7(int r) { return {r, {0, 4, 7, 11}}; }
Chord Min7(int r) { return {r, {0, 3, 7, 10}}; }
Chord Dom7(int r) { return {r, {0, 4, 7, 10}}; }
// The only chord here with 6 in place of 7 above the root, so Voiced leaves out its low fifth.
Chord HalfDim7(int r) { return {r, {0, 3, 6, 10}}; }
Chord Sus2(int r) { return {r, {0, 2, 7}}; }

Key Major(int tonic) { return {tonic, {0, 2, 4, 5, 7, 9, 11}}; }
// The natural minor scale, without a raised seventh; ChordScale brings that note in when a chord
// needs it.
Key Minor(int tonic) { return {tonic, {0, 2, 3, 5, 7, 8, 10}}; }

std::vector<Span> Bars(const std::vector<Chord>& chords, int beatsPerBar) {
    std::vector<Span> out;
    for (const Chord& c : chords) out.push_back({c, static_cast<double>(beatsPerBar)});
    return out;
}

double Length(const std::vector<Span>& spans) {
    double t = 0;
    for (const Span& s : spans) t += s.beats;
    return t;
}

namespace {

// The % operator keeps the sign of a negative number, hence the added 12: -5 gives 7, not -5.
int PitchClass(int p) { return ((p % 12) + 12) % 12; }

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The key's scale with any note a semitone from a chord tone outside the scale replaced by that
// tone, so passing notes never rub against the chord (G over E7 becomes G#).
std::vector<int> ChordScale(const Key& key, const Chord& chord) {
    std::vector<int> tones = chord.Tones();
    std::vector<int> pcs;
    for (int s : key.scale) pcs.push_back((key.tonic + s) % 12);
    for (int t : tones) {
        if (Contains(pcs, t)) continue;
        // Both neighbours of a missing tone move onto it. In A minor over E7, G# (8) is missing,
        // so G (7) and A (9) both become 8, and the duplicate is erased below, leaving 0, 2, 4, 5,
        // 8, 11.
        for (int& p : pcs) {
            if (PitchClass(p - t) == 1 || PitchClass(t - p) == 1) p = t;
        }
    }
    std::sort(pcs.begin(), pcs.end());
    pcs.erase(std::unique(pcs.begin(), pcs.end()), pcs.end());
    return pcs;
}

// All pitches from low to high, both included, whose pitch class is listed, in rising order. A
// range of twelve semitones or more holds every pitch class at least once.
std::vector<int> InRange(const std::vector<int>& pcs, int low, int high) {
    std::vector<int> out;
    for (int p = low; p <= high; ++p) {
        if (Contains(pcs, PitchClass(p))) out.push_back(p);
    }
    return out;
}

// Needs at least one span. The small tolerance gives a beat that rounding left just short of a
// boundary to the next span, and a beat past the end gets the last span.
const Span& SpanAt(const std::vector<Span>& spans, double beat, double* spanStart = nullptr) {
    double t = 0;
    for (const Span& s : spans) {
        if (beat < t + s.beats - 1e-9) {
            if (spanStart) *spanStart = t;
            return s;
        }
        t += s.beats;
    }
    if (spanStart) *spanStart = t - spans.back().beats;
    return spans.back();
}

// Picks among candidates by closeness to `prev`, favouring steps and the middle of the range.
int Choose(const std::vector<int>& candidates, int prev, int low, int high, int& direction, Rng& rng, bool preferStep) {
    struct Scored {
        double score;
        int pitch;
    };
    std::vector<Scored> scored;
    const double middle = (low + high) / 2.0;
    for (int p : candidates) {
        const int d = p - prev;
        double s = std::abs(d);
        if (d == 0) s = preferStep ? 3.0 : 2.0;              // repeats now and then
        if (preferStep && std::abs(d) > 4) s += 4.0;         // passing notes step
        if (std::abs(d) > 7) s += 6.0;                       // no wide leaps
        if (d != 0 && (d > 0) == (direction > 0)) s -= 0.8;  // keep a line going
        s += std::abs(p - middle) * 0.15;                    // drift home
        scored.push_back({s + rng.Uniform() * 0.5, p});
    }
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score < b.score; });
    const double roll = rng.Uniform();
    // Takes the best candidate 55% of the time, the second 30% and the third 15%; with fewer
    // candidates the index is capped at the last one.
    const std::size_t pick = roll < 0.55 ? 0 : roll < 0.85 ? 1 : 2;
    const int p = scored[std::min(pick, scored.size() - 1)].pitch;
    if (p != prev) direction = p > prev ? 1 : -1;
    // Turn around near the edges of the range.
    if (p > high - 3) direction = -1;
    if (p < low + 3) direction = 1;
    return p;
}

}  // namespace

std::vector<MidiNote> WriteMelody(const Key& key, const std::vector<Span>& spans, const MelodyStyle& style, Rng& rng) {
    std::vector<MidiNote> notes;
    const int bars = static_cast<int>(std::lround(Length(spans) / style.beatsPerBar));
    std::vector<std::vector<double>> phraseRhythm;
    for (int i = 0; i < 3; ++i)
        phraseRhythm.push_back(style.rhythms[rng.Below(static_cast<int>(style.rhythms.size()))]);
    // The third bar of each phrase then repeats the rhythm of the first. The three rhythms are
    // drawn once and serve every phrase.
    if (rng.Uniform() < 0.5) phraseRhythm[2] = phraseRhythm[0];  // a motif that comes back

    int prev = (style.low + style.high) / 2;
    int direction = 1;
    for (int bar = 0; bar < bars; ++bar) {
        const int inPhrase = bar % 4;
        const bool lastBar = bar == bars - 1;
        const std::vector<double>& rhythm = inPhrase == 3 ? style.cadence : phraseRhythm[inPhrase];
        // Each bar starts from its own number rather than from where the last one ended, so
        // rounding in the note lengths cannot build up.
        double beat = bar * style.beatsPerBar;
        for (std::size_t k = 0; k < rhythm.size(); ++k) {
            const double length = rhythm[k];
            if (length < 0) {  // a rest
                beat += -length;
                continue;
            }
            double spanStart = 0;
            const Span& span = SpanAt(spans, beat, &spanStart);
            const double inBar = std::fmod(beat, style.beatsPerBar);
            // Strong notes take chord tones: those on the first beat, on the third beat of a
            // four-beat bar, or lasting 1.5 beats or more.
            const bool strong = inBar < 1e-9 || (style.beatsPerBar == 4 && std::abs(inBar - 2) < 1e-9) || length >= 1.5;
            const bool closing = inPhrase == 3 && k + 1 == rhythm.size();
            int pitch;
            // Over 16 bars, the phrases ending in bars 7 and 15 (counted from 0) close on the
            // tonic, while those ending in bars 3 and 11 close on any chord tone and stay open.
            if (closing && (lastBar || bar % 8 == 7)) {
                // Home: the tonic nearest the line.
                pitch = Choose(InRange({key.tonic}, style.low, style.high), prev, style.low, style.high, direction, rng,
                               false);
            } else {
                const std::vector<int> pcs = strong || closing ? span.chord.Tones() : ChordScale(key, span.chord);
                pitch =
                    Choose(InRange(pcs, style.low, style.high), prev, style.low, style.high, direction, rng, !strong);
            }
            int velocity = style.velocity + (strong ? 6 : 0) + (inPhrase == 1 || inPhrase == 2 ? 4 : 0);
            velocity += static_cast<int>(rng.Jitter(4));
            notes.push_back({beat, length * style.legato, pitch, velocity});
            prev = pitch;
            beat += length;
        }
    }
    return notes;
}

namespace {

std::vector<int> Voiced(const Chord& chord, int base) {
    std::vector<int> out;
    const std::vector<int> tones = chord.Tones();
    // The lowest pitch at or above base with the root's pitch class. For C major and base 40 the
    // root is 48 and the list is 48, 55, 60, 64, 67, 72, 76, 79, 84, so tone 3 of an arpeggio is
    // 64.
    int root = base + PitchClass(chord.root - base);
    // Open voicing: root, fifth, then the full chord an octave up and higher.
    out.push_back(root);
    if (Contains(tones, PitchClass(chord.root + 7))) out.push_back(root + 7);
    for (int p = root + 12; p < root + 40; ++p) {
        if (Contains(tones, PitchClass(p))) out.push_back(p);
    }
    return out;
}

std::vector<int> Near(const Chord& chord, int center) {
    std::vector<int> out;
    for (int pc : chord.Tones()) {
        // Puts each tone in the octave from center - 6 to center + 5, which keeps successive
        // chords close. Around 60, C major is 55, 60, 64 and G major is 55, 59, 62, so one note
        // stays and the others move a step or two.
        int p = center - 6 + PitchClass(pc - (center - 6));
        out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

void Arpeggio(MidiPart& part, const std::vector<Span>& spans, double start, int base, const std::vector<ArpStep>& steps,
              int velocity, Rng& rng) {
    double t = start;
    for (const Span& s : spans) {
        const std::vector<int> tones = Voiced(s.chord, base);
        for (const ArpStep& step : steps) {
            // Steps beyond the span are skipped and lengths are cut at its end, so one pattern
            // also fits shorter chords.
            if (step.beat >= s.beats - 1e-9) continue;
            const int tone = tones[std::min<std::size_t>(step.tone, tones.size() - 1)];
            const double length = std::min(step.length, s.beats - step.beat);
            const int v = velocity + (step.beat == 0 ? 6 : 0) + static_cast<int>(rng.Jitter(5));
            // The first step stays exactly on the beat to hold the pulse; the others shift by up
            // to 0.012 beats either way.
            const double lateness = step.beat == 0 ? 0 : rng.Jitter(0.012);
            part.notes.push_back({t + step.beat + lateness, length, tone, v});
        }
        t += s.beats;
    }
}

void Pad(MidiPart& part, const std::vector<Span>& spans, double start, int center, int velocity) {
    double t = start;
    for (const Span& s : spans) {
        // Ending 0.05 beats early releases a pitch shared with the next chord before it is struck
        // again.
        for (int p : Near(s.chord, center)) part.notes.push_back({t, s.beats - 0.05, p, velocity});
        t += s.beats;
    }
}

void Bass(MidiPart& part, const std::vector<Span>& spans, double start, int low, double fifthBeat, int velocity,
          Rng& rng) {
    double t = start;
    for (const Span& s : spans) {
        const int root = low + PitchClass(s.chord.root - low);
        // A fifthBeat of 0 or less, or at or past the span's end, gives a single root for the
        // whole span.
        const bool split = fifthBeat > 0 && fifthBeat < s.beats;
        part.notes.push_back(
            {t, (split ? fifthBeat : s.beats) - 0.1, root, velocity + static_cast<int>(rng.Jitter(4))});
        if (split) {
            int fifth = root + 7;
            // Keeps the fifth within 14 semitones of low: with low 36 and root 45 the fifth would
            // be 52, above 50, so it drops to 40, below the root.
            if (fifth > low + 14) fifth -= 12;
            part.notes.push_back({t + fifthBeat, s.beats - fifthBeat - 0.1, fifth, velocity - 8});
        }
        t += s.beats;
    }
}

void Comp(MidiPart& part, const std::vector<Span>& spans, double start, int center, const std::vector<double>& beats,
          double length, int velocity, Rng& rng) {
    double t = start;
    for (const Span& s : spans) {
        const std::vector<int> chord = Near(s.chord, center);
        for (double b : beats) {
            if (b >= s.beats) continue;
            // Drawn once per stab, so all notes of the chord share one velocity.
            const int v = velocity + (b == 0 ? 5 : 0) + static_cast<int>(rng.Jitter(4));
            for (std::size_t i = 0; i < chord.size(); ++i) {
                // A slight roll, low to high, as fingers land.
                part.notes.push_back(
                    {t + b + 0.01 * static_cast<double>(i), std::min(length, s.beats - b), chord[i], v});
            }
        }
        t += s.beats;
    }
}

void Pedal(MidiPart& part, const std::vector<Span>& spans, double start) {
    double t = start;
    for (const Span& s : spans) {
        // The pedal lifts just after the new chord starts and goes down again 0.04 beats later, so
        // the old chord is damped while the new notes are held by their keys. The last event,
        // after the loop, leaves the pedal up.
        part.controls.push_back({t + 0.02, 64, 0});
        part.controls.push_back({t + 0.06, 64, 127});
        t += s.beats;
    }
    part.controls.push_back({t, 64, 0});
}

void AddNotes(MidiPart& part, const std::vector<MidiNote>& notes, double start, int transpose, int velocityShift) {
    // Works on copies, so the same melody can be added again at another time or pitch.
    for (MidiNote n : notes) {
        n.beat += start;
        n.pitch += transpose;
        n.velocity += velocityShift;
        part.notes.push_back(n);
    }
}

void Expression(MidiPart& part, double from, double to, int startValue, int endValue) {
    // Four steps per beat and at least one, so both end values are sent however short the stretch
    // is. From 40 to 100 over beats 0 to 2 there are 8 steps, and beat 1 gets 70.
    const int steps = std::max(1, static_cast<int>((to - from) * 4));
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        part.controls.push_back(
            {from + (to - from) * f, 11, static_cast<int>(std::lround(startValue + (endValue - startValue) * f))});
    }
}

}  // namespace soundgen
