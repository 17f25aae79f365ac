#pragma once
// The game's background tracks, composed in code.

#include <string>
#include <vector>

#include "Midi.h"

namespace soundgen {

struct Track {
    std::string name;  // file name without extension
    MidiSong song;
};

std::vector<Track> ComposeTracks();

}  // namespace soundgen
