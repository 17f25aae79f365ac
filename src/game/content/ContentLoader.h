#pragma once
// Reads the shipped content (content.json and the level files it names) into the pack list the
// game controller is given by the scene.

#include <stdexcept>
#include <string>
#include <vector>

#include "game/content/PackInfo.h"

namespace Lexiweave {

// A content.json the game cannot play from: missing, not JSON, not a list of packs, or without a
// single level. The message names the file.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentLoader {
public:
    // Packs of contentDir/content.json; level files and backgrounds are relative to contentDir.
    // Throws ContentError when content.json cannot be used. A level file that cannot be read (a
    // path leaving the content folder, not a regular file, too large, missing) is logged with its
    // path and kept as an empty entry, so later level numbers do not shift.
    static std::vector<PackInfo> LoadPacks(const std::string& contentDir);
    // The same from the text of a content.json; `path` names it in messages.
    static std::vector<PackInfo> ParsePacks(const std::string& contentJson, const std::string& contentDir,
                                            const std::string& path = "content.json");
    // "#RRGGBB" (or "#RRGGBBAA") to a colour; anything else is opaque white.
    static engine::Color ParseColor(const std::string& text);
};

}  // namespace Lexiweave
