// soundgen OUT: writes the game's music and sound effects as sources for rendering — a MIDI file
// per track and per tonal effect, a WAV per synthesised layer — and OUT/manifest.txt, which the
// render script follows. Everything is derived from the code, so the same build makes the same
// files.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "Effects.h"
#include "Tracks.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen OUT_DIR\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = argv[1];
    try {
        fs::create_directories(out / "tracks");
        fs::create_directories(out / "fx");
        std::ofstream manifest(out / "manifest.txt");
        manifest << "# kind name midi_peak_db synth_peak_db final_peak_db max_seconds\n";
        for (const auto& track : soundgen::ComposeTracks()) {
            soundgen::WriteMidi(track.song, (out / "tracks" / (track.name + ".mid")).string());
            manifest << "track " << track.name << " - - - -\n";
        }
        for (const auto& fx : soundgen::MakeEffects()) {
            if (fx.midi) soundgen::WriteMidi(*fx.midi, (out / "fx" / (fx.name + ".mid")).string());
            if (fx.synth) soundgen::WriteWav(*fx.synth, (out / "fx" / (fx.name + ".synth.wav")).string());
            manifest << "effect " << fx.name << ' ' << (fx.midi ? std::to_string(fx.midiPeakDb) : "-") << ' '
                     << (fx.synth ? std::to_string(fx.synthPeakDb) : "-") << ' ' << fx.finalPeakDb << ' '
                     << fx.maxSeconds << '\n';
        }
        if (!manifest) throw std::runtime_error("cannot write the manifest");
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
