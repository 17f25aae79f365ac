#pragma once
// The game's second record in the save file, for what its first record never held: the seconds
// played and the hints bought on each puzzle in progress (the history's line takes them when the
// puzzle is finished), the coins earned and spent in all (counted from the wallet's changes), the
// bonus words toward the next chest of the bonus-word meter, and which lessons of a new game have
// been given. It is written after every record an older save file holds, so those load and save
// as they always did.

#include <string>
#include <vector>

#include "framework/foundation/ISaveable.h"
#include "framework/foundation/JsonReader.h"
#include "framework/foundation/Wallet.h"

namespace Lexiweave {

class PlayRecord : public ISaveable {
public:
    static constexpr const char* kSaveId = "play";
    static constexpr int kVersion = 1;
    // Puzzles started and never finished are forgotten, the oldest first, past this many.
    static constexpr std::size_t kMaxTallies = 500;

    // One puzzle in progress, by its id (a level's id).
    struct Tally {
        std::string id;
        int seconds = 0;
        int hints = 0;
    };

    // The tally of a puzzle, made when it has none.
    Tally& TallyOf(const std::string& puzzleId);
    const Tally* Find(const std::string& puzzleId) const;
    void Drop(const std::string& puzzleId);
    const std::vector<Tally>& Tallies() const { return tallies; }

    // Counts a change of the wallet: credits of coins won as earned, debits as spent; balances
    // restored from a save or set outright are neither.
    void CountCoins(const Tallowcraft::CoinChange& change);
    long long CoinsEarned() const { return coinsEarned; }
    long long CoinsSpent() const { return coinsSpent; }

    // Bonus words found toward the next chest.
    int bonusMeter = 0;
    // The animated hand on level 1's wheel has had its swipe.
    bool handLessonDone = false;
    // Bit i: hint button i has shown its name by itself (single, multi, target).
    int hintNamesShown = 0;

    // From the saved record; a game restored from an older save (no record of this kind) is a
    // returning player's, who needs no lessons.
    void Load(const JsonNode& json, bool returningPlayer);

    std::string SaveId() const override { return kSaveId; }
    SaveMap Save() override;

private:
    std::vector<Tally> tallies;
    long long coinsEarned = 0;
    long long coinsSpent = 0;
};

}  // namespace Lexiweave
