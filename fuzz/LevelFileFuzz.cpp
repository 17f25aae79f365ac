// A level file of any bytes: the reader either refuses it with a reason or gives a level whose
// every word lies inside its grid, and a fresh progress record of it can be made and saved.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/foundation/JsonReader.h"
#include "game/content/LevelData.h"
#include "game/content/LevelSaveData.h"

using namespace Lexiweave;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LevelData level(std::string(reinterpret_cast<const char*>(data), size));
    if (!level.IsPlayable()) return 0;
    LevelSaveData record(level);
    for (const WordData& word : level.Words()) {
        if (level.GetLevelWordData(word.Word()) == nullptr) std::abort();
        if (level.LevelType() == LevelData::Type::Grid) {
            int letter = -1;
            if (level.GetLevelWordData(word.BoardRowEndIndex(), word.BoardColEndIndex(), letter) == nullptr)
                std::abort();
        }
    }
    std::string text;
    record.AppendJson(text);
    auto again = JsonDocument::Parse(text);
    LevelSaveData restored(again->Root());
    if (!restored.FitToLevel(level).empty()) std::abort();  // a fresh record always fits
    return 0;
}
