#pragma once
// The app's command line: lexiweave [--data-dir DIR] [--content DIR] [--headless] [--script FILE]
// [--screenshot PNG] [--frames N] [--seed N] [--level N] [--claw] [--debug-physics] [--ads FILE]
// [--window WxH] [--safe-area T,B] [--mute] [--verbose] [--define WORD] [--help] [--version].

#include <string>
#include <vector>

#include "scenes/AppOptions.h"

namespace Lexiweave {

struct CommandLineResult {
    AppOptions options;
    std::string error;  // empty when the command line is fine
    int exitCode = 0;   // for an error: 2 for a malformed option, 1 for a file or folder that is missing
};

// Reads the arguments after the program name. Values may follow as the next argument or after
// "=" (--frames=10). Checks what can be checked without running: numbers, sizes, that folders
// and the script file exist.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
std::string VersionText();

}  // namespace Lexiweave
