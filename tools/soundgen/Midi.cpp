/*
 * Turns a song into the bytes of a MIDI file in memory, then writes them in one go. Beats become
 * absolute ticks first, and events are gathered in whatever order is convenient. Chunk then sorts
 * them and stores the gaps between them, as the format requires. The tempo track and the part
 * tracks share one end tick, worked out before any track is built.
 */
#include "Midi.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {

struct Event {
    long tick;
    int order;  // at one tick: note-offs before controls before note-ons
    std::vector<std::uint8_t> bytes;
};

// Rounds to the nearest tick, so beat 0.11 gives 52.8 and becomes 53. Negative beats are moved to
// the start.
long Tick(double beat) { return std::max(0L, std::lround(beat * kTicksPerBeat)); }

// Splits the value into groups of seven bits, lowest first, then emits them in reverse. All but
// the last byte carry the top bit, which says that more follow: 480 becomes 0x83 0x60. Five bytes
// are enough for 32 bits.
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while ((v >>= 7) != 0) buf[n++] = 0x80 | (v & 0x7F);
    while (n > 0) out.push_back(buf[--n]);
}

void PutBE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back((v >> (8 * i)) & 0xFF);
}

std::vector<std::uint8_t> Chunk(std::vector<Event> events, long endTick) {
    // The sort must be stable so that events with equal tick and order keep the order they were
    // added in. Ending notes first matters when a pitch repeats without a gap: otherwise the old
    // note's off would silence the new one.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> data;
    long last = 0;
    for (const Event& e : events) {
        PutVarLen(data, static_cast<std::uint32_t>(e.tick - last));
        data.insert(data.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    // An event may lie after endTick, for instance a late control. Without the floor at zero the
    // negative gap would turn into a huge unsigned number.
    PutVarLen(data, static_cast<std::uint32_t>(std::max(0L, endTick - last)));
    data.insert(data.end(), {0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> chunk = {'M', 'T', 'r', 'k'};
    // The length counts the end marker but not the eight bytes of the chunk's own header, so it is
    // taken once data is complete.
    PutBE(chunk, static_cast<std::uint32_t>(data.size()), 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    return chunk;
}

std::uint8_t Clamp7(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 127)); }

}  // namespace

void WriteMidi(const MidiSong& song, const std::string& path) {
    // A note that runs past endBeat pushes the end out, so its off event is never later than the
    // track's end. Controls do not extend it.
    long endTick = Tick(song.endBeat);
    for (const MidiPart& part : song.parts) {
        for (const MidiNote& n : part.notes) endTick = std::max(endTick, Tick(n.beat + n.length));
    }

    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    // One more than the parts, for the tempo track.
    PutBE(file, static_cast<std::uint32_t>(song.parts.size() + 1), 2);
    PutBE(file, kTicksPerBeat, 2);

    // Microseconds per beat, stored in three bytes: 120 bpm gives 500000, or 07 A1 20. The tempo
    // must be above about 3.6 bpm to fit.
    const auto tempo = static_cast<std::uint32_t>(std::lround(60'000'000.0 / song.bpm));
    std::vector<Event> meta = {
        {0, 0, {0xFF, 0x51, 0x03, std::uint8_t(tempo >> 16), std::uint8_t(tempo >> 8), std::uint8_t(tempo)}},
        {0, 0, {0xFF, 0x58, 0x04, std::uint8_t(song.beatsPerBar), 2, 24, 8}},
    };
    auto chunk = Chunk(meta, endTick);
    file.insert(file.end(), chunk.begin(), chunk.end());

    for (const MidiPart& part : song.parts) {
        const std::uint8_t ch = static_cast<std::uint8_t>(part.channel & 0x0F);
        std::vector<Event> events;
        std::vector<std::uint8_t> name = {0xFF, 0x03};
        PutVarLen(name, static_cast<std::uint32_t>(part.name.size()));
        name.insert(name.end(), part.name.begin(), part.name.end());
        events.push_back({0, 0, name});
        events.push_back({0, 1, {std::uint8_t(0xC0 | ch), Clamp7(part.program)}});
        events.push_back({0, 1, {std::uint8_t(0xB0 | ch), 7, Clamp7(part.volume)}});
        events.push_back({0, 1, {std::uint8_t(0xB0 | ch), 10, Clamp7(part.pan)}});
        events.push_back({0, 1, {std::uint8_t(0xB0 | ch), 91, Clamp7(part.reverb)}});
        events.push_back({0, 1, {std::uint8_t(0xB0 | ch), 93, Clamp7(part.chorus)}});
        for (const MidiControl& c : part.controls) {
            events.push_back({Tick(c.beat), 1, {std::uint8_t(0xB0 | ch), Clamp7(c.controller), Clamp7(c.value)}});
        }
        for (const MidiNote& n : part.notes) {
            const long on = Tick(n.beat);
            // Even a note of no length lasts one tick. At the same tick its off would sort before
            // its on, and the note would hang.
            const long off = std::max(on + 1, Tick(n.beat + n.length));
            // The velocity is at least 1 because MIDI reads a note-on with velocity 0 as a
            // note-off.
            events.push_back({on, 2, {std::uint8_t(0x90 | ch), Clamp7(n.pitch), Clamp7(std::max(1, n.velocity))}});
            events.push_back({off, 0, {std::uint8_t(0x80 | ch), Clamp7(n.pitch), 0}});
        }
        chunk = Chunk(std::move(events), endTick);
        file.insert(file.end(), chunk.begin(), chunk.end());
    }

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace soundgen
