#pragma once
// A Standard MIDI File (format 1) writer: one tempo track and one track per instrument part.

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kTicksPerBeat = 480;

struct MidiNote {
    double beat = 0;    // start, in beats from the start of the piece
    double length = 1;  // in beats
    int pitch = 60;
    int velocity = 80;
};

struct MidiControl {
    double beat = 0;
    int controller = 7;
    int value = 100;
};

struct MidiPart {
    std::string name;
    int channel = 0;  // 9 is percussion
    int program = 0;  // General MIDI program, 0-based
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
    std::vector<MidiNote> notes;
    std::vector<MidiControl> controls;
};

inline MidiPart Part(std::string name, int channel, int program, int volume, int pan, int reverb) {
    MidiPart p;
    p.name = std::move(name);
    p.channel = channel;
    p.program = program;
    p.volume = volume;
    p.pan = pan;
    p.reverb = reverb;
    return p;
}

struct MidiSong {
    double bpm = 80;
    int beatsPerBar = 4;
    std::vector<MidiPart> parts;
    // The file runs to here (beats) even after the last note, so a renderer keeps the tails.
    double endBeat = 0;
};

// Writes the song; throws std::runtime_error when the file cannot be written.
void WriteMidi(const MidiSong& song, const std::string& path);

}  // namespace soundgen
