/*
 * Builds the list of clips that the tool writes out. Pitched clips are short note lists for the
 * sound font. The rest are sample buffers summed from enveloped sines and filtered noise, and some
 * clips carry both layers. The helpers work alone and return their result by value, and
 * MakeEffects pairs those results with mixing levels and a length limit. Random detail comes from
 * seeds fixed in the calls, so changing a seed changes the sound of that clip.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

#include "Compose.h"

namespace soundgen {

namespace {

enum Program { Celesta = 8, Glockenspiel = 9, MusicBox = 10, Vibraphone = 11, Marimba = 12, Harp = 46 };

// Wraps the notes in a one-part song on channel 0. The end is set three beats, or 1.5 seconds,
// after the last note stops, which leaves room for the ring. For "shake-alt" the notes stop at
// beats 0.3 and 0.7, so endBeat is 3.7, or 1.85 seconds.
MidiSong Notes(int program, const std::vector<MidiNote>& notes, int reverb = 40) {
    MidiSong s;
    s.bpm = 120;  // half a second a beat: beats below are in half seconds
    MidiPart p = Part("fx", 0, program, 110, 64, reverb);
    p.notes = notes;
    s.parts = {p};
    s.endBeat = 0;
    // Takes the maximum over the notes because an earlier, longer note may outlast the final one.
    // An empty list leaves the end at 0.
    for (const MidiNote& n : notes) s.endBeat = std::max(s.endBeat, n.beat + n.length + 3);
    return s;
}

// A struck bar: a few partials, the upper ones dying first (marimba-like at 1 : 3.9 : 9.2).
Buffer Bar(double hz, double seconds, double tau) {
    // For ButtonTap the partials lie at 880, 3432 and 8096 Hz, with decay times of 30, 7.5 and 3
    // ms. Keep hz below about 2390, or the top partial passes half the sample rate and folds back
    // as a wrong pitch.
    Buffer b = Tone(
        seconds, [=](double) { return hz; }, [=](double t) { return Percussive(t, 0.0015, tau); });
    MixInto(b,
            Tone(
                seconds, [=](double) { return hz * 3.9; }, [=](double t) { return Percussive(t, 0.001, tau / 4); }),
            0, 0.25f);
    MixInto(b,
            Tone(
                seconds, [=](double) { return hz * 9.2; }, [=](double t) { return Percussive(t, 0.001, tau / 10); }),
            0, 0.08f);
    return b;
}

// A letter added to the swipe: a small, bright tap that stays pleasant when repeated fast.
Buffer ButtonTap() { return Bar(880.0, 0.16, 0.03); }

Buffer ButtonLow() {
    Buffer b = Bar(523.25, 0.22, 0.045);
    // The second bar is an octave lower and half as loud, and it decays slightly slower, so the
    // low note is what lingers.
    MixInto(b, Bar(261.63, 0.22, 0.05), 0, 0.5f);
    return b;
}

// A wrong word: two soft, low, wobbling tones falling.
Buffer Shake() {
    // The second tone starts at 0.16 and lasts 0.2 seconds, so it ends at 0.36 and the buffer
    // never has to grow.
    Buffer out = Silence(0.42);
    const double pitches[] = {233.08, 196.0};
    for (int i = 0; i < 2; ++i) {
        const double f0 = pitches[i];
        // The wobble is in loudness, not pitch: the factor swings between 0.5 and 1 fourteen times
        // a second.
        auto env = [](double t) { return Percussive(t, 0.008, 0.07) * (0.75 + 0.25 * std::sin(2 * M_PI * 14 * t)); };
        // The pitch sags by 0.8 percent over the tone, from 233.08 to about 231.2 Hz. The two
        // overtones below use the same factor, so they stay at exactly two and three times the
        // fundamental while it falls.
        Buffer tone = Tone(
            0.2, [=](double t) { return f0 * (1.0 - 0.04 * t); }, env);
        MixInto(tone,
                Tone(
                    0.2, [=](double t) { return 2 * f0 * (1.0 - 0.04 * t); }, env),
                0, 0.3f);
        MixInto(tone,
                Tone(
                    0.2, [=](double t) { return 3 * f0 * (1.0 - 0.04 * t); }, env),
                0, 0.12f);
        MixInto(out, tone, i * 0.16);
    }
    return LowPass(out, [](double) { return 1800.0; });
}

// The coin: two quick bell strikes, the second a fourth higher, with a little shimmer.
Buffer CoinShimmer() {
    Buffer out = Silence(0.5);
    // Each row is a start in seconds and a pitch in Hz. The later strike ends at 0.495 seconds,
    // just inside the half-second buffer.
    const double strikes[][2] = {{0.0, 1975.5}, {0.075, 2637.0}};
    for (const auto& s : strikes) {
        const double hz = s[1];
        MixInto(out,
                Tone(
                    0.42, [=](double) { return hz; }, [](double t) { return Percussive(t, 0.001, 0.09); }),
                s[0], 0.5f);
        // The ratio 2.76 is not a whole number, which gives the metallic colour. This partial
        // decays three times faster than the main one, so only the strike sounds bright.
        MixInto(out,
                Tone(
                    0.42, [=](double) { return hz * 2.76; }, [](double t) { return Percussive(t, 0.001, 0.03); }),
                s[0], 0.15f);
    }
    return out;
}

// A rising breath of air under the praise text.
Buffer Whoosh(double seconds, double from, double to, std::uint64_t seed) {
    Buffer n = Noise(seconds, seed);
    // The centre moves by equal ratios in equal times, so the rise sounds even. From 400 to 4000
    // Hz it passes about 1265 Hz at the halfway point, not 2200. Both ends must be above zero.
    Buffer b = BandPass(
        n, [=](double t) { return from * std::pow(to / from, t / seconds); }, 2.5);
    // The squared sine starts and ends at zero and peaks halfway through, so the noise has no
    // click at either edge.
    ApplyEnvelope(b, [=](double t) { return std::pow(std::sin(M_PI * std::min(1.0, t / seconds)), 2.0); });
    return b;
}

// Sparkles over the extra-word chime.
Buffer Sparkle(std::uint64_t seed) {
    Buffer out = Silence(0.8);
    Rng rng(seed);
    // The jitter of up to 0.02 seconds is smaller than the 0.055 spacing, so the sparkles keep
    // their order. The gain steps down from 0.6 to 0.2. Time is drawn before pitch, and swapping
    // the two draws would change the whole pattern.
    for (int i = 0; i < 9; ++i) {
        const double at = 0.04 + i * 0.055 + rng.Uniform() * 0.02;
        const double hz = 3000 + rng.Uniform() * 2500;
        MixInto(out,
                Tone(
                    0.12, [=](double) { return hz; }, [](double t) { return Percussive(t, 0.002, 0.025); }),
                at, static_cast<float>(0.6 - i * 0.05));
    }
    return out;
}

// A firework going up: a whistle and a hiss that rise and fade as it climbs away.
Buffer Rocket(double seconds, double from, double to, std::uint64_t seed) {
    Buffer hiss = Whoosh(seconds, from, to, seed);
    // The release takes 45 percent of the length, so the fade begins well before the end. For 1.1
    // seconds the level holds from 0.12 to about 0.6. Attack and release together must fit within
    // the length, or the level would jump.
    auto env = [=](double t) { return Swell(t, 0.12, seconds * 0.45, seconds); };
    // The whistle climbs in a straight line while the hiss climbs by ratio. For "rocket-1" it goes
    // from 950 to 2000 Hz.
    Buffer whistle = Tone(
        seconds, [=](double t) { return 0.5 * (from + (to - from) * t / seconds) + 700; }, env);
    MixInto(hiss, whistle, 0, 0.05f);
    return LowPass(hiss, [](double) { return 9000.0; });
}

// A soft burst far off: a low thump, a muffled puff of noise and a few crackles fading out.
Buffer Blast(double seconds, std::uint64_t seed) {
    Buffer out = Silence(seconds);
    // The thump drops from 85 to 45 Hz in 0.4 seconds, then stays there.
    MixInto(out,
            Tone(
                0.5, [](double t) { return 85.0 - 40.0 * std::min(1.0, t / 0.4); },
                [](double t) { return Percussive(t, 0.004, 0.12); }),
            0, 0.9f);
    // The cutoff closes as the puff fades: 1080 Hz at the start, about 511 Hz after a quarter of a
    // second, then down towards 180 Hz. The filter removes much of the noise's energy, hence the
    // large gain when the puff is mixed in.
    Buffer puff = LowPass(Noise(seconds, seed), [](double t) { return 900.0 * std::exp(-t / 0.25) + 180.0; });
    ApplyEnvelope(puff, [](double t) { return Percussive(t, 0.006, 0.22); });
    MixInto(out, puff, 0, 2.5f);
    Rng rng(seed + 7);
    for (int i = 0; i < 28; ++i) {
        // The power crowds the crackles towards the start: a draw of 0.5 becomes 0.33, which in a
        // 1.6 second blast lands at about 0.53 seconds. Keep seconds above 0.35, or the spread
        // turns negative.
        const double at = 0.12 + std::pow(rng.Uniform(), 1.6) * (seconds - 0.35);
        const double hz = 2000 + rng.Uniform() * 3000;
        Buffer grain = BandPass(
            Noise(0.03, seed + 100 + i), [=](double) { return hz; }, 3.0);
        ApplyEnvelope(grain, [](double t) { return Percussive(t, 0.0015, 0.006); });
        // Later crackles are quieter. In the 1.6 second blast, one at 0.53 seconds gets a gain of
        // about 0.24.
        const double fade = std::exp(-at / (seconds * 0.45));
        MixInto(out, grain, at, static_cast<float>(0.5 * fade));
    }
    // Far off: the air takes the top end.
    return LowPass(out, [](double) { return 7000.0; });
}

}  // namespace

// The entries are filled by position: name, MIDI layer, synthesised layer, their two peaks, the
// final peak and the maximum seconds. Reordering the fields of Effect would silently swap levels.
// Where a layer is absent its peak is 0 and goes unread, since main writes a dash instead.
std::vector<Effect> MakeEffects() {
    std::vector<Effect> fx;
    fx.push_back({"button", std::nullopt, ButtonTap(), 0, -3, -9, 0.16});
    fx.push_back({"button-low", std::nullopt, ButtonLow(), 0, -3, -8, 0.22});
    fx.push_back({"shake", std::nullopt, Shake(), 0, -3, -7, 0.42});
    fx.push_back(
        {"shake-alt", Notes(Marimba, {{0, 0.3, 67, 88}, {0.2, 0.5, 62, 80}}, 20), std::nullopt, -3, 0, -6, 0.55});
    fx.push_back({"success2",
                  Notes(Celesta, {{0, 0.6, 84, 90}, {0.11, 0.6, 88, 92}, {0.22, 0.6, 91, 96}, {0.33, 1.4, 96, 104}}),
                  std::nullopt, -3, 0, -3, 1.1});
    // The sparkle peaks 11 dB below the chime, so it colours the notes without covering them.
    fx.push_back(
        {"extraFound", Notes(Vibraphone, {{0, 0.8, 79, 92}, {0.14, 1.2, 86, 100}}), Sparkle(55), -3, -14, -3, 0.95});
    fx.push_back({"hint",
                  Notes(Harp, {{0, 1, 72, 70},
                               {0.07, 1, 74, 74},
                               {0.14, 1, 76, 78},
                               {0.21, 1, 79, 82},
                               {0.28, 1, 81, 86},
                               {0.35, 1, 84, 90},
                               {0.42, 1.5, 88, 96}}),
                  std::nullopt, -3, 0, -4, 1.2});
    fx.push_back(
        {"coin", Notes(Glockenspiel, {{0, 0.3, 83, 84}, {0.15, 0.6, 88, 96}}, 25), CoinShimmer(), -4, -12, -5, 0.55});
    // The notes enter between 0.15 and 0.24 seconds, while the whoosh is still swelling towards
    // its peak at 0.3.
    fx.push_back({"flair-text2",
                  Notes(MusicBox, {{0.3, 1.5, 72, 80}, {0.36, 1.5, 76, 84}, {0.42, 1.5, 79, 88}, {0.48, 1.6, 84, 96}}),
                  Whoosh(0.6, 400, 4000, 77), -3, -10, -3, 1.5});
    fx.push_back({"rocket-1", std::nullopt, Rocket(1.1, 500, 2600, 11), 0, -3, -6, 1.1});
    fx.push_back({"rocket-2", std::nullopt, Rocket(0.9, 650, 3200, 12), 0, -3, -6, 0.9});
    fx.push_back({"blast-1", std::nullopt, Blast(1.6, 21), 0, -3, -4, 1.6});
    fx.push_back({"blast-2", std::nullopt, Blast(1.3, 22), 0, -3, -4, 1.3});
    return fx;
}

}  // namespace soundgen
