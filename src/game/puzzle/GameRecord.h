#pragma once
// The game controller's record in the save file: the coins, the points, the progression, the
// interstitial counter and the progress of every started level, with the upgrade of records an
// older version wrote and the one-time legacy file. It also decides when the file is written:
// every change asks for a save, and inside a batch (one player action) the asks become one write
// at the batch's end, so a word, the coins it pays and the completion it brings reach the file
// together. A failed write is logged and told to the player once; play goes on and the next ask
// tries again.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/JsonReader.h"
#include "framework/foundation/SaveValue.h"

namespace Lexiweave {

class GameController;
class LevelSaveData;

class GameRecord {
public:
    static constexpr int SaveVersion = 2;

    explicit GameRecord(GameController& game) : game(game) {}
    GameRecord(const GameRecord&) = delete;
    GameRecord& operator=(const GameRecord&) = delete;

    // One player action: the saves it asks for are written once, when the last batch open ends.
    class Batch {
    public:
        explicit Batch(GameRecord& record) : record(record) { ++record.hold; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        GameRecord& record;
    };

    // Registers the controller with the save manager and keeps a failed save for the way out.
    void Attach();
    void Detach();
    // Writes now, or at the end of the batch open.
    void RequestSave();

    Tallowcraft::SaveMap Save() const;
    // Restores the saved game; false when there is none.
    bool LoadSave();
    // Restores the game's second record (PlayRecord); `loaded` says a saved game was restored.
    void LoadPlayRecord(bool loaded);
    // Where a one-time legacy file of this record is looked for: data folder + "/<saveFileName>.json".
    std::string SaveFilePath() const;
    // True from a save that failed until the next one that writes.
    bool SaveFailing() const { return saveFailing; }

private:
    // The "levels" list: the entry of the level being played written anew, the others as the
    // last save wrote them while nothing else can have changed them.
    Tallowcraft::SaveJsonPieces LevelsJson() const;
    void WriteSave();
    void ParseSaveData(const JsonNode& json);
    int FindLastCompletedLevelNumber(const std::set<std::string>& completedLevelIds) const;
    // Why a record cannot be the game's (not an object, none of its values, or one of the wrong
    // kind); empty when it can.
    static std::string RecordProblem(const JsonNode& json);

    GameController& game;
    int hold = 0;
    bool pending = false;
    bool saveFailing = false;
    int quitHandler = 0;

    // A record changes only while its level is played (words, hints, extra words; a level that
    // starts fits its record first), so the text of the others is kept between saves: every
    // record in order when it was written, the one being played then, and the text before and
    // after that one's entry. A level started, completed or loaded makes it anew.
    struct LevelsText {
        std::vector<std::pair<std::string, std::shared_ptr<LevelSaveData>>> records;
        const LevelSaveData* live = nullptr;
        std::shared_ptr<const std::string> before, after;
    };
    mutable LevelsText levelsText;
};

}  // namespace Lexiweave
