#pragma once
// The game's sound effects: each is a short piece for the sound font (rendered like the music),
// a synthesised layer, or both mixed, with the levels they are mixed and finished at.

#include <optional>
#include <string>
#include <vector>

#include "Midi.h"
#include "Synth.h"

namespace soundgen {

struct Effect {
    std::string name;  // file name without extension
    std::optional<MidiSong> midi;
    std::optional<Buffer> synth;
    double midiPeakDb = -3;  // each layer is brought to its peak before mixing
    double synthPeakDb = -3;
    double finalPeakDb = -3;  // the finished clip's peak
    double maxSeconds = 1.0;  // longer tails are cut (with a fade)
};

std::vector<Effect> MakeEffects();

}  // namespace soundgen
