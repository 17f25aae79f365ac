#pragma once
// The bonus-word book: every bonus word the player has ever found, with the number of levels it
// was found in, and the bonus words of the level being played. The book keeps its own record in
// the save file, beside the game's: a save from before the book loads as a book filled from the
// bonus words of the levels still in progress (the only ones such a save remembers).

#include <map>
#include <string>
#include <vector>

#include "framework/foundation/ISaveable.h"
#include "framework/foundation/SingletonComponent.h"

namespace Lexiweave {

class GameController;

class BonusWordBook : public SingletonComponent<BonusWordBook>, public ISaveable {
public:
    static constexpr const char* kSaveId = "bonus_words";
    static constexpr int kVersion = 1;

    // A bonus word found now; words are kept in lower case.
    void Record(const std::string& word);
    // Every word ever found with its count, alphabetical.
    const std::map<std::string, int>& Words();
    int Count(const std::string& word);
    // The sum of the counts: how many bonus words were found in all.
    int TotalFound();
    // The bonus words of the level being played, in the order they were found.
    static std::vector<std::string> CurrentLevelWords(const GameController& game);

    std::string SaveId() const override { return kSaveId; }
    SaveMap Save() override;

    void OnCreate() override;
    void OnStart() override;

private:
    void Load();
    // Fills a book that had no record from the game's records of levels in progress; waits until
    // the game controller has read its own record.
    void SeedIfNeeded();

    std::map<std::string, int> words;
    bool needsSeed = false;
    bool registered = false;
};

}  // namespace Lexiweave
