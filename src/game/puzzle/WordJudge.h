#pragma once
// Judging what the player spelled, and completing a level. A spelled text is, in this order, a
// word found before (its tiles or the extra-words widget shake), a new target word (recorded,
// placed on the character grid with the crossing words it completes, revealed on the board), a
// new extra word from the dictionary, or nothing. Revealed letters from hints use the same grid
// placement, crossing check and completion. A completion advances the progression, pays the
// points, the category prize and the extra-word coins, reports achievements and analytics, drops
// the level's progress record, saves, and opens the level-complete popup half a second later.

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/ui/Popup.h"
#include "framework/ui/ScreenManager.h"
#include "game/content/ActiveLevel.h"
#include "game/content/WordData.h"
#include "game/puzzle/LevelCompleteValues.h"

namespace Lexiweave {

class GameController;

class WordJudge {
public:
    explicit WordJudge(GameController& game) : game(game) {}
    WordJudge(const WordJudge&) = delete;
    WordJudge& operator=(const WordJudge&) = delete;

    // The letter wheel's two reports.
    void OnWordSelected(const std::string& word);
    void OnSelectedLettersUpdated(const std::string& letters);

    void PlaceLetterOnCharacterGrid(ActiveLevel& level, const WordData& levelWordData, int letterIndex);
    // Appends the word to the found words when every one of its cells holds a letter.
    bool CheckIsFoundWord(ActiveLevel& level, const WordData& levelWordData);
    // The crossing words that the word's letters complete (marked found).
    std::vector<const WordData*> CheckForFoundWords(ActiveLevel& level, const WordData& levelWordData);
    void ShowWordOnBoard(ActiveLevel& level, const WordData& levelWordData);
    void ShowWordsOnBoard(ActiveLevel& level, const std::vector<const WordData*>& levelWordDatas);
    bool IsBoardComplete(const ActiveLevel& level) const;
    void CompleteLevel(ActiveLevel& level);
    int CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const;

    // A level whose words were all saved as found but whose completion never reached the file
    // (the game was stopped in between) is completed at start-up, paying what a completion pays.
    void CompleteStrandedLevels();

private:
    // What a completion paid, for the level-complete popup.
    struct Completion {
        bool replay = false;
        int pointsBefore = 0, awarded = 0;
        int categoryCoins = 0, coinsBeforeCategory = 0, coinsAfterCategory = 0;
        int extraCoins = 0, coinsBeforeExtra = 0, coinsAfterExtra = 0;
    };

    void FoundWord(ActiveLevel& level, const WordData& levelWordData);
    void FoundExtraWord(ActiveLevel& level, const std::string& word);
    void PlaceWordOnCharacterGrid(ActiveLevel& level, const WordData& levelWordData);
    // The progression, the record, points, prizes, achievements and the score of a completion.
    Completion ApplyCompletion(ActiveLevel& level);
    void setScore();
    // The way back is held until the card opens: leaving the game screen in between would open the
    // card over another screen.
    engine::Routine ShowLevelCompletePopup(LevelCompleteValues values, Tallowcraft::ScreenManager::BackHold hold);

    GameController& game;
};

}  // namespace Lexiweave
