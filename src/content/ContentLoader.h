#pragma once
// Reads the shipped content (content.json and the level files it names) into the pack list the
// game controller is given by the scene.

#include <string>
#include <vector>

#include "content/PackInfo.h"

namespace Lexiweave {

class ContentLoader {
public:
    // Packs of contentDir/content.json; level files and backgrounds are relative to contentDir.
    // A missing or unreadable content.json is logged as an error and gives no packs; a missing
    // level file is kept as an empty entry (the controller reports it when it builds the levels).
    static std::vector<PackInfo> LoadPacks(const std::string& contentDir);
    // The same from the text of a content.json.
    static std::vector<PackInfo> ParsePacks(const std::string& contentJson, const std::string& contentDir);
    // "#RRGGBB" (or "#RRGGBBAA") to a colour; anything else is opaque white.
    static engine::Color ParseColor(const std::string& text);
};

}  // namespace Lexiweave
