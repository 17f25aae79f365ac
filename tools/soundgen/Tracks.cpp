/*
 * Composes four background pieces from chord lists. In each one the sections are laid out first,
 * and a melody is written once per section. The accompaniment then covers the full chord list, or
 * a stretch of it, while a loop places the melodies one after another. The running position `at`
 * leaves that loop at the start of the outro, and the closing notes, fades and end of the song are
 * measured from it. Section lengths, loop steps and start beats are separate numbers that must be
 * changed together.
 */
#include "Tracks.h"

#include "Compose.h"

namespace soundgen {

namespace {

enum Pc { C = 0, Cs = 1, D = 2, Eb = 3, E = 4, F = 5, Fs = 6, G = 7, Ab = 8, A = 9, Bb = 10, B = 11 };

// General MIDI programs (0-based).
enum Program {
    AcousticGrand = 0,
    ElectricPiano = 4,
    Celesta = 8,
    MusicBox = 10,
    Vibraphone = 11,
    NylonGuitar = 24,
    AcousticBass = 32,
    Pizzicato = 45,
    Harp = 46,
    Strings = 48,
    SlowStrings = 49,
    Flute = 73,
    WarmPad = 89,
};

// Appends the lists in the order given and leaves the spans unchanged. The sources stay usable, so
// a section can appear several times.
std::vector<Span> Join(std::initializer_list<std::vector<Span>> parts) {
    std::vector<Span> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Each pattern fills a bar of four beats, counting a negative entry by its size: {-1, 1, 1, 1} is
// 1 + 1 + 1 + 1. A new pattern must also add up to four.
const std::vector<std::vector<double>> kRhythms4 = {
    {2, 1, 1}, {1, 1, 2}, {1.5, 0.5, 2}, {1, 1, 1, 1}, {3, 1}, {-1, 1, 1, 1}, {2, 2}, {1, 0.5, 0.5, 2},
};
// The same for bars of three beats.
const std::vector<std::vector<double>> kRhythms3 = {
    {2, 1}, {1, 1, 1}, {1.5, 0.5, 1}, {-1, 1, 1}, {3}, {1, 2},
};

// "Morning letters": piano over soft strings, C major.
Track MorningLetters() {
    Track t{"morning-letters", {}};
    MidiSong& s = t.song;
    s.bpm = 76;
    s.beatsPerBar = 4;
    // The seed is fixed, and this one generator is handed to the melody, arpeggio and bass writers
    // in turn. Keep the order of those calls if the piece is to stay as it is.
    Rng rng(1001);
    const Key key = Major(C);
    const auto a = Bars({Maj(C), Min(A), Maj(F), Maj(G), Maj(C), Min(A), Min(D), Dom7(G)}, 4);
    const auto b = Bars({Maj(F), Maj(G), Min(E), Min(A), Min(D), Maj(G), Sus2(C), Maj(C)}, 4);
    const auto intro = Bars({Maj(C), Maj(F)}, 4);
    const auto outro = Bars({Maj(F), Maj(C)}, 4);
    const auto body = Join({a, b, a, b, a});
    // Two bars of intro, forty of body and two of outro: 8 + 160 + 8 = 176 beats.
    const auto all = Join({intro, body, outro});

    MelodyStyle style;
    style.rhythms = kRhythms4;
    // The cadence must fill a bar too, here 2 + 2.
    style.cadence = {2, 2};
    style.low = 67;
    style.high = 84;
    style.velocity = 72;
    style.legato = 1.0;
    // Both melodies are written once and reused, so a returning section is recognisable. Each is
    // fitted to its own chords, so the loop below must follow the order of body.
    const auto melodyA = WriteMelody(key, a, style, rng);
    const auto melodyB = WriteMelody(key, b, style, rng);

    MidiPart arp = Part("piano", 0, AcousticGrand, 84, 52, 45);
    Arpeggio(arp, all, 0, 48,
             {{0, 0, 3.8}, {0.5, 1, 1.5}, {1, 2, 1.2}, {1.5, 3, 1}, {2, 4, 1.5}, {2.5, 3, 1}, {3, 2, 1}, {3.5, 1, 0.5}},
             50, rng);
    Pedal(arp, all, 0);
    MidiPart lead = Part("melody", 1, AcousticGrand, 100, 76, 50);
    // Starts after the two-bar intro. The sections begin at beats 8, 40, 72, 104 and 136, and the
    // loop leaves `at` at 168.
    double at = 8;
    for (const auto* m : {&melodyA, &melodyB, &melodyA, &melodyB, &melodyA}) {
        // Comparing addresses tells which melody this is. Beat 72 is the middle of the three A
        // sections, the only one given -12 and 6 instead of zeros. The equality test is exact
        // because `at` holds only small whole numbers.
        AddNotes(lead, *m, at, m == &melodyA && at == 72 ? -12 : 0, m == &melodyA && at == 72 ? 6 : 0);
        at += 32;
    }
    // One last C, held through the two bars of the outro.
    lead.notes.push_back({at, 8, 72, 60});
    MidiPart strings = Part("strings", 2, SlowStrings, 58, 64, 70);
    // The strings wait for the end of the intro, so the list leaves the intro out and starts at
    // beat 8. Using `all` here would put the chords two bars behind the other parts.
    Pad(strings, Join({a, b, a, b, a, outro}), 8, 60, 50);
    Expression(strings, 8, 12, 40, 100);
    Expression(strings, at, at + 8, 100, 30);
    MidiPart bass = Part("bass", 3, AcousticBass, 70, 64, 30);
    Bass(bass, Join({body, outro}), 8, 36, 2, 64, rng);
    Expression(arp, at + 4, at + 8, 127, 80);
    // The parts are copied into the song here, so anything added to them afterwards would be lost.
    s.parts = {arp, lead, strings, bass};
    // The outro ends at beat 176. Ten more beats, nearly eight seconds at 76 bpm, let the last
    // notes ring out.
    s.endBeat = at + 8 + 10;
    return t;
}

// "Quiet pages": harp and flute over a warm pad, D major.
Track QuietPages() {
    Track t{"quiet-pages", {}};
    MidiSong& s = t.song;
    s.bpm = 66;
    s.beatsPerBar = 4;
    Rng rng(2002);
    const Key key = Major(D);
    const auto a = Bars({Maj(D), Maj(A), Min(B), Maj(G), Maj(D), Maj(A), Maj(G), Maj(D)}, 4);
    const auto b = Bars({Min(B), Maj(G), Maj(D), Maj(A), Min(B), Min(E), Maj(G), Maj(A)}, 4);
    const auto intro = Bars({Maj(D), Maj(G)}, 4);
    const auto outro = Bars({Maj(G), Maj(D)}, 4);
    const auto all = Join({intro, a, b, a, b, outro});

    MelodyStyle style;
    style.rhythms = kRhythms4;
    style.cadence = {3, -1};
    style.low = 69;
    style.high = 86;
    style.velocity = 74;
    style.legato = 0.92;
    const auto melodyA = WriteMelody(key, a, style, rng);
    const auto melodyB = WriteMelody(key, b, style, rng);

    MidiPart harp = Part("harp", 0, Harp, 96, 50, 55);
    Arpeggio(harp, all, 0, 38,
             {{0, 0, 4}, {0.5, 2, 3.5}, {1, 3, 3}, {1.5, 4, 2.5}, {2, 5, 2}, {2.5, 4, 1.5}, {3, 3, 1}, {3.5, 2, 0.5}},
             58, rng);
    MidiPart flute = Part("flute", 1, Flute, 82, 74, 60);
    // Four sections follow the intro, so `at` ends at 136.
    double at = 8;
    for (const auto* m : {&melodyA, &melodyB, &melodyA, &melodyB}) {
        AddNotes(flute, *m, at, 0, m == &melodyB ? -4 : 0);
        at += 32;
    }
    MidiPart pad = Part("pad", 2, WarmPad, 52, 64, 70);
    // Unlike the strings in MorningLetters, the pad plays from the first beat, so it takes the
    // full chord list.
    Pad(pad, all, 0, 57, 46);
    Expression(pad, 0, 6, 30, 100);
    Expression(pad, at, at + 8, 100, 20);
    s.parts = {harp, flute, pad};
    // This comes to 154 beats, or 140 seconds at 66 bpm.
    s.endBeat = at + 8 + 10;
    return t;
}

// "Paper lanterns": a music-box waltz over pizzicato strings, F major.
Track PaperLanterns() {
    Track t{"paper-lanterns", {}};
    MidiSong& s = t.song;
    s.bpm = 92;
    s.beatsPerBar = 3;
    Rng rng(3003);
    const Key key = Major(F);
    const auto a1 = Bars({Maj(F), Maj(F), Maj(Bb), Maj(F), Min(G), Dom7(C), Maj(F), Maj(F)}, 3);
    const auto a2 = Bars({Maj(F), Min(D), Maj(Bb), Maj(C), Min(G), Dom7(C), Maj(F), Maj(F)}, 3);
    const auto b = Bars({Min(D), Min(D), Maj(Bb), Maj(Bb), Min(G), Min(G), Maj(C), Dom7(C)}, 3);
    const auto intro = Bars({Maj(F), Maj(Bb), Maj(F), Dom7(C)}, 3);
    const auto outro = Bars({Maj(Bb), Maj(F), Maj(F)}, 3);
    const auto body = Join({a1, a2, b, a1, a2, b, a2});
    const auto all = Join({intro, body, outro});

    MelodyStyle style;
    // The melody style has its own bar length, apart from the song's and the one given to Bars.
    // The three must agree with the three-beat rhythms.
    style.beatsPerBar = 3;
    style.rhythms = kRhythms3;
    style.cadence = {3};
    style.low = 72;
    style.high = 89;
    style.velocity = 78;
    style.legato = 1.0;
    const auto m1 = WriteMelody(key, a1, style, rng);
    const auto m2 = WriteMelody(key, a2, style, rng);
    const auto mb = WriteMelody(key, b, style, rng);

    MidiPart box = Part("music box", 0, MusicBox, 92, 70, 55);
    MidiPart celesta = Part("celesta", 1, Celesta, 70, 58, 55);
    // The intro has four bars of three beats. Seven sections of 24 beats follow, so `at` ends at
    // 180.
    double at = 12;
    int round = 0;
    for (const auto* m : {&m1, &m2, &mb, &m1, &m2, &mb, &m2}) {
        // Rounds 2 and 5 are the two B sections, and they go to the celesta. The music box plays
        // the others, with -12 from the second time round: rounds 3, 4 and 6.
        AddNotes(round % 3 == 2 ? celesta : box, *m, at, round >= 3 && m != &mb ? -12 : 0, 0);
        at += 24;
        ++round;
    }
    // Enters in the second bar of the outro, where the harmony has returned to F, and holds that
    // note for five beats.
    box.notes.push_back({at + 3, 5, 77, 60});
    MidiPart pizz = Part("pizzicato", 2, Pizzicato, 84, 60, 45);
    // Bass notes and chords go into the same part, so they share one channel, volume and pan
    // position.
    Bass(pizz, all, 0, 41, -1, 70, rng);
    Comp(pizz, all, 0, 62, {1, 2}, 0.5, 52, rng);
    MidiPart pad = Part("strings", 3, Strings, 46, 64, 70);
    Pad(pad, all, 0, 55, 40);
    Expression(pad, 0, 6, 30, 90);
    Expression(pad, at, at + 9, 90, 20);
    s.parts = {box, celesta, pizz, pad};
    s.endBeat = at + 9 + 12;
    return t;
}

// "Evening tiles": vibraphone over electric piano and bass, A minor with sevenths.
Track EveningTiles() {
    Track t{"evening-tiles", {}};
    MidiSong& s = t.song;
    s.bpm = 72;
    s.beatsPerBar = 4;
    Rng rng(4004);
    const Key key = Minor(A);
    const auto a = Bars({Min7(A), Min7(D), Dom7(G), Maj7(C), Maj7(F), HalfDim7(B), Dom7(E), Min7(A)}, 4);
    const auto b = Bars({Maj7(F), Dom7(G), Min7(E), Min7(A), Min7(D), Dom7(G), Maj7(C), Dom7(E)}, 4);
    const auto intro = Bars({Min7(A), Maj7(F)}, 4);
    const auto outro = Bars({Maj7(F), Min7(A)}, 4);
    const auto body = Join({a, b, a, b, a});
    const auto all = Join({intro, body, outro});

    MelodyStyle style;
    style.rhythms = kRhythms4;
    style.cadence = {2, -2};
    style.low = 64;
    style.high = 81;
    style.velocity = 70;
    style.legato = 0.9;
    const auto melodyA = WriteMelody(key, a, style, rng);
    const auto melodyB = WriteMelody(key, b, style, rng);

    MidiPart keys = Part("electric piano", 0, ElectricPiano, 80, 54, 50);
    Comp(keys, all, 0, 60, {0, 1.5, 2.5}, 0.9, 50, rng);
    MidiPart vibes = Part("vibraphone", 1, Vibraphone, 92, 76, 55);
    double at = 8;
    for (const auto* m : {&melodyA, &melodyB, &melodyA, &melodyB, &melodyA}) {
        AddNotes(vibes, *m, at, 0, m == &melodyB ? -4 : 0);
        at += 32;
    }
    // Waits for the second bar of the outro, so that this A sounds over the closing A minor chord.
    vibes.notes.push_back({at + 4, 4, 69, 56});
    MidiPart guitar = Part("guitar", 2, NylonGuitar, 62, 84, 45);
    // The guitar joins for the last two sections only. Three sections of 32 beats after the intro
    // is beat 104, where the second B starts, and the list {b, a} matches what is played from
    // there.
    Arpeggio(guitar, Join({b, a}), 8 + 32 * 3, 45, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 2, 1}}, 46, rng);
    MidiPart bass = Part("bass", 3, AcousticBass, 78, 64, 30);
    Bass(bass, all, 0, 33, 2, 66, rng);
    Expression(keys, at + 2, at + 8, 127, 70);
    s.parts = {keys, vibes, guitar, bass};
    s.endBeat = at + 8 + 10;
    return t;
}

}  // namespace

// The order here is the order in which main writes the files and lists them in the manifest.
std::vector<Track> ComposeTracks() { return {MorningLetters(), QuietPages(), PaperLanterns(), EveningTiles()}; }

}  // namespace soundgen
